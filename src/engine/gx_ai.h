// The computer player of one seat. It draws no random numbers: an answer depends only on the table, the seat and the
// style. A fault inside a decision is logged and answered with something simple and legal, so that the round goes on;
// debug builds raise it instead.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/gx_ai_trace.h"
#include "engine/gx_event_listener.h"

namespace gorvex {

class GxGame;
class GxPlayer;

class GxAI {
public:
    // Style flags; any combination is a style.
    enum class Type : int32_t {
        None = 0,
        Yowai = 1,         // plays its weakest legal play
        NotKakumei = 2,    // never chooses a revolution
        NoCounting = 4,    // ignores the other seats' hands when it judges strength
        NoTumi = 8,        // does not look for a winning line
        StrongFirst = 16,  // does not hold strong plays back
    };

    // Reads the table's rule set, so call it after GxGame::init.
    void Reset(const GxGame& gorvex, const GxPlayer& player, Type type);
    void Dispose();
    // Null while unbound.
    const GxPlayer* player() const { return player_; }

    // A pass or one of the seat's own plays; never THINKING.
    GxMove getAction();
    // Cards of the hand, sorted by id.
    CardList getCards(int swapNum, GxGetCardsType type);

private:
    using Number = GxCard::Number;
    using Numbers = InlineList<Number, 3>;

    // One play of the hand, with what this decision knows of it.
    struct MeldFlag {
        GxMeld meld;
        int preference = 0;  // in the present order; higher is played sooner
        bool kakumei = false;
        bool kinshi = false;  // going out with it is forbidden
        bool strong = false;
        bool strongAfterKakumei = false;
        bool jk = false;
    };
    // Always in the order of the seat's plays, unless it is a line or a decomposition.
    using Plays = std::vector<const MeldFlag*>;

    // What this decision knows of the hand's cards, as one set a flag.
    struct CardFlags {
        CardSet kinshi;  // going out with the card alone is forbidden
        CardSet kinshiAfterKakumei;
        CardSet strong;
        CardSet strongAfterKakumei;
        std::array<uint8_t, GxCard::cardCount> maxNumByMeld{};  // real cards of the card's largest play
    };

    struct EffectPlay {
        const MeldFlag* play = nullptr;
        int count = 0;
    };

    // gx_ai.cpp: the frame of a decision
    bool Has(Type flag) const { return (static_cast<int32_t>(type_) & static_cast<int32_t>(flag)) != 0; }
    void SetSuteWatashiNumbers();
    void BeginDecision();
    void CheckAction(const GxMove& move) const;
    void CheckCards(int swapNum, GxGetCardsType type) const;
    void TracePlays(std::string_view step, const Plays& plays);

    // gx_ai_flags.cpp: what is known of the plays and cards
    void CreateFlags();
    void CreatePreferences();
    void CreateHandsEnemy();
    void CreateMeldsKinshi();
    void CreateMeldsKakumei();
    void CreateMeldsStrong();
    bool CheckStrong(const GxMeld& meld, bool kakumei) const;
    void CreateCardFlags();
    static Number StrongestNumber(bool kakumei) { return kakumei ? Number::_03 : Number::_02; }

    // gx_ai_order.cpp: which play is preferred
    int PreferenceOf(const GxMeld& meld, bool reverse) const;
    const MeldFlag* GetMeldBetter(const Plays& plays, bool flip = false) const;
    void AddMeldsBetter(Plays& plays);
    void SelectPlays(Plays& plays, bool MeldFlag::* flag, CardSet without = {}) const;
    int GetMeldEffectNum(const GxMeld& meld, const Numbers& numbers) const;
    EffectPlay GetMeldEffectMax(const Plays& plays, const Numbers& numbers) const;

    // gx_ai_play.cpp: choosing a play
    GxMove GetActionSub();
    GxMove GetActionSubPlanB() const;
    GxMove NarrowCandidates();
    std::optional<GxMove> CheckMeldsResult(std::string_view step);
    void FilterMeldsFixKinshi();
    void FilterMeldsFixKinshiSub(bool isAfterKakumei);
    void FilterMeldsKinshiSuteWatashi(Number number, bool isEffectForbidden);
    void RemoveMeldsNotBetter();
    void RemoveMeldsIfShibari();

    // gx_ai_plans.cpp: plays that are answered outright; each is null when there is none
    const MeldFlag* GetMeldFinish();
    const MeldFlag* GetMeldYowai() const;
    const MeldFlag* GetMeldTumi();
    void CreateMeldsBetterStrong();
    CardSet CardsOfLine() const;
    const MeldFlag* GetMeldKakumei();
    bool CheckKakumei(const GxMeld& meld) const;

    // gx_ai_cards.cpp: choosing cards
    void GetCardsSub(int swapNum, GxGetCardsType type);
    void GetCardsSubPlanB(int swapNum, GxGetCardsType type);
    void AllHand(GxGetCardsType type);
    void SortCardsDesc();
    void GiveStrongest(int swapNum);
    void KeepValuableCards(int swapNum, GxGetCardsType type);
    void RemoveCardFixKinshiAgari(int swapNum, bool is12bomber);
    std::optional<GxCard> GetCardOfPriority(const CardList& cards, bool is12bomber);
    CardSet CardsOfLargestGroup(CardSet cards) const;
    bool CheckCardsKinshiAgari(GxGetCardsType type);
    bool CheckCardsNumManual(GxGetCardsType type) const;

    const GxGame* gorvex_ = nullptr;
    const GxPlayer* player_ = nullptr;
    Type type_ = Type::None;
    Numbers suteWatashiNumbers_;                // whose effect sheds further cards
    Numbers suteWatashiNotKinshiAgariNumbers_;  // those whose effect may also end the hand

    // The state of one decision. The lists are members only to keep their memory.
    std::vector<MeldFlag> meldFlags_;
    CardFlags cardFlags_;
    Plays meldsResult_;  // the candidates
    Plays meldsBetter_;  // the winning line, or the hand's decomposition
    Plays meldsWork_;
    CardList cardsResult_;
    const MeldFlag* planB_ = nullptr;
    bool hasJkEnemy_ = false;
    int maxTefudaNumEnemy_ = 0;
    int aliveNumEnemy_ = 0;
    GxAITrace sbDebug_;
};

constexpr GxAI::Type operator|(GxAI::Type a, GxAI::Type b) {
    return static_cast<GxAI::Type>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}  // namespace gorvex
