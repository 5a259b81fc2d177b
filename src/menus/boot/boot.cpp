/*
 * Takes the player from the splash to the title, or out of the app when a ban or a needed update
 * stops the start. Wake notes whether the title sent the player here, and Start uses that to
 * choose between the full boot and a download alone. The steps run one after another and pass
 * results on through members such as needUpdate_, which the server exchange sets and ProcessBoot
 * reads. Both ways end in LoadTitle.
 */
#include "menus/boot/boot.h"

#include "ads/ad_manager_app.h"
#include "ads/ad_plugin_utility.h"
#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/my_tween.h"
#include "kit/sound_manager.h"
#include "kit/transition_scene.h"
#include "menus/title/title_control.h"
#include "platform/net/bundle_cache.h"
#include "platform/services/desktop.h"
#include "server/ban.h"
#include "server/bundle_manager.h"
#include "server/start_counter.h"
#include "server/url_definition.h"
#include "sync/connection_boot.h"
#include "sync/game_center.h"

namespace gorvex {
namespace {

constexpr float splashFadeTime = 0.3f;

}  // namespace

void Boot::ClearBootCount() {
    StartCounter::ClearBootCount();
}

void Boot::LoadTitle() const {
    // A player who declines to start after a failed download has asked to quit, yet the routine
    // still arrives here. The title must not be loaded then.
    if (World::current().isQuitRequested()) return;
    TitleControl::openingAnime() = !bootFromTitle_;
    TransitionScene::LoadLevel("Title", false);
}

void Boot::Wake() {
    saveNoticeHeld_.emplace();
    World::current().targetFrameRate = 60;
    bootFromTitle_ = TransitionScene::IsBeforeScene("Title");
    connectingRoot->SetActive(false);
}

void Boot::Start() {
    SoundManager::StopBGM(0);
    StartRoutine(bootFromTitle_ ? ProcessReDownload() : ProcessBoot());
}

// Each step is a routine of its own, so that a failure in one does not keep the player from the title.
Routine Boot::ProcessBoot() {
    co_await ShowSplash();
    co_await StartRoutine(ProcessBootError());
    co_await StartRoutine(AskTrackingConsent());

    connectingRoot->SetActive(true);
    co_await StartRoutine(ProcessCheckVersion());
    co_await StartRoutine(ProcessConnectToServer());
    // A ban comes before an update when both apply. Either way the routine ends here, so the title
    // is not loaded.
    if (Ban::IsBan() || needUpdate_) {
        connectingRoot->SetActive(false);
        co_await (Ban::IsBan() ? Ban::ProcessBan() : ProcessUpdate());
        co_return;
    }
    co_await StartRoutine(ProcessGameCenter());
    co_await StartRoutine(AdManagerApp::instance()->Init());
    // The cache has to be ready before the next lines ask whether the download is complete.
    co_await Until(BundleCache::isReady);

    connectingRoot->SetActive(false);
    if (!BundleManager::instance().IsCompleteDownload()) co_await StartRoutine(ProcessDownload());
    LoadTitle();
}

Routine Boot::ProcessReDownload() {
    co_await StartRoutine(ProcessDownload());
    LoadTitle();
}

// Takes three seconds in all. Each fade lasts 0.3 seconds and runs during the wait after it, so
// the fade out is over before the last half second ends.
Routine Boot::ShowSplash() {
    co_await Seconds(0.5);
    MyTween::Add(splash, splashFadeTime).FadeIn();
    co_await Seconds(2);
    MyTween::Add(splash, splashFadeTime).FadeOut();
    co_await Seconds(0.5);
}

Routine Boot::ProcessBootError() {
    if (!StartCounter::ProcessBootError()) co_return;
    const auto dialog = CreateTemplate::Create<DialogBase>(bootErrorTemplate);
    co_await dialog->Open();
    dialog->node().Destroy();
}

Routine Boot::AskTrackingConsent() {
    // The flag is shared with the callback, which may run after this call has returned. Any answer
    // lets the boot go on, as the status is not looked at.
    const auto answered = std::make_shared<bool>(false);
    Orvane::Ad::AdPluginUtility::RequestTrackingAuthorization([answered](int /*status*/) { *answered = true; });
    co_await Until([answered] { return *answered; });
}

Routine Boot::ProcessConnectToServer() {
    auto& connection = node().Add<ConnectionBoot>();
    co_await connection.Connect();
    // Read before the component that holds the answer is destroyed.
    needUpdate_ = connection.needVersionup();
    connection.DestroyComponent();
}

Routine Boot::ProcessGameCenter() {
    if (!GlobalData::instance().config.gameCenter) co_return;
    const auto gameCenter = GameCenter::instance();
    gameCenter->Authenticate();
    co_await gameCenter->WaitAuthenticate();
    co_await gameCenter->ReportRoutine();
}

// Once the dialog is closed, opens the store, lets one frame pass and then asks the app to quit.
Routine Boot::ProcessUpdate() {
    const auto dialog = CreateTemplate::CreateFromResources<DialogCommon>();
    dialog->buttonId = ButtonSetting::Id::Update;
    co_await dialog->Open("新しいバージョンのアプリ\nがリリースしています。\nバージョンアップを\n行なってください。");
    Desktop::current().OpenUrl(URLDefinition::STORE_URL());
    co_await NextFrame();
    World::current().RequestQuit("a newer version is out, which the store was opened for");
}

}  // namespace gorvex
