// One table of two to five seats, and all the rules of the game. The host calls process() again and again; each call
// runs the phase on top of a stack, which pushes the phases that follow. The table never waits: it asks its listener
// for every decision and tells it of everything that happens. The gx_game_*.cpp files hold one concern each.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/gx_event_listener.h"
#include "engine/gx_game_resume_manager.h"
#include "engine/gx_player.h"
#include "engine/gx_rule_new.h"
#include "engine/random_recycle.h"
#include "platform/core/bytes.h"

namespace gorvex {

class GxAI;

class GxGame {
public:
    using Rank = GxRank;
    using Action = GxAction;
    using GetCardsType = GxGetCardsType;
    using Phase = GxPhase;
    using FieldStatus = GxFieldStatus;
    using EventId = GxEventId;
    using GxEventListener = gorvex::GxEventListener;
    using SuitList = EnumList<GxCard::Suit, GxCard::suitCount>;

    struct NextSeat {
        GxPlayer* player;
        bool nagare;  // the turn came round to the last play's seat, so the field clears
    };
    struct Reversal {
        bool _9Reverse = false;
        bool _12Reverse = false;
    };
    struct Skips {
        bool _5Skip = false;
        bool _13Skip = false;
    };

    // The largest packet of the overhand shuffle.
    static constexpr int cutPitch = 5;

    GxGame() = default;
    // Seats and computer players point into the table.
    GxGame(const GxGame&) = delete;
    GxGame& operator=(const GxGame&) = delete;

    // ---- Driving the table

    // Before the first round and before every later one. Passing the table's own rule() is fine.
    void init(const GxRuleNew& rule, GxEventListener& eventListener);
    void init(const GxRuleNew& rule, int32_t seed, bool isOverHand);
    // Runs one phase and returns it.
    Phase process();
    // Before the init of a retried round: the result of the round before counts again.
    void RollbackRank();
    // Lets the computer players, one a seat, play on without the listener until only END_ROUND is left to run.
    void Skip(std::span<GxAI* const> ais);
    void ClearReference() { listener = nullptr; }

    // The log of this round so far.
    Bytes CreateResumeData() const { return resumeManager.resumeData(); }
    // Rebuilds a round from its log, and raises for a log that no round could have written. False when the log holds
    // no answers: the round then starts afresh under the player's current rules.
    bool initOnResume(GxEventListener& eventListener, ByteSpan resumeData,
                      std::string_view version = GxGameResumeManager::newestVersion);

    // ---- The state of the round

    const GxRuleNew& rule() const { return rule_; }
    int GetActionId() const { return actionId; }
    bool isFinishRound() const { return playersRank.size() == players.size(); }
    // The play to beat; null on an empty field. The next play or clearing of the field invalidates the pointer.
    const GxMeld* MeldLast() const { return field.empty() ? nullptr : &field.back(); }
    bool IsStateSkip() const { return fieldStatus.contains(FieldStatus::_SKIP); }
    bool isKakumei() const { return fieldStatus.contains(FieldStatus::KAKUMEI); }
    bool is11Back() const { return fieldStatus.contains(FieldStatus::JBACK); }
    bool is666() const { return fieldStatus.contains(FieldStatus::_666); }
    // Whether weak beats strong now, and whether it would after the play.
    bool isReverse() const;
    bool isReverse(const GxMeld& meldNext) const;
    bool IsPassd(const GxPlayer& player) const;
    int GetShibariCountMax() const;

    // Null when there is no such seat.
    GxPlayer* FindPlayer(int id) const;
    GxPlayer* FindPlayerZenkai(Rank rank) const;
    // The seat's place in players.
    int IndexOf(const GxPlayer& player) const;
    // The next seat that still plays, the seat itself last; raises when none does.
    GxPlayer* getPlayerNext(const GxPlayer& player) const { return getPlayerNext(player, nullptr).player; }
    NextSeat getPlayerNext(const GxPlayer& playerNow, const GxPlayer* lastMeld) const;

    // ---- Ranks and the exchange

    // The best free rank, or the worst for a forbidden finish.
    void SetRank(GxPlayer& player, bool kinshiAgari);
    Rank getRankZenkai(const GxPlayer& player) const;
    bool IsSwappableRank(Rank rank) const;
    // How many cards the rank gives in the exchange.
    static int GetSwapNum(Rank rank);
    // A poor rank's automatic gift, strongest card first.
    CardList getCardsHinmin(const GxPlayer& hinmin, int num) const;

