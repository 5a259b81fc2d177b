// The resume log of a round, replayed into a table as after a restart. A log that no round could have written must
// raise the ordinary load failure; one that is taken must leave a table that holds every card once and plays to its
// end.
//
// Input: a byte that picks the log's version, then the log.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "engine/card_set.h"
#include "fuzz_input.h"
#include "selfplay/computer_table.h"

namespace gorvex::fuzz {
namespace {

// Far more than a round of five seats takes; a table that goes on beyond it hangs.
constexpr int stepLimit = 20000;

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "resumed table: %s\n", what);
    std::abort();
}

void CheckCards(const GxGame& game) {
    CardSet seen(game.cardsRemoveHistory);
    int count = static_cast<int>(game.cardsRemoveHistory.size());
    for (const GxPlayer* player : game.players) {
        seen |= player->handSet();
        count += player->HandCount();
    }
    const int deckSize = GxCard::naturalCount + game.rule().JkNum();
    Require(count == deckSize && static_cast<int>(seen.size()) == deckSize, "a card is lost or doubled");
}

}  // namespace
}  // namespace gorvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gorvex;
    constexpr std::array<std::string_view, 3> versions = {GxGameResumeManager::newestVersion, "4", "3"};
    fuzz::Input input(data, size);
    const std::string_view version = versions[input.Choice(versions.size())];

    ComputerTable table;
    try {
        if (!table.Resume(input.Rest(), version)) return 0;
    } catch (const std::exception&) {
        return 0;
    }
    fuzz::CheckCards(table.game);
    for (int steps = 0;; ++steps) {
        fuzz::Require(steps < fuzz::stepLimit, "the round does not end");
        const GxGame::Phase phase = table.game.process();
        if (phase != GxGame::Phase::START_GAME) fuzz::CheckCards(table.game);
        if (phase == GxGame::Phase::END_ROUND) break;
    }
    return 0;
}
