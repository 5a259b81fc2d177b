// The collection screen: the player's pictures on a gallery wall, one set a page.
#pragma once

#include <string>
#include <vector>

#include "kit/parts/swipe_move.h"
#include "menus/collection/collection_page_view.h"
#include "menus/collection/collection_slider.h"
#include "menus/collection/price.h"
#include "storage/prefs_value.h"

namespace gorvex {

class CollectionDetailView;

void CollectionLayout(Node& root);

class Collection : public Component {
public:
    using Item = CollectionManager::Item;
    using ItemSet = CollectionManager::ItemSet;

    enum class Mode { Normal, Limited };

    // The screen reopens in the mode that was chosen last in this run.
    static Mode mode();
    static void ChangeMode(Mode mode);
    // Slides a node off the screen towards dir (-1 or +1), or in from there.
    static MyTween& MoveSub(AnyNode go, bool moveIn, int dir);

    void OnButtonBack();
    void OnButtonChange();
    void OnButtonMoveL() { OnSwipeMove(-1); }
    void OnButtonMoveR() { OnSwipeMove(1); }
    void OnSwipeMove(int v);
    void OnSliderMove();
    void OnSliderRelease();

    void OpenDetail(CollectionItemView& frame);
    // Refreshes the NEW marks, and takes that picture (if any) out of its frame.
    void UpdateItemView(const Item* item) const;
    // Releases the set that was shown before it loads this one, so only one large sheet is ever held.
    Routine LoadPage(ItemSet* itemSet);
    void SetSliderPosition(const ItemSet* itemSet) const;

    // The detail view's way through the owned pictures. Each gives null when there is none.
    Item* GetItemNeighbor(const Item* item, bool next) const;
    ItemSet* GetItemSetNeighbor(const ItemSet* itemSet, bool next) const;
    Item* GetItemInCurrentPage(bool top) const;

    const std::vector<ItemSet*>& itemSetList() const { return itemSetList_; }
    const Ref<CollectionPageView>& pageCurrent() const { return pageCurrent_; }
    bool isLimited() const { return isLimited_; }
    bool isIdle() const { return initialized_ && !isMove_ && !isMoveSlider_ && !isOpenDetail_; }

    std::string seScroll = "se_scroll";
    std::string bgmCollection = "bgm_collection";
    Ref<Node> moveUiRoot;
    Ref<Node> pageRoot;
    Ref<Price> soushisan;
    Ref<Node> nowLoading;
    Ref<Label> prizeNum;
    Ref<CollectionDetailView> detailView;
    Ref<SwipeMove> swipeMove;
    Ref<Node> fillCollider;
    Ref<CollectionSlider> slider;
    Ref<Picture> bg;
    std::string bgTextureNomal;
    std::string bgTextureLimited;
    Ref<Sprite> title;
    Ref<Sprite> buttonChangeText;
    Ref<Node> buttonChange;
    Ref<Label> setTitle;
    Ref<Picture> artistName;
    Ref<Node> complete;
    Ref<Label> timeLimit;

private:
    void Wake() override;
    void Start() override { StartRoutine(Enter()); }
    void OnDestroy() override { cm_->UnloadBundles(); }

    Routine Enter();
    void ListPages();
    void ShowMode() const;
    void ShowTotals() const;
    ItemSet* StartPage() const;
    Routine ShowInfoDialog();

    void ShowPageHeading(const ItemSet& itemSet) const;
    Routine MovePage(int v);
    Routine FollowSlider();
    Routine SettleSlider();
    Routine BringIn(int target, int dir);
    void SetMove(bool isMove);
    void EndMoveSlider();
    void EnableSwipe(bool enabled) const;
    int IndexOf(const ItemSet* itemSet) const;
    int pageCount() const { return static_cast<int>(itemSetList_.size()); }

    CollectionManager* cm_ = nullptr;
    std::vector<Item*> itemList_;  // the owned pictures of the mode
    std::vector<ItemSet*> itemSetList_;
    Ref<CollectionPageView> pageCurrent_;
    ItemSet* itemSetCurrent_ = nullptr;
    PrefsValueString lastPageId_{"UP4q9KZW0DW0p1jv", ""};
    PrefsValueBool dispInfo1st_{"9EqdnxohcOcVVC01", false};
    PrefsValueBool dispInfoFull_{"3vs5L0a4DhPjYmY1", false};
    bool isLimited_ = false;
    bool initialized_ = false;
    bool isOpenDetail_ = false;
    bool isMove_ = false;
    bool isMoveSlider_ = false;  // the bar is held, or coming to rest
    bool isFollowingSlider_ = false;
    int sliderTarget_ = 0;  // the page under the finger
};

}  // namespace gorvex
