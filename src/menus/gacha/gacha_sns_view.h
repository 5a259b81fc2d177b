// The won picture, large, with its information: a screenshot of it goes to the desktop's share sheet.
#pragma once

#include <filesystem>

#include "menus/collection/collection_detail_item_info.h"
#include "menus/collection/collection_detail_item_view.h"

namespace gorvex {

class GachaSnsView : public Component {
public:
    static constexpr char screenshotName[] = "gxp_ss.png";
    static constexpr double captureLimit = 5;
    static constexpr double lookAgainTime = 0.5;

    // In the app's private data folder.
    static std::filesystem::path ScreenshotPath();

    // Flies the picture in from that frame, asks, shares, and ends with the view hidden.
    Routine Open(CollectionManager::Item* item, Ref<Widget> gakuFrom);

    Ref<Node> uiRoot;
    Ref<CollectionDetailItemView> itemView;
    const Vec3& uiPosDefault() const { return uiPosDefault_; }

private:
    void Wake() override;
    static void Capture(const std::filesystem::path& path);
    Routine Share();

    Ref<CollectionDetailItemInfo> itemInfo_;
    Vec3 uiPosDefault_{0, 0, 0};
};

}  // namespace gorvex
