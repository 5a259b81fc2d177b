// A home folder with one of its files broken, in each way a disk or a copy can break it: the start reaches the title
// in good time, the back key answers there, the problem is logged once without the player's folders, and a file
// that could not be read comes out of a played round as it went in.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <map>

#include "kit/dialogs/save_notice.h"
#include "kit/global_data.h"
#include "kit/transition_scene.h"
#include "menus/title/title_control.h"
#include "support/device/broken_file.h"
#include "support/game/table_player.h"

namespace gorvex::test {
namespace {

namespace fs = std::filesystem;

constexpr double startLimit = 10;  // seconds on the stepped clock from the start to the title or a boot error

// A home after a first start and one round, left on the round's result so that the match's files are there too.
struct LivedHome {
    LivedHome() {
        GameDriver game({.home = folder.path() / "home"});
        game.frameSeconds = 0.1;
        game.BootToTitle();
        // The second start fetches the sets that the first one left for later.
        game.Restart();
        game.BootToTitle();
        GlobalData::instance().config.gacha = false;
        game.StartMatch();
        TablePlayer(game).PlayRound();
        game.Stop();
        clock = game.device.utcTicks;
    }

    // The game's own files; the back end stands for servers elsewhere, and the bundle cache is checked by its CRC.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path() / "home")) {
            const fs::path relative = entry.path().lexically_relative(folder.path() / "home");
            const std::string top = relative.begin()->string();
            if (entry.is_regular_file() && top != "server" && top != "cache" && top != "lock") {
                files.push_back(relative);
            }
        }
        std::ranges::sort(files);
        return files;
    }

    TempFolder folder;
    int64_t clock = 0;
};

const LivedHome& Lived() {
    static const LivedHome home;
    return home;
}

bool IsSettledOnTitle(GameDriver& game) {
    const auto title = game.FindComponent<TitleControl>();
    return title && title->initlized() && !TransitionScene::isRunning();
}

bool ShowsADialog(GameDriver& game) {
    for (const char* button : {"Window/Close", "Window/No", "Window/Yes", "01-ButtonAtode"}) {
        if (game.CanTap(button)) return true;
    }
    return false;
}

struct Outcome {
    bool isInTime = false;
    bool isBackAnswered = false;
    std::vector<std::string> errors;
};

// A fresh copy of the lived home with the breakage done to it.
class BrokenHome {
public:
    BrokenHome(const std::vector<fs::path>& files, Breakage breakage,
               const std::function<void(const fs::path&)>& prepare = nullptr) {
        fs::copy(Lived().folder.path() / "home", home(), fs::copy_options::recursive);
        if (prepare) prepare(home());
        for (const fs::path& file : files) {
            Break(home() / file, breakage);
            before_[file] = Fingerprint(home() / file);
        }
    }

    fs::path home() const { return folder_.path() / "home"; }

    Outcome Start(const std::function<void(GameDriver&)>& afterwards = {}) {
        Outcome outcome;
        GameDriver game({.home = home()});
        game.frameSeconds = 0.1;
        game.device.utcTicks = Lived().clock + 60 * TestDevice::ticksPerSecond;
        outcome.isInTime = game.TryRunUntil([&] { return IsSettledOnTitle(game) || ShowsADialog(game); }, startLimit);
        if (!outcome.isInTime) game.Shot("broken_home_stuck");
        if (outcome.isInTime) {
            game.BootToTitle();
            game.Back();
            game.Run(0.5);
            outcome.isBackAnswered = game.ShowsText("アプリを終了しますか？");
            game.Back();
            game.Run(0.5);
            if (afterwards) afterwards(game);
        }
        game.Stop();
        outcome.errors = game.TakeErrors();
        return outcome;
    }

    // The files whose kind, mode or bytes differ from what the breakage left.
    std::vector<std::string> Changed() const {
        std::vector<std::string> changed;
        for (const auto& [file, fingerprint] : before_) {
            if (Fingerprint(home() / file) != fingerprint) changed.push_back(file.string());
        }
        return changed;
    }

private:
    TempFolder folder_;
    std::map<fs::path, std::string> before_;
};

constexpr Breakage breakages[] = {Breakage::Folder, Breakage::Pipe,     Breakage::Unreadable,
                                  Breakage::Empty,  Breakage::CutShort, Breakage::Flipped};
constexpr char pendingWrites[] = "pending-writes";

// The lived home's files, and a list of writes that a crash left, which lands the collection as it stands.
std::vector<fs::path> EveryFile() {
    std::vector<fs::path> files = Lived().Files();
    files.emplace_back(pendingWrites);
    return files;
}

void PutPendingList(const fs::path& home) {
    std::ifstream in(home / "data/MxMfhrpwDMR2OJ3", std::ios::binary);
    PutPendingWrites(home, {{.kind = 'W',
                             .path = "data/MxMfhrpwDMR2OJ3",
                             .content = std::string(std::istreambuf_iterator<char>(in), {})}});
}

