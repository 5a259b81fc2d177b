// The table's enumerations, also known as GxGame::Rank, GxGame::EventId and so on. Logs store their values.
#pragma once

#include <string>

namespace gorvex {

enum class GxRank { NONE = -1, GORVEX, FUGO, HEIMIN, HINMIN, DAIHINMIN };

enum class GxAction { THINKING, PASS, MELD };

enum class GxGetCardsType { SWAP, _7WATASHI, _10SUTE, _12BOMBER, SWAP_HINMIN };

enum class GxPhase {
    START_GAME,
    INIT_ROUND,
    START_SWAP,
    SWAP_DOUJI,
    SWAP_MORAU,
    SWAP_WATASU,
    START_ROUND,
    START_TURN,
    ACTION,
    CLEAR_FIELD,
    END_TURN,
    END_ROUND,
    END_GAME,
    _7WATASHI,
    _10SUTE,
    _12BOMBER,
    TENPEN,
};

enum class GxFieldStatus {
    KAKUMEI,
    JBACK,
    SHIBARI_SUIT,
    SHIBARI_NUMBER,
    KAKUMEI_GAESHI,  // a revolution was made on this field and may be countered
    _4TOME,          // an 8-cut waits for a 4-stop
    JRETURN,         // the 11-back outlives one clearing of the field
    REVERSE,         // of the seat order, not of strength
    _SKIP,
    _999_GAESHI,  // only three 6s may follow
    _666,         // card effects and revolutions are off
    ONLY_333,     // the field would clear, but a sandstorm may still be played
};
inline constexpr int fieldStatusCount = static_cast<int>(GxFieldStatus::ONLY_333) + 1;

enum class GxEventId {
    NONE,
    INIT_ROUND,
    START_ROUND,
    START_SWAP,
    START_TURN,
    MELD,
    PASS,
    SKIP,
    END_TURN,
    CLEAR_FIELD,
    END_ROUND,
    SPADE3,
    HATIGIRI,
    KAKUMEI,
    KAKUMEI_GAESHI,
    JBACK,
    SHIBARI_SUIT,
    SHIBARI_NUMBER,
    SHIBARI_GEKI,
    KINSHI_AGARI,
    MIYAKOOTI,
    _4TOME,
    JRETURN,
    SUNA_ARASHI,
    _7WATASHI,
    _9REVERSE,
    _12REVERSE,
    _10SUTE,
    GEKOKUJYOU,
    _5SKIP,
    _13SKIP,
    _99SYA,
    _999,
    _666,
    _777,
    DOWN_NUMBER,
    EMPEROR,
    TENPEN,
    _66,
    _12BOMBER,
    KAIDAN_KAKUMEI,
};

// A value's own name, such as "GORVEX"; its number when it has none.
std::string ToString(GxRank rank);
std::string ToString(GxAction action);
std::string ToString(GxGetCardsType type);
std::string ToString(GxPhase phase);
std::string ToString(GxFieldStatus status);
std::string ToString(GxEventId id);

}  // namespace gorvex
