/*
 * Applies changes of the settings at once and saves them when the window closes. Rows write into
 * the shared config first and then raise their event, so the handlers here read the new values
 * from config(). The match and lesson windows look up their host in Wake, and the actions that
 * need it do nothing without one.
 */
#include "options/windows/window_config.h"

#include "kit/dialogs/dialog_yn.h"
#include "kit/sound_manager.h"
#include "kit/transition_scene.h"
#include "kit/utility.h"
#include "options/bgm_in_game.h"
#include "options/rows/rule_field.h"
#include "platform/core/device.h"
#include "progress/win_count_manager.h"
#include "storage/bug_reporter.h"

namespace gorvex {

void WindowConfigBase::Wake() {
    // A read-only rule view leaves this shared flag off, which would lock the rows here too.
    RuleField::SetChangable(true);
}

void WindowConfigBase::Open() {
    SetActive(true);
    StartRoutine(Get<DialogAnime>()->Open(false));
}

void WindowConfigBase::OnChangeSound() {
    config().SyncWidgetSound();
    // Music plays only with sound on and a volume above 0; either one alone mutes it.
    if (config().sound && config().soundVolumeBgm > 0) {
        BgmInGame::PlayBGM(false);
    } else {
        SoundManager::MuteBGM(0);
    }
}

void WindowConfigBase::OnChangeVibration() {
    // Switching vibration on gives one buzz as a sample; switching it off gives none.
    if (config().vibration) SoundManager::Vibrate();
}

void WindowConfigBase::OnButtonClose() {
    StartRoutine(Get<DialogAnime>()->Close(false, [this] { SaveAndDestroy(); }));
}

void WindowConfigBase::SaveAndDestroy() {
    // A full disk must not keep the window over the table.
    LogFailure([] { config().Save(); });
    node().Destroy();
}

void WindowConfig::Wake() {
    WindowConfigBase::Wake();
    ctl_ = Utility::FindWithTag<MatchHost>();
}

void WindowConfig::OnChangeHiSpeed() {
    if (ctl_) ctl_->SetHiSpeed(config().hispeed);
}

void WindowConfig::OnButtonSuspend() {
    if (!ctl_) return;
    // The answer comes later, so the window is held by a Ref and tested after the scene change has
    // been requested.
    const auto suspend = [window = Ref<WindowConfig>(this)] {
        TransitionScene::LoadLevel("Title", false);
        if (window) window->SaveAndDestroy();
    };
    const std::string question =
        "対戦を中断して\r\nタイトルへ戻りますか？\r\n次回は今回の続きから\r\n対戦を再開できます。";
    StartRoutine(Get<DialogAnime>()->GiveWayTo(DialogYN::_Create(question, suspend)));
}

void WindowConfig::OnButtonSendReport() {
    if (!ctl_) return;
    Log::Info("OnButtonSendReport");
    // The report is built while the match is still at hand; closing then saves the settings as
    // usual.
    BugReporter::instance().AddLog(ctl_->CreateBugReport("Send by Config"));
    OnButtonClose();
}

// The debug settings may show these in a release build too, whose resume log would not take the forced play back.
void WindowConfig::OnButtonWin() {
    if (!ctl_ || !IsDebugBuild()) return;
    Log::Info("OnButtonWin");
    ctl_->DebugWin();
    OnButtonClose();
}

void WindowConfig::OnButtonConsecutiveWin() {
    if (!ctl_ || !IsDebugBuild()) return;
    Log::Info("OnButtonConsecutiveWin");
    WinCountManager& streak = WinCountManager::instance();
    // With the next bonus at 5 wins the streak is set to 4, and the forced win makes it 5.
    streak.winCountPrefs.SetValue(streak.GetBonusCountNext() - 1);
    ctl_->DebugWin();
    OnButtonClose();
}

void WindowConfigTutorial::Wake() {
    WindowConfigBase::Wake();
    ctl_ = Utility::FindWithTag<LessonHost>();
}

void WindowConfigTutorial::OnButtonExit() {
    if (!ctl_) return;
    const std::string question = LessonHost::HilightCardText(
        "チュートリアルを終了しますか？\r\n\r\nもう一度見る場合は\r\n[オプション]画面から\r\n[チュートリアル]"
        "を\r\n選んでください。");
    // The handler holds the host itself, so the answer doesn't need this window.
    StartRoutine(Get<DialogAnime>()->GiveWayTo(DialogYN::_Create(question, [ctl = ctl_] { ctl->ExitTutorial(); })));
}

}  // namespace gorvex
