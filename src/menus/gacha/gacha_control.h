// The prize machine, the reward for a first place: one picture is drawn, the capsule machine plays, and the picture
// is shown with its price rolling up. From there the player goes on to the next round, a free bonus draw, or the
// title, and can read the picture's commentary, zoom it or share it.
#pragma once

#include <string>

#include "menus/collection/collection_detail_item_info.h"
#include "menus/collection/collection_detail_item_view.h"
#include "menus/collection/collection_kaisetu_view.h"
#include "menus/collection/collection_zoom_view.h"
#include "menus/gacha/drumroll_text.h"
#include "menus/gacha/gacha_machine.h"
#include "menus/gacha/gacha_sns_view.h"
#include "storage/prefs_value.h"

namespace gorvex {

class AdManagerApp;
class Life;

void GachaLayout(Node& root);

class GachaControl : public Component {
public:
    void OnButtonNext();
    void OnButtonTitle();
    void OnButtonBonus();
    void OnButtonKaisetu();
    void OnTapItem();
    void OnButtonSNS();

    // Null before the draw.
    CollectionManager::Item* item() const { return item_; }
    bool isBonus() const { return isBonus_; }
    bool isOpen() const { return isOpen_; }
    // The result is shown, its price has settled and no view runs over it.
    bool isIdle() const { return isOpen_ && !isRolling_ && !isKaisetu_ && !isZoomItem_ && !isSns_; }
    bool isRolling() const { return isRolling_; }

    Ref<GachaMachine> machine;
    Ref<CollectionDetailItemView> itemView;
    Ref<Node> uiRoot;
    Ref<DrumrollText> drumrollText;
    Ref<CollectionZoomView> zoomView;
    Ref<CollectionKaisetuView> kaisetuView;
    Ref<Node> rootBounus;
    Ref<Node> rootNext;
    Ref<CollectionDetailItemInfo> itemInfo;
    Ref<GachaSnsView> snsView;
    Ref<Node> fillCollider;  // swallows touches while a view moves
    std::string debugItemId;
    bool debugBonus = false;

private:
    void Wake() override;
    void Start() override { StartRoutine(Enter()); }
    void OnDestroy() override;

    Routine Enter();
    void ShowResult();
    Routine Drumroll();
    Routine ShowKaisetu();
    Routine ShowZoom();
    Routine ShowSns();
    void SetVisibleBanners(bool visible) const;
    static bool IsTouch();

    Ref<AdManagerApp> ad_;
    CollectionManager* cm_ = nullptr;
    Life* life_ = nullptr;
    CollectionManager::Item* item_ = nullptr;
    PrefsValueBool dispFirstDialog_{"n24mu9OGbeBi6JqH", false};
    bool isBonus_ = false;
    bool isOpen_ = false;
    bool isRolling_ = false;
    bool isKaisetu_ = false;
    bool isZoomItem_ = false;
    bool isSns_ = false;
};

}  // namespace gorvex
