// The title's buttons, and what it keeps for the run.
#include "menus/title/title_control.h"

#include <fmt/format.h>

#include "ads/ad_manager_app.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/sound_manager.h"
#include "kit/transition_scene.h"
#include "menus/title/title_ranking.h"
#include "progress/game_progress.h"
#include "progress/life.h"
#include "progress/title_messages.h"
#include "shop/shop_manager.h"
#include "storage/prefs_value.h"

namespace gorvex {
namespace {

constexpr float musicFadeTime = 0.3f;

// Set on the first start that reaches the tutorial question, so the question comes once.
const PrefsValueBool tutorialAsked{"Gw749yko1", false};

}  // namespace

std::vector<std::string>& TitleControl::serverMessages() {
    return TitleMessages::instance().serverMessages;
}

bool& TitleControl::openingAnime() {
    // Arrive reads and clears this in one step, so one request plays the opening once.
    static PerRun<bool> isDue;
    return *isDue;
}

bool TitleControl::isContinue() {
    return GameProgress::isInRound() || GameProgress::isResult();
}

void TitleControl::Wake() {
    limitedInfo->SetText("");
    buttonStart->SetSpriteName(isContinue() ? "b_title_start_b" : "b_title_start_a");
    text_AppVer->SetText(fmt::format("ver {}", AppVersionName()));
    // Only ever switches the opening on; one that is already due stays due.
    if (IsDebugBuild() && debugOpeningAnime) openingAnime() = true;
}

void TitleControl::OnButtonStart() {
    // Presses are ignored until Arrive has finished its steps.
    if (!initlized_) return;
    // A saved round was paid when it began, and a saved result asks for its own heart.
    if (isContinue()) return LoadLevel("Game");
    // This only checks for a heart and takes none. With none left, the player gets the shop's
    // dialog instead of the game.
    if (!Life::instance().CheckUseable()) return ShopManager::instance()->OpenNoLife();
    if (tutorialAsked.value()) return LoadLevel("Game");

    // Noted before the dialog opens, so an app that ends at the question does not ask it again.
    tutorialAsked.SetValue(true);
    DialogYN::Create(
        "【ゴルヴェクスの遊び方】\r\n\nゴルヴェクスの遊び方についての\r\n"
        "[FFFF00][チュートリアル][FFFFFF]を見ますか？\r\n後でオプション画面からも\n見ることができます。",
        [this] { LoadLevel("Tutorial"); }, [this] { LoadLevel("Game"); });
}

void TitleControl::OnButtonShop() {
    if (initlized_) ShopManager::instance()->OpenShop();
}

void TitleControl::OnButtonRanking() {
    if (initlized_) StartRoutine(Get<TitleRanking>()->ShowRanking());
}

void TitleControl::OnBackkey() {
    if (initlized_)
        DialogYN::Create("アプリを終了しますか？", [] { World::current().RequestQuit("the player chose to quit"); });
}

void TitleControl::OpenMenu(const std::string& levelName) {
    if (initlized_) LoadLevel(levelName);
}

// Does not test initlized_ itself: the button handlers do, while OfferDownload calls this during
// the arrival, when it is still false.
void TitleControl::LoadLevel(const std::string& levelName) {
    // A round or the tutorial fades the title music out over 0.3 seconds. Other screens leave the
    // music playing and hide the ad.
    if (levelName == "Game" || levelName == "Tutorial") {
        SoundManager::StopBGM(musicFadeTime);
    } else {
        AdManagerApp::instance()->SetVisible(false);
    }
    logoFlash->SetActive(false);
    TransitionScene::LoadLevel(levelName, false);
}

}  // namespace gorvex
