// A debug build of the game on which a test sets up a table of its own.
#pragma once

#include <gmock/gmock.h>

#include "kit/global_data.h"
#include "match/match_layout.h"
#include "storage/bug_reporter.h"
#include "support/game/table_player.h"

namespace gorvex::test {

using Question = TablePlayer::Question;

inline CardSet Cards(std::string_view names) {
    return GxCard::GetCards(names);
}

// Nothing answers there, so popups show their shipped pictures instead of being downloaded again for every test.
inline constexpr char noServer[] = "http://127.0.0.1:1";
inline const DeviceOptions offline{.serverUrl = noServer, .debugBuild = true};

struct Match {
    using SetUp = std::function<void(GameControlDebug&)>;

    explicit Match(DeviceOptions options = offline) : game(std::move(options)) {
        game.frameSeconds = 0.1;
        config().gacha = false;
        config().Save();
    }

    static GxRuleNew& rule() { return GlobalData::instance().rule; }
    static GlobalData::Config& config() { return GlobalData::instance().config; }
    static const std::string& errorLog() { return BugReporter::instance().logBuffer(); }
    GameControl& control() const { return player.control(); }
    const GxGame& engine() const { return control().game(); }
    const Table& table() const { return control().table; }
    GameControlDebug& debug() const { return *control().Get<GameControlDebug>(); }

    // Opens the table of the settings, with the developer's switches set before it starts.
    void Open(const SetUp& setUp = {}) {
        game.Show([setUp](Node& root) {
            (config().layoutDUO ? GameDuoLayout : GamePrimeLayout)(root);
            if (setUp) setUp(*root.Get<GameControlDebug>());
        });
    }

    // The human's hand is first; whoever holds D03 leads. With a rank, the round is a second one.
    Question Deal(const std::vector<std::string>& hands, GxRank rankBefore = GxRank::NONE) {
        rule().playerNum = static_cast<int>(hands.size());
        Open([=](GameControlDebug& debug) {
            debug.deal = true;
            debug.dealCards = hands;
            debug.start2R = rankBefore != GxRank::NONE;
            debug.userRankZenkai = rankBefore;
        });
        return player.WaitForQuestion();
    }

    Question Play(std::string_view cards) {
        player.Choose(Cards(cards));
        game.Tap("Turn/Dasu");
        return player.WaitForQuestion();
    }

    CardSet Bright() const {
        CardSet bright;
        for (const auto& card : player.input().cardInputs()) {
            if (!card->sprite().dark()) bright |= card->card();
        }
        return bright;
    }

    // The names of the table's buttons that are shown.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> names;
        for (const auto& button : table().uiRoot->GetAllInChildren<ButtonInGame>()) {
            if (button->activeInHierarchy()) names.push_back(button->node().name);
        }
        return names;
    }

    GameDriver game;
    TablePlayer player{game};
};

}  // namespace gorvex::test
