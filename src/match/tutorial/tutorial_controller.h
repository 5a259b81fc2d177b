// The lesson: two scripted rounds on the real engine and the match's table, with explanations between the steps.
// It spends and saves nothing. The script is in tutorial_lesson.cpp, and its steps in tutorial_steps.cpp.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gx_game.h"
#include "kit/dialogs/dialog_common.h"
#include "match/layout/table_layout.h"
#include "match/tutorial/tutorial_arrow.h"
#include "options/hosts.h"

namespace gorvex {

class WindowRuleTutorial;

// The screen "Tutorial".
void TutorialLayout(Node& root);

class TutorialController : public LessonHost, private GxEventListener {
public:
    static constexpr int seatCount = 4;
    // Card names between commas, for each seat.
    using Hands = std::array<std::string, seatCount>;

    // "♦３"
    static std::string CardToString(GxCard card);

    const std::vector<PlayerInfoPtr>& playerInfos() const { return playerInfos_; }

    // Back to the screen that the lesson was opened from.
    void ExitTutorial() override;
    void OnButtonRule();
    void OnButtonConfig();
    void OnWindowCenterBigBg() { waitFlag_ = false; }

    std::string sePass;
    Layout windowConfigTemplate;
    Layout windowRuleTemplate;
    Layout roundResultTemplate;
    Layout arrowTemplate;
    Ref<ButtonInGame> buttonPass;
    Ref<Node> buttonRule;
    Ref<DialogInfomation> dialogCenter;
    Ref<DialogInfomation> dialogTop;
    Ref<DialogInfomation> dialogCenterBig;
    std::vector<Ref<PlayerInfoView>> playerViews;  // by seat
    Ref<SutefudaView> sutefuda;
    Ref<UserInput> userInput;
    Ref<PopupView> popup;
    Ref<FieldStatusView> fieldStatus;

    // Heeded in debug builds only.
    bool skipRound1 = false;
    bool _debugSkip = false;  // no messages, waits or input

private:
    // The cards of one exchange, pairwise.
    struct SwapInfo {
        CardSprites spsFugo;
        CardSprites spsHinmin;
    };

    // tutorial_controller.cpp
    void Wake() override;
    void Start() override;
    void OnDestroy() override;
    bool debugSkip() const;
    void CreateGame();
    void CreatePlayerInfos();
    void PresetRound1();
    // Runs the engine until it has run that phase.
    void ProsessGame(GxPhase phaseEnd);
    PlayerInfoView& ViewOf(const GxPlayer& player) const;
    GxMove ScriptedMove(int playerIndex, const std::string& actionStr) const;

    void onEvent(GxEventId id) override;
    void onFinish(GxPlayer& player) override { finishplayers_.push_back(&player); }
    GxMove getAction(int /*actionId*/, GxPlayer& /*player*/) override { return nextMove_; }
    std::optional<CardList> getCards(int actionId, GxPlayer& player, int num, GxGetCardsType type) override;
    int32_t getRandomSeed() override { return 0; }
    void OnSwap(GxPlayer& player1, GxPlayer& player2, const CardList& cards1, const CardList& cards2) override;
    void OnDeal() override;
    // The lesson's rules have none of these four, which raise.
    void OnWatashi(GxPlayer& playerFrom, GxPlayer& playerTo, const CardList& cards) override;
    void OnSute(GxPlayer& player, const CardList& cards) override;
    void OnBomber(const std::vector<GxCard::Number>& numbers, const std::vector<GxBombedHand>& dic) override;
    void OnSekigae() override;

    // tutorial_lesson.cpp
    Routine Tutorial();
    Routine TutorialRound1();
    Routine TutorialRound2();
    // One turn each for the seats 1 to 3.
    Routine Opponents(std::string first, std::string second, std::string third);

    // tutorial_steps.cpp
    Routine TutorialDeal(Hands dealStr);
    Routine TutorialRoundStart();
    // actionStr is "pass", "auto" or the cards of a play.
    Routine TutorialAction(int playerIndex, std::string actionStr);
    Routine TutorialActionAuto();
    Routine TutorialActionFinish(GxPlayer* player);
    Routine ClearField();
    Routine TutorialSwap(std::string cardsGorvex, std::string cardsFugo, std::string messageTop);
    Routine TutorialRoundEnd();
    Routine TutorialRoundResult();
    Routine WaitAnime(bool enableSkip);

    // tutorial_input.cpp
    Routine TutorialActionUser(std::string actionStr, std::string messageTop, bool createArrow = false);
    Routine TutorialActionInput();
    Routine TutorialSwapInput(GxPlayer* playerUser, CardList swapCardsUser);
    Routine TutorialRuleButton(std::string message);
    Routine DispDialogBig(std::string message);
    Routine DispDialogInfomation(std::string message, Ref<DialogInfomation> panel, float waitSec);
    // Says what is asked for, then lets go of the chosen cards.
    Routine Correct(std::string message);
    Ref<TutorialArrow> PointAt(AnyNode target, TutorialArrow::Type type) const;

    std::unique_ptr<GxGame> game_;
    std::vector<std::unique_ptr<GxAI>> ais_;  // by seat
    std::vector<PlayerInfoPtr> playerInfos_;
    Hands dealCardsStr_;
    Ref<PlayerInfoView> playerInfoLast_;
    TweenList animeTweens_;
    std::deque<Action> chainAnimeQueue_;
    GxMove nextMove_;
    std::vector<GxPlayer*> finishplayers_;
    std::vector<SwapInfo> swapInfos_;
    std::map<const GxPlayer*, CardList> swapCards_;
    Ref<WindowRuleTutorial> windowRule_;
    Ref<DialogCommon> dialog_;
    bool waitFlag_ = false;
    bool clearField_ = false;
    bool createArrow_ = false;
};

}  // namespace gorvex
