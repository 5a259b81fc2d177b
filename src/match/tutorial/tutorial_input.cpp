// The steps that wait for the player. A wrong answer is no error: it is named, and asked for again.
#include <fmt/format.h>

#include "kit/create_template.h"
#include "match/tutorial/tutorial_controller.h"
#include "options/windows/window_rule.h"

namespace gorvex {
namespace {

// Seconds during which a tap does not yet close an explanation.
constexpr float leastReadingTime = 1;

std::string NamesOf(const CardList& cards) {
    std::string names;
    // The comma goes before every name but the first, as in "♦３,♥４".
    for (const GxCard card : cards) names += (names.empty() ? "" : ",") + TutorialController::CardToString(card);
    return names;
}

// The player's meld and the script's are compared by their text, after the kind of action.
bool IsSameMove(const GxMove& made, const GxMove& wanted) {
    return made.action == wanted.action && made.MeldText() == wanted.MeldText();
}

// The lesson asks for every move, so the hand takes touches only while a question waits for its answer: a tap that
// falls between two explanations must not leave a card lifted under the next one.
class OpenHand {
public:
    explicit OpenHand(UserInput& input) : input_(input) { input_.initialized = true; }
    // As a local of a routine, this also runs when the routine is destroyed in the middle of a
    // wait.
    ~OpenHand() { input_.initialized = false; }
    OpenHand(const OpenHand&) = delete;
    OpenHand& operator=(const OpenHand&) = delete;

private:
    UserInput& input_;
};

}  // namespace

Routine TutorialController::TutorialActionUser(std::string actionStr, std::string messageTop, bool createArrow) {
    dialogTop->Open(HilightCardText(messageTop));
    // Passes the wish for an arrow to TutorialActionInput through a member, since TutorialAction
    // has no parameter for it. It is cleared afterwards so that later turns get no arrow.
    createArrow_ = createArrow;
    co_await TutorialAction(0, std::move(actionStr));
    createArrow_ = false;
    dialogTop->Close();
}

// Needs nextMove_ to hold the scripted move already: it decides where the arrow points, which
// answer is accepted and what a correction asks for.
Routine TutorialController::TutorialActionInput() {
    const bool isPass = nextMove_.action == GxAction::PASS;
    const CardList cards = nextMove_.meld.cards.ToList();
    Ref<TutorialArrow> arrow;
    if (createArrow_) {
        // A pass has no cards, so cards.front() is reached for a play only.
        arrow = isPass ? PointAt(buttonPass, TutorialArrow::Type::ButtonPass)
                       : PointAt(playerViews.front()->tefuda->GetCards(cards.front()).at(0), TutorialArrow::Type::Card);
    }

    const OpenHand open(*userInput);
    while (true) {
        // Each wrong answer leads back here, and the input is started afresh.
        userInput->StartInputAction(*game_, *game_->players.front());
        co_await While([this] { return userInput->isWaitInput(); });
        if (IsSameMove(userInput->GetAction(), nextMove_)) break;
        co_await Correct(isPass ? "[パス]をしてください。"
                                : fmt::format("[{0}]を\r\n出してください。", NamesOf(cards)));
    }
    // Empty when no arrow was asked for.
    if (arrow) arrow->node().Destroy();
    dialogTop->Close();
}

Routine TutorialController::TutorialSwapInput(GxPlayer* playerUser, CardList swapCardsUser) {
    const OpenHand open(*userInput);
    while (true) {
        userInput->StartSwapFugo(static_cast<int>(swapCardsUser.size()), *playerUser);
        co_await While([this] { return userInput->isWaitInput(); });
        const std::optional<CardList> chosen = userInput->ClearResult(GxGetCardsType::SWAP);
        // Compared as sets, so the order of choosing does not matter. No result at all counts as a
        // wrong answer.
        if (chosen && CardSet(*chosen) == CardSet(swapCardsUser)) break;
        co_await Correct(fmt::format("[{0}]を\r\n選んでください。", NamesOf(swapCardsUser)));
    }
}

Routine TutorialController::Correct(std::string message) {
    // Made at the first mistake and kept for the next ones.
    if (!dialog_) dialog_ = CreateTemplate::CreateFromResources<DialogCommon>();
    co_await dialog_->Open(HilightCardText(message), true);
    userInput->UnfocusAll();
}

Routine TutorialController::TutorialRuleButton(std::string message) {
    if (debugSkip()) co_return;
    dialogCenter->Open(HilightCardText(message));
    const Ref<TutorialArrow> arrow = PointAt(buttonRule, TutorialArrow::Type::ButtonRule);
    // A window still referred to from before must not pass for the player's answer.
    windowRule_ = nullptr;
    const auto isWindowOpen = [this] { return static_cast<bool>(windowRule_); };
    co_await Until(isWindowOpen);
    arrow->node().Destroy();
    // The step goes on only when the player has also closed the rules.
    co_await While(isWindowOpen);
    dialogCenter->Close();
}

Routine TutorialController::DispDialogBig(std::string message) {
    if (!debugSkip()) co_await DispDialogInfomation(HilightCardText(message), dialogCenterBig, leastReadingTime);
}

Routine TutorialController::DispDialogInfomation(std::string message, Ref<DialogInfomation> panel, float waitSec) {
    panel->Open(std::move(message));
    if (waitSec > 0) co_await Seconds(waitSec);
    // Raised only after the pause, so a tap during it has no effect: it clears a flag that is then
    // set anyway. With waitSec 0 the first tap counts.
    waitFlag_ = true;
    co_await While([this] { return waitFlag_; });
    panel->Close();
}

Ref<TutorialArrow> TutorialController::PointAt(AnyNode target, TutorialArrow::Type type) const {
    const auto arrow = CreateTemplate::Create<TutorialArrow>(*target, arrowTemplate);
    // The arrow neither moves nor reacts to touches until it has been given its type.
    arrow->Init(type);
    return arrow;
}

}  // namespace gorvex
