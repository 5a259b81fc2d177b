/*
 * Applies changes on the settings screen at once and lets the player hear or feel them, while
 * saving waits until the app pauses or the player leaves. The sound handlers bring the widgets'
 * sound in line with the config first and then play music or a sample effect. seInterval_, shared
 * by Wake and OnChangeSe, keeps samples from overlapping. The remaining buttons open dialogs,
 * pages or other scenes, and ResetGame clears the match records after a question.
 */
#include "menus/settings/option_control.h"

#include <fmt/format.h>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_connecting.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/sound_manager.h"
#include "kit/transition_scene.h"
#include "options/bgm_in_game.h"
#include "options/rows/rule_field.h"
#include "platform/scene/world.h"
#include "platform/services/desktop.h"
#include "progress/game_progress.h"
#include "progress/life.h"
#include "progress/npc_manager.h"
#include "progress/win_count_manager.h"
#include "server/url_definition.h"
#include "sync/connection_sned_game_data.h"
#include "sync/dialog_hikitugi.h"

namespace gorvex {
namespace {

constexpr char tutorialQuestion[] =
    "【ゴルヴェクスの遊び方】\n\nゴルヴェクスの遊び方についての\n[FFFF00][チュートリアル][FFFFFF]を見ますか？";
constexpr char heartBreakdown[] =
    "【ハート内訳】\n\n購入したハート\n{0}個\n\n無料で獲得したハート\n{1}個\n\n"
    "購入したハートから消費されます。\n購入から反映まで時間がかかることが\nございます。ご了承ください。";
constexpr char resetQuestion[] =
    "【対戦情報の初期化】\n\nゲームの中断データや、連勝記録、\n対戦相手のレベルなどを削除して\n"
    "ゲーム開始時の状態に戻します。\n\n絵画コレクションは削除されません。\n\n対戦情報を初期化しますか？";

}  // namespace

void OptionControl::Wake() {
    RuleField::SetChangable(true);
    // Keeps the sample silent for one clip length after the screen wakes, so early volume changes
    // make no noise.
    seInterval_ = Time::now() + seChange->length();
}

void OptionControl::Start() {
    scrollView->SetOffset(0);
    SoundManager::PlayBGM(bgm);
}

void OptionControl::OnPause(bool paused) {
    // Saves on the way into the pause, since the app may be ended before it resumes.
    if (paused) config().Save();
}

void OptionControl::OnChangeSound() {
    // One sound is enough to answer the switch: the music if it has a volume, otherwise the
    // effect.
    if (config().soundVolumeBgm > 0) {
        OnChangeBgm();
    } else if (config().soundVolumeSe > 0) {
        OnChangeSe();
    }
}

void OptionControl::OnChangeBgm() {
    config().SyncWidgetSound();
    if (!IsMusicOn()) return SoundManager::MuteBGM(0);
    AudioSource& music = SoundManager::instance()->sourceBgm();
    music.volume = config().soundVolumeBgm;
    // Started only when silent, so that dragging the slider changes the volume without restarting
    // the tune.
    if (!music.isPlaying()) SoundManager::PlayBGM(bgm);
}

void OptionControl::OnChangeSe() {
    config().SyncWidgetSound();
    // A dragged slider calls this many times. With a clip of 0.5 seconds played at 0, changes at
    // 0.1 and 0.3 stay silent and one at 0.6 plays again. The widgets have been brought in line by
    // then, even when no sample follows.
    if (!config().sound || config().soundVolumeSe <= 0 || Time::now() <= seInterval_) return;
    SoundManager::PlaySe(seChange);
    seInterval_ = Time::now() + seChange->length();
}

void OptionControl::OnChangeBgmInGame() {
    const InGameBgm choice = config().soundBgmInGame;
    // RANDOM names no single tune to try out, so the music that is playing goes on.
    if (IsMusicOn() && choice != InGameBgm::RANDOM) SoundManager::PlayBGM(BgmInGame::instance().GetClip(choice));
}

void OptionControl::OnChangeVibration() {
    // One short sample, given only when vibration has just been left on.
    if (config().vibration) SoundManager::Vibrate();
}

void OptionControl::OnButtonBack() {
    // A full disk must not keep the player on this screen.
    LogFailure([] { config().Save(); });
    TransitionScene::LoadLevel("Title", false);
}

void OptionControl::OnButtonHikitugi() {
    const auto menu = CreateTemplate::CreateFromResources<DialogHikitugi>();
    menu->Open([menu] { menu->node().Destroy(); });
}

void OptionControl::OnButtonTutorail() {
    DialogYN::Create(tutorialQuestion, [] {
        // The lesson comes back here, but the app may end before it does.
        LogFailure([] { config().Save(); });
        TransitionScene::LoadLevel("Tutorial", false);
    });
}

void OptionControl::OnButtonLifeDetail() {
    const Life& life = Life::instance();
    DialogCommon::Create(fmt::format(heartBreakdown, life.numPaid, life.numFree));
}

void OptionControl::OnButtonHelp() {
    Desktop::current().OpenUrl(URLDefinition::HELP());
}

Routine OptionControl::ResetGame() {
    const auto question = CreateTemplate::CreateFromResources<DialogYN>();
    question->skipAnimeYes = true;
    co_await question->Open(resetQuestion);
    question->node().Destroy();
    if (!question->result()) co_return;

    // The local records are cleared before the connection runs, so it works with the state after
    // the reset. The closing message waits until the connection has ended.
    GameProgress::SetProgress(GameProgress::Progress::None);
    NpcManager::instance().Delete();
    WinCountManager::instance().ResetWinCount();

    co_await DialogConnecting::During(ConnectionSnedGameData::Run(node()));
    DialogCommon::Create("対戦情報を初期化しました。", true);
}

void OptionFieldGameCenter::Start() {
    titleSprite->SetSpriteName(spriteNameAndroid);
    // The size depends on the sprite just set, so the name comes first. The help button then
    // copies name and atlas from the title, which must already have its final sprite.
    titleSprite->FitNaturalSize();
    titleSprite->node().SetLocalScale(spriteScaleAndroid);
    buttonHelp->spriteName = titleSprite->spriteName();
    buttonHelp->atlas = titleSprite->atlas();
    buttonHelp->paramName = paramNameAndroid;
}

}  // namespace gorvex