    // ---- What may be played

    // Removes the plays that may not follow the field.
    void filterMeld(MeldList& melds) const;
    bool CanFollow(const GxMeld& meld) const;
    // A pass on a field that holds a play, or one of the seat's plays that may follow.
    bool IsLegal(const GxPlayer& player, const GxMove& move) const;
    // Whether the seat may answer getCards with these.
    bool IsLegal(const GxPlayer& player, const CardList& cards, int num, GetCardsType type) const;

    static bool checkNumber(GxCard::Number numberLast, GxCard::Number numberNext, bool reverse);
    // Whether the play follows the last one's suits; they are added to suitsResult when it is given.
    bool checkShibariSuit(const GxMeld& meld, const GxMeld* meldLast, SuitList* suitsResult, bool shibariKazu) const;
    bool checkShibariNumber(const GxMeld& meld, const GxMeld* meldLast, bool reverse) const;
    static bool checkMeldShibari(const GxMeld& meld, const SuitList& suitList);
    static bool checkMeldKazuShibari(const GxMeld& meld, GxCard::Number numberLast, bool rankReverse);
    // Whether going out with the play is forbidden.
    bool checkKinshiAgari(const GxMeld& meld, bool kakumei, const GxMeld* meldLast) const;

    // ---- Special plays, under the rules and statuses in force

    bool checkSunaArashi(const GxMeld& meld) const;
    bool checkSpadeThree(const GxMeld& meld, const GxMeld* meldLast) const;
    bool check777(const GxMeld& meld) const;
    bool check666(const GxMeld& meld) const;
    bool check999(const GxMeld& meld) const;
    bool check999Gaeshi(const GxMeld& meld) const;
    bool checkKakumei(const GxMeld& meld) const;
    bool checkKakumeiGaeshi(const GxMeld& meld, const GxMeld* meldLast) const;
    bool check4Tome(const GxMeld& meld, const GxMeld* meldLast) const;
    bool checkDownNumber(const GxMeld* meldLast, const GxMeld& meld, bool reverse) const;
    bool check8giri(const GxMeld& meld) const;
    bool check7Watashi(const GxMeld& meld) const;
    bool check10Sute(const GxMeld& meld) const;
    bool check12Bomber(const GxMeld& meld) const;
    bool checkJback(const GxMeld& meld) const;
    // An 11-back that outlives one clearing of the field.
    bool checkJreturn(const GxMeld& meld) const;
    Reversal checkReverse(const GxMeld& meld) const;
    Skips checkSkip(const GxMeld& meld) const;
    bool check99Sya(const GxMeld& meld) const;
    bool check66(const GxMeld& meld) const;
    bool IsEmperor(const GxMeld& meld) const;
    // How many cards of the play count for the effect of that number.
    int GetNumEffect(const GxMeld& meld, GxCard::Number numberTarget) const;
    // How many turns the play skips.
    int GetSkipNum(const GxMeld& meld) const;

    // ---- State for the host to read. Only the lesson and the debug controls write to it.

    // In turn order. A seat lives as long as the table, also after it has left this list.
    std::vector<GxPlayer*> players;
    std::vector<Rank> ranks;  // those in use, first place first
    std::vector<Rank> ranksReverse;
    RankMap playersRank;
    RankMap playersRankZenkai;  // the previous round's
    int roundCount = 0;         // deals so far
    int actionId = 0;           // plays and passes answered in this game

    GxPlayer* playerCurrent = nullptr;
    GxPlayer* playerLastMeld = nullptr;
    GxPlayer* playerNext = nullptr;  // set during a turn
    std::vector<GxPlayer*> playersPass;

    CardList cardsAll;            // those dealt this round
    CardList cardsBlind;          // left undealt
    CardList cardsRemoveVisible;  // left play face up, oldest first
    CardList cardsRemoveHistory;  // left play in any way, newest group first

    MeldList field;
    EnumList<FieldStatus, fieldStatusCount> fieldStatus;
    bool preKakumei = false;  // isKakumei() before the last revolution
    int skipNum = 0;
    SuitList shibariSuit;
    std::array<int, GxCard::suitCount> shibariCount{};  // plays in a row that followed each suit
    int shibariCountNumber = 0;

