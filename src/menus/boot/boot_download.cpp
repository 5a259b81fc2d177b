// The download of missing bundles, with its progress.
#include <algorithm>

#include <fmt/format.h>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_base.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/dialogs/save_notice.h"
#include "menus/boot/boot.h"
#include "menus/title/title_control.h"
#include "platform/scene/world.h"
#include "server/bundle_manager.h"

namespace gorvex {
namespace {

// Equals 0.01%, the smallest change that SetPercent can show. Without this floor the steps would
// shrink with the gap, and the wait in ProcessDownload for the shown value to catch up could drag
// on.
constexpr float leastProgressStep = 0.0001f;
// The sets before this one are there from the start, so they are no news.
constexpr int firstAnnouncedOrder = 4;
constexpr float failedWindowY = -140;

// Progress over all bundles from 0 to 1. With 4 bundles, index 2 and the current one half done it
// gives 2.5 / 4 = 0.625. No bundles count as 0 while downloading and as 1 otherwise, which also
// avoids dividing by zero.
float RealProgress() {
    const BundleManager& bundles = BundleManager::instance();
    if (bundles.downloadNum() == 0) return bundles.downloading() ? 0 : 1;
    const float done = bundles.downloadPer() + static_cast<float>(bundles.downloadIndex());
    return std::min(1.f, done / static_cast<float>(bundles.downloadNum()));
}

void AnnounceNewSets() {
    std::vector<const CollectionManager::ItemSet*> news;
    for (const std::string& id : BundleManager::instance().downloadedNewItemSet()) {
        const CollectionManager::ItemSet* set = CollectionManager::instance().GetItemSet(id);
        if (set && !set->isLimited && set->openOrder >= firstAnnouncedOrder) news.push_back(set);
    }
    TitleControl::AddServerMessagesOpenCollection(news);
}

Routine AskToStartAnyway(std::string question) {
    const auto dialog = CreateTemplate::CreateFromResources<DialogYN>();
    // Below the logo that the screen shows above it.
    dialog->Get<DialogAdjuster>()->window->node().SetLocalPosition({0, failedWindowY});
    dialog->buttonIdYes = ButtonSetting::Id::Start;
    dialog->buttonIdNo = ButtonSetting::Id::Exit;
    co_await dialog->Open(std::move(question));
    // Quitting is only requested here. The callers run on, and LoadTitle checks for the request.
    if (!dialog->result()) World::current().RequestQuit("the player chose not to start without the download");
    dialog->node().Destroy();
}

}  // namespace

// Takes a fraction, not a percentage: 0.625 is shown as 62.50%, while the listeners get 0.625.
void Boot::SetPercent(float value) {
    percent->SetText(fmt::format("{:.2f}%", value * 100));
    onPercent(value);
}

Routine Boot::ProcessDownload() {
    World::current().keepsScreenAwake = true;
    featherManager_vol2->SetActive(true);
    // A bundle that could not be kept is told of in the question below, not as a save of the game.
    SaveNotice::Held held;
    // Not awaited, so the display moves on beside the download. Its loop has no end of its own and
    // runs until Stop.
    const RoutineHandle progress = StartRoutine(UpdateDownloadPercent());
    co_await StartRoutine(BundleManager::instance().Download());

    downloadPercent_ = RealProgress();
    // Lets the display catch up with the final progress, so it must come before Stop. After a
    // failure that may be less than 1.
    co_await Until([this] { return downloadPercentDisp_ >= downloadPercent_; });
    progress.Stop();
    featherManager_vol2->SetActive(false);
    World::current().keepsScreenAwake = false;

    const std::optional<Files::Trouble> unkept = BundleManager::instance().hasError() ? held.TakeNew() : std::nullopt;
    if (BundleManager::instance().hasError()) {
        onDownloadFailed();
        co_await AskToStartAnyway(unkept ? SaveNotice::DownloadQuestionOf(*unkept)
                                         : "データの取得に失敗しました。\n通信状態をご確認ください。\n\n"
                                           "一部の演出が正常に表示されない\n場合があります。\n"
                                           "このままゲームを開始しますか？");
    } else {
        AnnounceNewSets();
    }
}

Routine Boot::UpdateDownloadPercent() {
    downloadPercent_ = 0;
    downloadPercentDisp_ = 0;
    SetPercent(0);
    loadingRoot->SetActive(true);
    for (;;) {
        co_await NextFrame();
        downloadPercent_ = RealProgress();
        const float gap = downloadPercent_ - downloadPercentDisp_;
        // The shown value does not go back when the real progress drops.
        if (gap <= 0) continue;
        // Closes a tenth of the gap per frame at the default percentSpeed of 10: a gap of 0.5
        // moves it by 0.05, while a gap of 0.0005 moves it by the least step, 0.0001.
        downloadPercentDisp_ = std::min(1.f, downloadPercentDisp_ + std::max(leastProgressStep, gap / percentSpeed));
        SetPercent(downloadPercentDisp_);
    }
}

}  // namespace gorvex
