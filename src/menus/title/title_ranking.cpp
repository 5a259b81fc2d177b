/*
 * Leads the player from the ranking button to a leaderboard or achievements screen through a chain
 * of awaited dialogs. ShowRanking drives it: it asks for consent and signs in only when nobody is
 * signed in, then offers the choice of screen. One connecting dialog is created up front, lent to
 * the later steps and destroyed at the end, whichever way the player went.
 */
#include "menus/title/title_ranking.h"

#include <fmt/format.h>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_connecting.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/global_data.h"
#include "menus/title/dialog_select_ranking.h"
#include "sync/game_center.h"

namespace gorvex {
namespace {

// The settings call the local games service so, and the question must name the row that the player will look for.
constexpr char serviceName[] = "ゲームサービス";
constexpr double screenOpeningTime = 1;

std::string SignInQuestion(bool isSettingOn) {
    if (isSettingOn) {
        return fmt::format("ランキングを見るためには\n「{0}」に\nログインする必要があります。\nログインしますか？",
                           serviceName);
    }
    return fmt::format(
        "オプションの{0}の\n設定が「OFF」になってます。\n設定を「ON」にしますか？\n\n"
        "この設定はオプション画面から\nも変更することができます。",
        serviceName);
}

}  // namespace

Routine TitleRanking::ShowRanking(Action onFinish) {
    const auto connecting = CreateTemplate::CreateFromResources<DialogConnecting>();
    connecting->SetActive(false);
    const Ref<GameCenter> gameCenter = GameCenter::instance();

    // Starts true so that a player who is already signed in skips the question.
    bool isWanted = true;
    if (!gameCenter->Authenticated()) {
        co_await ConfirmAuth([&isWanted](bool yes) { isWanted = yes; });
        if (isWanted) co_await SignIn(connecting);
    }
    // Asked again because the sign-in may have failed; SignIn has then shown its own message, and
    // no choice is offered.
    if (isWanted && gameCenter->Authenticated()) co_await ShowChosenScreen(connecting);

    connecting->node().Destroy();
    if (onFinish) onFinish();
}

Routine TitleRanking::ConfirmAuth(std::function<void(bool)> onResult) {
    GlobalData::Config& config = GlobalData::instance().config;
    const auto question = CreateTemplate::CreateFromResources<DialogYN>();
    co_await question->Open(SignInQuestion(config.gameCenter));
    // Only a Yes with the setting off changes and saves it; a No leaves the configuration as it
    // was.
    if (question->result() && !config.gameCenter) {
        config.gameCenter = true;
        config.Save();
    }
    // The answer is passed on before the dialog that holds it is destroyed.
    onResult(question->result());
    question->node().Destroy();
}

Routine TitleRanking::SignIn(Ref<DialogConnecting> connecting) {
    const Ref<GameCenter> gameCenter = GameCenter::instance();
    connecting->Open();
    gameCenter->Authenticate();
    co_await gameCenter->WaitAuthenticate();
    if (gameCenter->Authenticated()) {
        // Reports after a fresh sign-in and waits for that to finish, so the screens open only
        // afterwards.
        gameCenter->Report();
        co_await gameCenter->WaitReport();
    }
    // The connecting dialog is closed before the failure message appears, so the two don't
    // overlap.
    co_await connecting->Close();
    if (!gameCenter->Authenticated()) DialogCommon::Create("ログインに失敗しました。\n通信状況をご確認ください。");
}

Routine TitleRanking::ShowChosenScreen(Ref<DialogConnecting> connecting) {
    const auto dialog = CreateTemplate::CreateFromResources<DialogSelectRanking>();
    co_await dialog->Open();
    const DialogSelectRanking::Result choice = dialog->result();
    dialog->node().Destroy();
    // Closing the choice ends here, with the connecting dialog still unopened.
    if (choice == DialogSelectRanking::Result::Close) co_return;

    connecting->Open();
    if (choice == DialogSelectRanking::Result::Ranking) {
        GameCenter::instance()->ShowLeaderboard();
    } else {
        GameCenter::instance()->ShowAchievements();
    }
    // Keeps the connecting dialog up for a second while the service's screen opens; ShowRanking
    // then destroys it.
    co_await Seconds(screenOpeningTime);
}

}  // namespace gorvex
