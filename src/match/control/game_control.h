// The controller of the match screen, and the table's only listener. Each frame it takes one entry from its phase
// stack: it lets the engine run, waits for the human, or plays the animations that the engine's events have queued.
// Round follows round until the screen is left; coming back continues the saved match. The game_control_*.cpp files
// hold one concern each.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/gx_game.h"
#include "match/control/game_center_in_game.h"
#include "match/control/game_control_debug.h"
#include "match/control/resume_storage.h"
#include "match/layout/table_layout.h"
#include "options/hosts.h"
#include "progress/game_progress.h"
#include "progress/win_count.h"

namespace gorvex {

class GameControl : public MatchHost, private GxEventListener {
public:
    enum class Phase { LOOP, INPUT_ACTION, ANIME };

    static bool IsUser(const GxPlayer* player) { return player && player->id == GxPlayer::userId; }
    static void PlayBGM(bool resetClip);
    // Whether a bought retry waits for the next result.
    static void SetRetry(bool retry);

    const GxGame& game() const { return game_; }
    // These three are in the same order, from the human round the table.
    const std::vector<GxPlayer*>& players() const { return players_; }
    const std::vector<PlayerInfoPtr>& playerInfos() const { return playerInfos_; }
    const std::vector<Ref<PlayerInfoView>>& playerViews() const { return playerViews_; }
    GxPlayer& playerUser() const { return *players_.at(0); }
    // What the next frame does; none while the result is shown, and after an error.
    std::optional<Phase> phase() const;

    const GxRuleNew& ruleNow() const override { return game_.rule(); }
    void SetHiSpeed(bool hiSpeed) override;
    std::string CreateBugReport(const std::string& message) override;
    std::string ToJson() const;
    std::string ToStringPlayerViews() const;
    void DebugWin() override;

    void OnButtonRule();
    void OnButtonConfig();
    void OnButtonSkip();
    // Prepares the next round before the screen is left for the prize machine. It is paid for on coming back.
    void SetNextRound();

    bool isLayoutPrime = true;
    Table table;
    AudioClipPtr sePass;
    AudioClipPtr seSkip;
    Layout windowConfigTemplate;
    Layout windowRuleTemplate;
    Layout roundResultTemplate;
    Ref<WinCount> winCount;

private:
    // game_control.cpp
    void Wake() override;
    void Start() override;
    void Update() override;
    Wakeup NextWork() override;
    void InitGame();
    void StartLoop();
    void Loop();
    void UpdateAnime();
    bool IsAnimating();
    void Push(Phase phase) { phaseStack_.push_back(phase); }
    // Queues an animation step, and holds the engine for it.
    void Animate(Action step);
    void StopOnError(std::string_view where, const std::exception& error);
    GxRuleNew GetRule();

    // game_control_resume.cpp
    void OnPause(bool paused) override;
    void OnDestroy() override;
    bool InitGxGame();
    void OnResume(bool isResult);
    void Save();
    void SaveAndMark(GameProgress::Progress progress);
    void DeleteSaveData();

    // game_control_events.cpp
    void onEvent(GxEventId id) override;
    void onFinish(GxPlayer& player) override;
    void OnSekigae() override;
    void OnInitRound();
    void OnStartRound();
    void OnStartTurn();
    void OnEndTurn();
    void AnnounceChoice(GxEventId id, GxGetCardsType type, int num);
    void AddPopupFieldStatus(GxEventId id);
    void ClearPass();
    void ClearFieldStatus();

    // game_control_decisions.cpp
    GxMove getAction(int actionId, GxPlayer& player) override;
    std::optional<CardList> getCards(int actionId, GxPlayer& player, int num, GxGetCardsType type) override;
    int32_t getRandomSeed() override;
    bool GetHandicap(GxPlayer& player) override;
    void OnDeal() override;
    bool IsDebugTenpen() override;
    bool IsPlayedByComputer(const GxPlayer& player) const;
    bool CanUserAction() const;
    GxMove GetUserAction();
    GxMove ConfirmKakumei(GxMove move);
    bool IsEnableAction(const GxPlayer& player, const GxMove& move) const;
    void StartInputAction();
    void StartInputCards(GxGetCardsType type, int num);
    void StartSwap();

    // game_control_cards.cpp
    void OnSwap(GxPlayer& player1, GxPlayer& player2, const CardList& cards1, const CardList& cards2) override;
    void OnWatashi(GxPlayer& playerFrom, GxPlayer& playerTo, const CardList& cards) override;
    void OnSute(GxPlayer& player, const CardList& cards) override;
    void OnBomber(const std::vector<GxCard::Number>& numbers, const std::vector<GxBombedHand>& dic) override;
    TefudaView& HandOf(const GxPlayer& player) const { return *GetPlayerInfoView(&player)->tefuda; }
    void Meld(const GxMeld& meld);
    void RemoveCards(const CardSprites& sprites, bool se);
    void ResetPosition(const PlayerInfoView& view);
    void ResetPositionAll();
    void Tenpen();
    void FlyTenpen(const PlayerInfoView& receiver);

    // game_control_seats.cpp
    void SetPlayers();
    void CreatePlayerInfos();
    void CreatePlayerViews();
    void CreatePlayerViewsSub(int playerNum);
    void SetPlayerInfoInViews();
    void SetPlayersRank(bool skip);
    PlayerInfoPtr GetPlayerInfo(const GxPlayer& player) const;
    Ref<PlayerInfoView> GetPlayerInfoView(const GxPlayer* player) const;
    void UpdateNpc();
    void ChangePlayerInfos();
    void ChangePlayerViews();
    void MovePlayerViews(const std::vector<Ref<PlayerInfoView>>& oldViews);
    void SlideHome(PlayerInfoView& view);
    void Sekigae();

    // game_control_round_end.cpp
    void EndRound();
    Routine RoundResult();
    void InitGame2nd(bool isRetry);
    void PrepareRound(const GxRuleNew& rule);
    void UserLife();

    GxGame game_;
    std::vector<GxPlayer*> players_;
    std::vector<PlayerInfoPtr> playerInfos_;
    std::vector<Ref<PlayerInfoView>> playerViews_;
    Ref<PlayerInfoView> playerInfoViewLast_;
    int playerNumZenkai_ = 0;
    double loadTime_ = 0;

    std::vector<Phase> phaseStack_;  // the back is the top
    Phase phaseBack_ = Phase::LOOP;  // for a debugger: the last phase other than ANIME
    TweenList animeTweens_;
    std::deque<Action> chainAnimeQueue_;  // one step a frame, each after all that runs has ended
    std::vector<std::function<bool()>> waitAnimeFuncs_;
    Event<> onAnimeFinish_;

    Ref<GameCenterInGame> gameCenter_;
    Ref<GameControlDebug> debugFlags_;
    ResumeStorage resumeStorage_;
    bool disableSave_ = true;  // until the table stands, and for good after an error
};

}  // namespace gorvex
