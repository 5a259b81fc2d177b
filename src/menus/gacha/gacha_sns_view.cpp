/*
 * Shows a won picture, asks whether to share it, and if so takes a screenshot and passes the file
 * on. Open runs the whole course and waits for the flight, the question and Share in turn. Capture
 * reports no result: Share learns how it went by looking for the file until captureLimit has
 * passed.
 */
#include "menus/gacha/gacha_sns_view.h"

#include <system_error>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_connecting.h"
#include "kit/dialogs/dialog_yn.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/graphics/screen_capture.h"
#include "platform/scene/world.h"
#include "platform/services/desktop.h"
#include "server/url_definition.h"

namespace gorvex {
namespace {

constexpr char questionText[] =
    "[FFFF00]【シェア機能】[FFFFFF]\r\n\r\nスクリーンショットをシェアします。\r\n\r\n"
    "獲得した名画をTwitterやLineで\r\n友達に自慢しよう！";
constexpr char failureText[] = "スクリーンショットを保存できませんでした。\r\n権限設定を確認してください。";
constexpr char shareText[] = "ゴルヴェクスPrimeで名画をGet!!";
constexpr float openTime = 0.5f;
constexpr float widthMargin = 40;

}  // namespace

std::filesystem::path GachaSnsView::ScreenshotPath() {
    return Device::current().dataPath() / screenshotName;
}

void GachaSnsView::Wake() {
    itemInfo_ = Get<CollectionDetailItemInfo>();
    // Kept because Open moves uiRoot to the origin and needs this place as the target of its rise.
    uiPosDefault_ = uiRoot->localPosition();
    const World& world = World::current();
    // Pixels times units per pixel give the screen's width in world units; the margin comes off
    // that, and the height limit stays as it was.
    itemView->sizeLimit = {world.unitsPerPixel() * world.screenSize().x - widthMargin, itemView->sizeLimit.y};
}

Routine GachaSnsView::Open(CollectionManager::Item* item, Ref<Widget> gakuFrom) {
    SetActive(true);
    itemView->SetItemSprite(item->itemSet->atlas, item->GetSpName());
    itemInfo_->SetItem(*item, true);

    MyTween& flying = itemView->ZoomFrom(gakuFrom, openTime);
    Vec3 target = uiPosDefault_;
    const float spare = itemView->sizeLimit.y - itemView->gaku->height();
    // A picture lower than the limit leaves a gap, and the panel moves up by half of it: a limit
    // of 600 and a height of 500 raise the target by 50.
    if (spare > 0) target.y += spare / 2;
    uiRoot->SetLocalPosition(Vec3{0, 0, 0});
    MyTween& rising = MyTween::Move(uiRoot, target, openTime);
    // Both tweens were started before the first wait, so they run side by side.
    co_await flying.Finished();
    co_await rising.Finished();

    // Lives in the routine's own frame, so the callback's reference holds while the dialog is
    // awaited. Closing the dialog without a yes leaves it false.
    bool yes = false;
    co_await DialogYN::_Create(questionText, [&yes] { yes = true; });
    if (yes) co_await Share();
    SetActive(false);
}

// Whatever was there before goes first, so that an old picture is never shared in place of this one.
void GachaSnsView::Capture(const std::filesystem::path& path) {
    std::error_code error;
    // A file that does not exist is no error here, so the first capture logs nothing.
    std::filesystem::remove(path, error);
    if (error) Log::Warning("the old screenshot stays: " + error.message());
    try {
        ScreenCapture::Save(path);
    } catch (const std::exception& failure) {
        // The failure ends here as a log line; Share notices it by the missing file.
        Log::Warning(std::string("no screenshot: ") + failure.what());
    }
}

Routine GachaSnsView::Share() {
    // The question must be off the screen before it is photographed.
    co_await NextFrame();
    const std::filesystem::path path = ScreenshotPath();
    Capture(path);
    co_await NextFrame();

    // Opened only a frame after the capture, to keep this dialog out of the picture.
    const Ref<DialogConnecting> connecting = CreateTemplate::CreateFromResources<DialogConnecting>();
    connecting->Open();
    const double limit = Time::now() + captureLimit;
    const auto isThere = [&path] {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    };
    while (!isThere() && Time::now() < limit) co_await Seconds(lookAgainTime);

    // Looks once more, so a file that turned up during the last wait still counts.
    if (isThere()) {
        Desktop::current().Share({.text = shareText, .url = URLDefinition::STORE_URL(), .picture = path});
        co_await NextFrame();
        co_await connecting->Close();
    } else {
        co_await connecting->Close();
        co_await DialogCommon::_Create(failureText);
    }
    connecting->node().Destroy();
}

}  // namespace gorvex