    // The pending effects. Init: it has been announced. Kinshi: going out with the triggering play is forbidden.
    bool _7WatashiInit = false;
    int _7WatashiNum = 0;
    GxPlayer* _7WatashiPlayer = nullptr;
    bool _7WatashiKinshi = false;
    bool _10SuteInit = false;
    int _10SuteNum = 0;
    bool _10SuteKinshi = false;
    bool _12BomberInit = false;
    int _12BomberNum = 0;
    bool _12BomberKinshi = false;

    std::map<Rank, CardList> swapCards;  // the gifts collected in this exchange
    bool isOverHand = true;
    RandomRecycle random;
    std::vector<Phase> phaseStack;  // the back runs next
    GxEventListener* listener = nullptr;
    GxGameResumeManager resumeManager{*this};

private:
    // gx_game.cpp
    GxEventListener& Host() const;
    void Raise(EventId id) const { Host().onEvent(id); }
    void Push(Phase phase) { phaseStack.push_back(phase); }
    std::optional<CardList> getCards(GxPlayer& player, int num, GetCardsType type);
    void RemoveCards(std::span<const GxCard> cards, bool visible);
    void RemoveCardsVisible(CardSet cards);
    void ResetField();
    void clearField();
    void EndRound();

    // gx_game_seats.cpp
    GxPlayer* CreateSeat(int id);
    void SetRanks();
    void CreateSeats();
    void AdjustSeats();
    GxPlayer* ChooseLeavingSeat() const;
    void ChangeSeats();
    GxPlayer* FindWorstZenkai() const;
    void SetStartPlayer();

    // gx_game_deal.cpp
    void initRound();
    void LayCardsAside();
    void ShuffleCardsAll();
    void ShuffleCardsAllReality();
    void ShuffleOverHand();
    void ShuffleCardsSeparate(std::initializer_list<GxCard::Number> weakestOfParts);
    void Deal();
    void DealHandicap();
    bool CheckTenpen() const;
    void ProcessTenpen();

    // gx_game_swap.cpp
    void Swap(Phase phase);
    bool CollectGifts(Phase phase);
    std::optional<CardList> GetCardsSwap(GxPlayer& player, Rank rank);
    void ChangeHand(Rank rankFugo, Rank rankHinmin, Phase phase);

    // gx_game_turn.cpp
    void ProcessAction();
    void actionPass();
    void PlayMeld(const GxMeld& meld, bool doKakumei);
    void QueuePendingEffects(const GxMeld& meld, bool kinshiAgari);
    void EndTurn();

    // gx_game_legal_plays.cpp
    // What the field demands, worked out once for all the plays of a hand.
    struct ToBeat {
        const GxMeld& last;
        int size;
        GxCard::Number number;
        bool reverse;
    };
    ToBeat GetToBeat() const;
    bool CanFollow(const GxMeld& meld, const ToBeat& toBeat) const;

    // gx_game_special_plays.cpp
    bool IsSetOf(const GxMeld& meld, GxCard::Number number, int size) const;
    bool Triggers(const GxMeld& meld, GxCard::Number number) const;

    // gx_game_effects.cpp
    bool actionMeld(const GxMeld& meld, bool doKakumei);
    bool checkNagare333();
    void ApplyReverse(const GxMeld& meld);
    void ApplyKakumei(const GxMeld& meld);
    bool ApplyHatigiri(const GxMeld& meld);
    void ApplyJback(const GxMeld& meld);
    void ApplySkip(const GxMeld& meld);
    void ApplyShibari(const GxMeld& meld, const GxMeld* meldLast, bool reverse);
    bool UpdateShibariSuit(const GxMeld& meld, const GxMeld* meldLast, bool reverse);
    bool UpdateShibariNumber(const GxMeld& meld, const GxMeld* meldLast, bool reverse);

    // gx_game_pending_effects.cpp
    void AnnounceEffect(Phase phase, EventId id);
    std::optional<CardList> AskEffectCards(Phase phase, int num, GetCardsType type);
    void process7Watashi();
    void process10Sute();
    void process12Bomber();
    void Bomb(const CardList& named);
    void process7WatashiFinish(bool kinshiAgari);
    void PassTurnOnAfterFinish();

    // gx_game_finish.cpp
    void actionFinish(GxPlayer& player, bool kinshiAgari);
    void ApplyFirstPlaceRules(const GxPlayer& winner);
    void finishPlayer(GxPlayer& player, bool kinshiAgari);

    // gx_game_resume.cpp
    void Replay(ByteSpan resumeData);

    GxRuleNew rule_;
    std::deque<GxPlayer> seats_;
};

}  // namespace gorvex
