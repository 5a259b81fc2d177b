// One picture, large, over the collection screen. Swipes lead through the owned pictures, from page to page.
#pragma once

#include "kit/fade.h"
#include "menus/collection/collection.h"
#include "menus/collection/collection_detail_item_view.h"
#include "menus/collection/collection_kaisetu_view.h"
#include "menus/collection/collection_zoom_view.h"

namespace gorvex {

// Four flags make up its state. isOpen_ stays false through the opening flight, the first-time
// text and the closing fade; the other three each cover one activity from start to end, flights
// included. The picture shown has to be on the collection's current page, because the search for
// neighbours starts from its place there.
class CollectionDetailView : public Component {
public:
    void Open(CollectionItemView& frame);
    void OnClose();
    void OnKaisetu();
    void OnTapItem();
    void OnSwipeMove(int v);

    const CollectionManager::Item* item() const { return item_; }
    bool isIdle() const { return isOpen_ && !isZoomItem_ && !isKaisetu_ && !isMove_; }

    Action onClose;  // runs once, when the view starts to close

    Ref<Fade> fade;
    // Active while the view opens, closes or changes its picture, to catch touches meant for the
    // rest.
    Ref<Node> fillCollider;
    Ref<CollectionDetailItemView> itemView;
    Ref<Node> nowLoading;
    Ref<SwipeMove> swipeMove;
    std::string seScroll = "se_scroll";
    Ref<Node> swipeRoot;
    Ref<CollectionZoomView> zoomView;
    Ref<Node> uiRoot;
    Ref<CollectionKaisetuView> kaisetuView;

private:
    void Wake() override;
    void SetItem(CollectionManager::Item& item);
    void SetOpen(bool isOpen);
    void SetMove(bool isMove);
    void StopSwipe() const;

    Routine GrowFrom(Ref<Widget> frame);
    Routine Close();
    Routine ShowKaisetu();
    Routine ShowZoom();
    Routine ChangeItem(int v);
    Routine ChangePage(Ref<Collection> collection, CollectionManager::ItemSet* page, int v);

    PrefsValueBool dispTutorial_{"3WtczlyYhSCmix47", false};
    // The collection's own object, not a copy; null until the first Open, and kept after closing.
    CollectionManager::Item* item_ = nullptr;
    Ref<CollectionDetailItemInfo> itemInfo_;
    bool isOpen_ = false;  // it takes input
    bool isZoomItem_ = false;
    bool isKaisetu_ = false;
    bool isMove_ = false;
};

}  // namespace gorvex
