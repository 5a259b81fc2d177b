// The window with a picture's commentary. Its opener moves the framed picture onto gaku.
#pragma once

#include "menus/collection/collection_detail_item_info.h"
#include "platform/ui/controls.h"

namespace gorvex {

class CollectionKaisetuView : public Component {
public:
    void Open(const CollectionManager::Item& item);
    void OnClose() { Close(); }
    void Close() { SetActive(false); }
    bool isOpen() const { return activeSelf(); }

    Ref<Label> textLabel;
    Ref<ScrollView> scrollView;
    Ref<Widget> gaku;
    Ref<Sprite> window;

private:
    void Wake() override;
    void TakeExtraWidth();

    Ref<CollectionDetailItemInfo> itemInfo_;
};

}  // namespace gorvex