void ExpectNamesNoFolder(const std::vector<std::string>& errors, const std::string& why) {
    for (const std::string& error : errors) {
        EXPECT_THAT(error, testing::Not(testing::HasSubstr(fs::temp_directory_path().string()))) << why;
    }
}

TEST(BrokenHome, EachFileBrokenInEachWayStillLeadsToTheTitle) {
    const std::vector<fs::path> files = EveryFile();
    ASSERT_THAT(files, testing::Contains(fs::path("data") / ResumeStorage::LABEL)) << "the round left its resume file";
    for (const fs::path& file : files) {
        for (const Breakage breakage : breakages) {
            const std::string why = fmt::format("{} {}", file.string(), NameOf(breakage));
            BrokenHome broken({file}, breakage, file == pendingWrites ? PutPendingList : nullptr);
            Outcome outcome;
            {
                const ReadRightsDropped asAnyUser;
                // The match reads its file when it opens.
                outcome = broken.Start([&](GameDriver& game) {
                    if (file.filename() != ResumeStorage::LABEL) return;
                    game.StartMatch();
                    game.Run(3);
                });
            }
            EXPECT_TRUE(outcome.isInTime) << why;
            EXPECT_TRUE(outcome.isBackAnswered) << why;
            ExpectNamesNoFolder(outcome.errors, why);
            if (IsOutOfReach(breakage)) {
                EXPECT_THAT(outcome.errors, testing::ElementsAre(testing::HasSubstr("cannot read " + file.string())))
                    << why;
                EXPECT_THAT(broken.Changed(), testing::IsEmpty()) << why;
            } else {
                // Some files take any bytes, or make themselves anew; the others say once what was wrong.
                EXPECT_LE(outcome.errors.size(), 1U)
                    << why << ": " << fmt::format("{}", fmt::join(outcome.errors, " / "));
            }
        }
    }
}

TEST(BrokenHome, AnUnreadableDataFolderStillLeadsToTheTitle) {
    BrokenHome broken({"data"}, Breakage::Unreadable);
    Outcome outcome;
    {
        const ReadRightsDropped asAnyUser;
        outcome = broken.Start();
    }
    EXPECT_TRUE(outcome.isInTime);
    EXPECT_TRUE(outcome.isBackAnswered);
    ExpectNamesNoFolder(outcome.errors, "data");
    EXPECT_THAT(broken.Changed(), testing::IsEmpty());
    fs::permissions(broken.home() / "data", fs::perms::owner_all);
    for (const fs::path& file : Lived().Files()) {
        if (*file.begin() != "data") continue;
        EXPECT_EQ(Fingerprint(broken.home() / file), Fingerprint(Lived().folder.path() / "home" / file)) << file;
        // Each file that the start wanted says once that it could not be read.
        EXPECT_LE(std::ranges::count_if(outcome.errors,
                                        [&](const std::string& error) {
                                            return error.starts_with("cannot read " + file.string() + ",");
                                        }),
                  1)
            << file;
    }
    EXPECT_THAT(outcome.errors, testing::Each(testing::StartsWith("cannot read data/")));
}

TEST(BrokenHome, FilesOutOfReachOutlastAPlayedRound) {
    for (const Breakage breakage : {Breakage::Folder, Breakage::Pipe, Breakage::Unreadable}) {
        const std::string why(NameOf(breakage));
        const std::vector<fs::path> files = Lived().Files();
        BrokenHome broken(files, breakage);
        Outcome outcome;
        {
            const ReadRightsDropped asAnyUser;
            outcome = broken.Start([](GameDriver& game) {
                GlobalData::instance().config.gacha = false;
                // The first save that passes a file by says once that saving has stopped: after the question about
                // the lesson and the change of screen, on the table.
                game.Tap("Menu/Start");
                game.TapWhenReady("Window/No");
                game.RunUntil([&] { return game.world().screenName() != "Title" && !TransitionScene::isRunning(); });
                const std::string notice = SaveNotice::MessageOf(Files::Trouble::Unwritable);
                EXPECT_TRUE(game.TryRunUntil([&] { return game.ShowsText(notice); }, 3));
                game.TapWhenReady("Window/Close");
                game.Shot("broken_home_table");
                TablePlayer(game).PlayRound();
                game.Tap("RoundResult/Title");
                game.TapWhenReady("Yes");
                EXPECT_THAT(game.BootToTitle(), testing::Not(testing::Contains(notice)));
            });
        }
        EXPECT_TRUE(outcome.isInTime) << why;
        EXPECT_THAT(broken.Changed(), testing::IsEmpty()) << why;
        ExpectNamesNoFolder(outcome.errors, why);
        for (const fs::path& file : files) {
            EXPECT_EQ(std::ranges::count_if(outcome.errors,
                                            [&](const std::string& error) {
                                                return error.starts_with("cannot read " + file.string() + ",");
                                            }),
                      1)
                << why << " " << file;
        }
        EXPECT_EQ(outcome.errors.size(), files.size())
            << why << ": " << fmt::format("{}", fmt::join(outcome.errors, " / "));
    }
}

}  // namespace
}  // namespace gorvex::test
