// A disk that fills up, a home that turns read-only and a file in the way of a folder: the player is told once why
// saving has stopped, plays on, and finds everything saved before that moment at the next start.
#include <gmock/gmock.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <optional>

#include "kit/dialogs/save_notice.h"
#include "kit/global_data.h"
#include "kit/transition_scene.h"
#include "platform/core/files.h"
#include "progress/game_progress.h"
#include "progress/life.h"
#include "support/device/broken_file.h"
#include "support/device/failing_disk.h"
#include "support/game/table_player.h"

namespace gorvex::test {
namespace {

namespace fs = std::filesystem;

std::map<fs::path, std::string> DataFiles(const fs::path& home) {
    std::map<fs::path, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home / "data")) {
        if (entry.is_regular_file()) files[entry.path().lexically_relative(home)] = Fingerprint(entry.path());
    }
    return files;
}

int NoticesShown(GameDriver& game, const std::string& message) {
    int shown = 0;
    while (game.TryRunUntil([&] { return game.ShowsText(message) && game.CanTap("Window/Close"); }, 3)) {
        ++shown;
        game.Tap("Window/Close");
        game.Run(0.5);
    }
    return shown;
}

TEST(SavingStops, APlayerIsToldOnceAndKeepsWhatWasSavedBefore) {
    struct Case {
        const char* name;
        int code;
        Files::Trouble trouble;
    };
    for (const Case& row :
         {Case{"full", ENOSPC, Files::Trouble::DiskFull}, Case{"read_only", EROFS, Files::Trouble::ReadOnly}}) {
        TempFolder folder;
        const fs::path home = folder.path() / "home";
        GameDriver game({.home = home});
        game.BootToTitle();
        const std::map<fs::path, std::string> saved = DataFiles(home);

        // From here on, every save fails: the start of a match, the heart that it takes, the round, the way back.
        std::optional<FailingDisk> failing(std::in_place, home, row.code);
        GlobalData::instance().config.gacha = false;
        game.Tap("Menu/Start");
        const std::string message = SaveNotice::MessageOf(row.trouble);
        // The notice does not lie over the question about the lesson: it waits, and comes up on the table.
        game.TapWhenReady("Window/No");
        EXPECT_FALSE(game.ShowsText(message)) << row.name;
        game.RunUntil([&] { return game.world().screenName() != "Title" && !TransitionScene::isRunning(); });
        ASSERT_TRUE(game.TryRunUntil([&] { return game.ShowsText(message); }, 5)) << row.name;
        game.Shot(std::string("saving_stops_") + row.name);
        EXPECT_EQ(NoticesShown(game, message), 1) << row.name;
        TablePlayer(game).PlayRound();
        game.Tap("RoundResult/Title");
        game.TapWhenReady("Yes");
        EXPECT_THAT(game.BootToTitle(), testing::Not(testing::Contains(message))) << row.name << ": told once";
        game.Stop();
        const std::vector<std::string> errors = game.TakeErrors();
        EXPECT_THAT(errors, testing::Not(testing::IsEmpty())) << row.name;
        EXPECT_THAT(errors, testing::Each(testing::HasSubstr("cannot "))) << row.name;

        failing.reset();
        EXPECT_EQ(DataFiles(home), saved) << row.name;
        game.Restart();
        game.BootToTitle();
        EXPECT_THAT(game.TakeErrors(), testing::IsEmpty()) << row.name;
    }
}

// Room that comes back in the middle of a round: the heart and the mark of the round under way, which the full disk
// kept back, land before the round's next save, so that a crash then still finds the round paid for and in play.
TEST(SavingStops, OnceThereIsRoomAgainACrashStillFindsTheRoundInPlay) {
    TempFolder folder;
    const fs::path home = folder.path() / "home";
    GameDriver game({.home = home});
    game.BootToTitle();
    const int hearts = Life::instance().num();
    {
        const FailingDisk full(home, ENOSPC);
        GlobalData::instance().config.gacha = false;
        game.StartMatch();
        EXPECT_THAT(game.TakeErrors(), testing::Each(testing::HasSubstr("No space left")));
    }

    TablePlayer player(game);
    // The game saves the round at each of the player's turns.
    ASSERT_EQ(player.WaitForQuestion(), TablePlayer::Question::Turn);
    player.Answer();
    ASSERT_NE(player.WaitForQuestion(), TablePlayer::Question::None);
    game.Kill();
    game.BootToTitle();
    EXPECT_TRUE(GameProgress::isInRound());
    EXPECT_EQ(Life::instance().num(), hearts - 1);
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
}

// Where a file stands in place of the preference folder, the preferences cannot be kept, and all the rest is.
TEST(SavingStops, AFileInPlaceOfThePreferenceFolderStopsNothingElse) {
    TempFolder folder;
    const fs::path home = folder.path() / "home";
    fs::create_directories(home / "data");
    std::ofstream(home / "data" / "preferences") << "in the way";
    const std::string blocker = Fingerprint(home / "data" / "preferences");
    GameDriver game({.home = home});
    const std::vector<std::string> messages = game.BootToTitle();
    const std::string notice = SaveNotice::MessageOf(Files::Trouble::Unwritable);
    EXPECT_EQ(std::ranges::count(messages, notice) + NoticesShown(game, notice), 1);

    GlobalData::instance().config.gacha = false;
    game.StartMatch();
    TablePlayer(game).PlayRound();
    game.Tap("RoundResult/Title");
    game.TapWhenReady("Yes");
    EXPECT_THAT(game.BootToTitle(), testing::Not(testing::Contains(notice)));
    game.Stop();
    EXPECT_THAT(game.TakeErrors(),
                testing::ElementsAre(testing::StartsWith("cannot read data/preferences/preferences.json,")));
    EXPECT_FALSE(fs::exists(home / "pending-writes"));
    EXPECT_TRUE(fs::exists(home / "data" / "KYvjUEhZLz230Zv3")) << "the hearts are saved";
    EXPECT_EQ(Fingerprint(home / "data" / "preferences"), blocker);
}

}  // namespace
}  // namespace gorvex::test
