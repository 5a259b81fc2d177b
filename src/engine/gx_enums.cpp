/*
 * Turns enumeration values into their names. Each overload hands NameOf a list that is looked up
 * by position, so a list has to follow the order of its enumeration without gaps; a value beyond
 * the list comes out as its number instead of failing.
 */
#include "engine/gx_enums.h"

#include <initializer_list>

namespace gorvex {
namespace {

template <class Enum>
std::string NameOf(Enum value, std::initializer_list<const char*> names, Enum first = {}) {
    // The value of the first name is taken off to get the index. The subtraction is unsigned, so a
    // value below it wraps to a huge index and fails the size test, while a negative start still
    // counts 0, 1, 2.
    const size_t index = static_cast<size_t>(value) - static_cast<size_t>(first);
    return index < names.size() ? names.begin()[index] : std::to_string(static_cast<int>(value));
}

}  // namespace

std::string ToString(GxRank rank) {
    return NameOf(rank, {"NONE", "GORVEX", "FUGO", "HEIMIN", "HINMIN", "DAIHINMIN"}, GxRank::NONE);
}

std::string ToString(GxAction action) {
    return NameOf(action, {"THINKING", "PASS", "MELD"});
}

std::string ToString(GxGetCardsType type) {
    return NameOf(type, {"SWAP", "_7WATASHI", "_10SUTE", "_12BOMBER", "SWAP_HINMIN"});
}

// No start is passed, so the list begins at value zero and a phase of value 3 prints SWAP_DOUJI.
std::string ToString(GxPhase phase) {
    return NameOf(phase, {"START_GAME", "INIT_ROUND", "START_SWAP", "SWAP_DOUJI", "SWAP_MORAU", "SWAP_WATASU",
                          "START_ROUND", "START_TURN", "ACTION", "CLEAR_FIELD", "END_TURN", "END_ROUND", "END_GAME",
                          "_7WATASHI", "_10SUTE", "_12BOMBER", "TENPEN"});
}

std::string ToString(GxFieldStatus status) {
    return NameOf(status, {"KAKUMEI", "JBACK", "SHIBARI_SUIT", "SHIBARI_NUMBER", "KAKUMEI_GAESHI", "_4TOME", "JRETURN",
                           "REVERSE", "_SKIP", "_999_GAESHI", "_666", "ONLY_333"});
}

// The 41 names cover the indexes 0 to 40; a value of 41 would come out as "41".
std::string ToString(GxEventId id) {
    return NameOf(id, {"NONE",          "INIT_ROUND",   "START_ROUND",    "START_SWAP",   "START_TURN",
                       "MELD",          "PASS",         "SKIP",           "END_TURN",     "CLEAR_FIELD",
                       "END_ROUND",     "SPADE3",       "HATIGIRI",       "KAKUMEI",      "KAKUMEI_GAESHI",
                       "JBACK",         "SHIBARI_SUIT", "SHIBARI_NUMBER", "SHIBARI_GEKI", "KINSHI_AGARI",
                       "MIYAKOOTI",     "_4TOME",       "JRETURN",        "SUNA_ARASHI",  "_7WATASHI",
                       "_9REVERSE",     "_12REVERSE",   "_10SUTE",        "GEKOKUJYOU",   "_5SKIP",
                       "_13SKIP",       "_99SYA",       "_999",           "_666",         "_777",
                       "DOWN_NUMBER",   "EMPEROR",      "TENPEN",         "_66",          "_12BOMBER",
                       "KAIDAN_KAKUMEI"});
}

}  // namespace gorvex
