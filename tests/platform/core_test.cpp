/*
 * Exercises the file layer against real temporary folders, then the preferences and the small
 * parsers and encoders beside it. Most file tests take one path: a TestDevice supplies a home
 * folder, a fault or a list named pending-writes is planted there, changes go through Files, and
 * the result is read back by means that bypass Files. Restart() stands for the next run, the
 * moment when a leftover list is landed or refused and stale drafts go. Failures surface in three
 * ways, as exceptions, as logged errors from TakeErrors() and as causes from TakeNewTroubles(),
 * and the tests pin down which of them a fault may use.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/core/base64.h"
#include "platform/core/date_time.h"
#include "platform/core/files.h"
#include "platform/core/home_folder.h"
#include "platform/core/pending_list.h"
#include "platform/core/preferences.h"
#include "platform/core/save_names.h"
#include "platform/core/text.h"
#include "support/device/broken_file.h"
#include "support/device/failing_disk.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

namespace fs = std::filesystem;

// Files that the game saves, by their names in the data folder and the home.
constexpr char hearts[] = "KYvjUEhZLz230Zv3";
constexpr char heartCase[] = "b4kODi9w66Tdsh7d";
constexpr char adverts[] = "Zc604vCYd5";
// Lies directly in the home and not in its data folder, so a group of writes that includes it
// spans both places.
constexpr char books[] = "store.json";

TEST(Files, AreReplacedWholeAndPrivately) {
    const TempFolder folder;
    const fs::path path = folder.path() / "new" / "file";
    Files::WriteText(path, "old");
    // An open stream follows the file and not its name. Opened before the second write, it still
    // reads "old" if the new text came in as a separate file that took over the name, and would
    // not if the old one had been overwritten.
    std::ifstream earlier(path);
    Files::WriteText(path, "newer");

    std::string word;
    earlier >> word;
    EXPECT_EQ(word, "old") << "the old file must not be written into";
    EXPECT_EQ(Files::ReadText(path), "newer");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The listing holds the file alone, so the replacement left no draft beside it.
    EXPECT_THAT(Files::List(path.parent_path()), testing::ElementsAre(path));

    // The limit is one below the five bytes of "newer". The next line reads a device that never
    // ends, which a read without a bound of its own would not return from.
    EXPECT_ANY_THROW(Files::Read(path, 4));
    EXPECT_ANY_THROW(Files::Read("/dev/zero"));
    Files::WriteText(path.parent_path(), "a folder stands here");
    EXPECT_TRUE(fs::is_directory(path.parent_path())) << "what cannot be read is not replaced";
    // The folder "new" is still there, yet the listing is empty: List gives files and leaves
    // folders out.
    EXPECT_THAT(Files::List(folder.path()), testing::IsEmpty());
}

// Reads the disk directly, because Files::ReadText also answers with changes that have not landed
// yet. A file that cannot be opened gives "(none)", so a missing file and an unreadable one look
// alike here, while an empty file gives an empty string.
std::string OnDisk(const fs::path& path) {
    std::ifstream in(path);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(none)";
}

// Together gathers the changes of its action and lands them when the outermost call ends. Inside
// the action Files answers as if they had landed, while the disk keeps its old state.
TEST(Files, LandTogetherOrNotAtAll) {
    TestDevice device;
    const fs::path home = device.options.home;
    const fs::path a = home / "data" / hearts;
    const fs::path b = home / books;
    Files::WriteText(a, "old a");
    Files::WriteText(b, "old b");

    Files::Together([&] {
        Files::WriteText(a, "new a");
        Files::Delete(b);
        EXPECT_EQ(Files::ReadText(a), "new a") << "the action reads its own writes";
        EXPECT_FALSE(Files::Exists(b));
        EXPECT_THAT(Files::List(home), testing::Not(testing::Contains(b)));
        EXPECT_EQ(OnDisk(a), "old a") << "nothing lands before the end";
        // The outer action has already deleted b, so this write also shows that the last change to
        // a path is the one that lands.
        Files::Together([&] { Files::WriteText(b, "inner b"); });
        EXPECT_EQ(OnDisk(b), "old b") << "the outermost call decides";
    });
    EXPECT_EQ(OnDisk(a), "new a");
    EXPECT_EQ(OnDisk(b), "inner b");

    // An exception does not roll the group back: what was written before the throw still lands,
    // and the exception then reaches the caller.
    EXPECT_THROW(Files::Together([&] {
                     Files::WriteText(a, "before the fault");
                     throw std::runtime_error("fault");
                 }),
                 std::runtime_error);
    EXPECT_EQ(OnDisk(a), "before the fault");

    // Where the list of writes cannot go, none of them lands.
    fs::create_directory(home / "pending-writes");
    EXPECT_ANY_THROW(Files::Together([&] {
        Files::WriteText(a, "lost a");
        Files::WriteText(b, "lost b");
    }));
    EXPECT_EQ(OnDisk(a), "before the fault");
    EXPECT_EQ(OnDisk(b), "inner b");
}

// The list is the point of no return. Before it is in place nothing of the group lands; after that
// the group is owed, so a landing that fails midway is finished by the next start or the next
// write, and the list goes away last.
TEST(Files, WritesThatACrashCutShortLandBeforeAnyOther) {
    struct Case {
        const char* why;
        std::function<void(TestDevice&)> goOn;
    };
    const Case cases[] = {
        {.why = "at the next start", .goOn = [](TestDevice& device) { device.Restart(); }},
        {.why = "at the next write",
         .goOn = [](TestDevice& device) { Files::WriteText(device.options.home / "z", ""); }},
    };
    // Both rows have to finish the old group first. The write of "z" serves as a trigger, and its
    // content does not matter.
    for (const Case& row : cases) {
        TestDevice device;
        const fs::path home = device.options.home;
        // A folder that cannot be written stops the landing after the list of writes is in place.
        fs::permissions(home / "data", fs::perms::owner_read | fs::perms::owner_exec);
        {
            // Permission bits do not stop a privileged user, so the attempt runs inside this
            // guard. Without it the landing could succeed when the tests run as root.
            const ReadRightsDropped asAnyUser;
            EXPECT_ANY_THROW(Files::Together([&] {
                Files::WriteText(home / "data" / hearts, "new d");
                Files::WriteText(home / "data" / "preferences" / "preferences.json", "new e");
            })) << row.why;
        }
        EXPECT_EQ(OnDisk(home / "data" / hearts), "(none)") << row.why;
        // Two files were due to land, yet the cause is given a single time.
        EXPECT_THAT(Files::TakeNewTroubles(), testing::ElementsAre(Files::Trouble::Unwritable)) << row.why;

        fs::permissions(home / "data", fs::perms::owner_all);
        row.goOn(device);
        EXPECT_EQ(OnDisk(home / "data" / hearts), "new d") << row.why;
        EXPECT_EQ(OnDisk(home / "data" / "preferences" / "preferences.json"), "new e") << row.why;
        EXPECT_FALSE(fs::exists(home / "pending-writes")) << row.why;
    }
}

// A disk too full for even the list of writes: they wait for room, and nothing that comes after them gets ahead.
TEST(Files, WritesThatFoundNoRoomLandBeforeAnyOther) {
    struct Case {
        const char* why;
        std::function<void(TestDevice&)> goOn;
        const char* d;  // what each file holds afterwards
        const char* e;
    };
    const Case cases[] = {
        {.why = "at the next write",
         .goOn = [](TestDevice& device) { Files::WriteText(device.options.home / "z", ""); },
         .d = "new d",
         .e = "new e"},
        {.why = "with the next Together",
         .goOn =
             [](TestDevice& device) {
                 // The waiting group holds "new d" and "new e", and this one is queued behind it.
                 // Landing in order gives d "new d" and then "newer d", while e keeps "new e" from
                 // the first group.
                 Files::Together([&] { Files::WriteText(device.options.home / "data" / hearts, "newer d"); });
             },
         .d = "newer d",
         .e = "new e"},
        // As a crash would: every file is as it was.
        {.why = "not in another run",
         .goOn = [](TestDevice& device) { device.Restart(); },
         .d = "(none)",
         .e = "old e"},
    };
    for (const Case& row : cases) {
        TestDevice device;
        const fs::path home = device.options.home;
        const fs::path d = home / "data" / hearts;
        const fs::path e = home / "data" / heartCase;
        // Just e exists beforehand, so the rows tell apart a file that was never made, "(none)",
        // and one that kept its earlier text, "old e".
        Files::WriteText(e, "old e");
        {
            // The fault covers the whole home, so not even the list can be written. The group then
            // lives in memory alone, which is why the row that restarts the device loses it.
            const FailingDisk full(home, ENOSPC);
            EXPECT_ANY_THROW(Files::Together([&] {
                Files::WriteText(d, "new d");
                Files::WriteText(e, "new e");
            })) << row.why;
            // This write throws, unlike the later saves in AFullDiskIsToldOfOnce, which wait in
            // silence. The check of "z" below makes sure that it did not get ahead of the group.
            EXPECT_ANY_THROW(Files::WriteText(home / "z", "")) << row.why;
        }
        EXPECT_EQ(OnDisk(d), "(none)") << row.why;
        EXPECT_EQ(OnDisk(home / "z"), "(none)") << row.why;

        row.goOn(device);
        EXPECT_EQ(OnDisk(d), row.d) << row.why;
        EXPECT_EQ(OnDisk(e), row.e) << row.why;
        EXPECT_FALSE(fs::exists(home / "pending-writes")) << row.why;
        EXPECT_THAT(device.TakeErrors(), testing::IsEmpty()) << row.why;
    }
}

// Only what a write of the game could have left goes: a draft of one of its files, with the ending that it gives.
// The rest is the player's, above all in a data folder that links to a folder of the player's own.
TEST(Files, AStartRemovesTheDraftsOfWritesThatNeverEndedAndNothingElse) {
    struct Case {
        std::string name;  // from the data folder
        bool isRemoved;
    };
    // A draft is the whole name of a file that the game saves, then ".draft-" and exactly six
    // letters or digits. "a1B2c3" fits, "a1B2c-" has a wrong character and "a1B2c3d" is one too
    // long. "plan.draft-202501" has a fitting ending, but "plan" is no name of the game's, so it
    // stays.
    const Case cases[] = {
        {.name = std::string(hearts) + ".draft-a1B2c3", .isRemoved = true},
        {.name = "preferences/preferences.json.draft-XyZ987", .isRemoved = true},
        {.name = "bugReport.draft-000000", .isRemoved = true},
        {.name = "pending-writes.draft-a1B2c3", .isRemoved = false},
        {.name = "record.json", .isRemoved = false},
        {.name = "thesis.draft-v2.tex", .isRemoved = false},
        {.name = "chapter.draft-final2", .isRemoved = false},
        {.name = "plan.draft-202501", .isRemoved = false},
        {.name = "record.json.draft-a1B2c3", .isRemoved = false},
        {.name = std::string(hearts) + ".draft-a1B2c-", .isRemoved = false},
        {.name = std::string(hearts) + ".draft-a1B2c3d", .isRemoved = false},
        {.name = "preferences/notes.draft-a1B2c3", .isRemoved = false},
    };
    // The second pass replaces the data folder with a link, since the same rules must hold when
    // the folder behind it is not the game's own.
    for (const bool isLinked : {false, true}) {
        const TempFolder elsewhere;
        TestDevice device;
        const fs::path data = Device::current().dataPath();
        if (isLinked) {
            fs::remove_all(data);
            fs::create_directory_symlink(elsewhere.path(), data);
        }
        fs::create_directories(data / "preferences");
        for (const Case& row : cases) std::ofstream(data / row.name) << "mine";
        // The place decides as well as the name: the list belongs in the home, so its draft goes
        // from here, while the row with such a draft inside the data folder stays.
        const fs::path listDraft = device.options.home / "pending-writes.draft-Zz09Aa";
        std::ofstream(listDraft) << "a list cut short";
        device.Restart();
        for (const Case& row : cases) {
            EXPECT_EQ(fs::exists(data / row.name), !row.isRemoved) << row.name << (isLinked ? " through a link" : "");
        }
        EXPECT_FALSE(fs::exists(listDraft)) << "the draft of a list of writes is the game's";
    }
}

TEST(Files, APendingListThatNamesWhatTheGameNeverWritesIsRefusedWhole) {
    // 'W' stands for a write and 'D' for a deletion. The paths climb out of the home, start at the
    // root, pass through a link, name files or folders that no list may hold, or spell a valid
    // name in another way, such as "data//". The length of 30 keeps what follows the NUL: 11
    // characters of "data/record", the NUL and 18 more. Without it the string would end at
    // "data/record" and repeat a later row.
    const std::pair<char, std::string> strays[] = {
        {'W', "data/../../outside/new"},
        {'D', "data/../../outside/mine"},
        {'W', "../outside/new"},
        {'W', "/outside/new"},
        {'D', "data/./../../outside/mine"},
        {'W', "link/new"},
        {'D', "link/mine"},
        {'W', "server/gorvex.sqlite"},
        {'W', "cache/bundles/0123456789abcdef.0.0123456789abcdef.zip"},
        {'W', "lock"},
        {'W', "pending-writes"},
        {'W', "data/record.draft-a1B2c3"},
        {'W', "data/preferences/deeper/file"},
        {'W', "data/preferences/other.json"},
        {'W', "data/.hidden"},
        {'W', std::string("data/record\0/../../outside/new", 30)},
        {'W', "data/record;rm"},
        {'W', "data/record"},
        {'W', "data/authorized_keys"},
        {'W', "books.json"},
        {'W', "server/operator.json"},
        {'W', std::string("data/") + hearts + ".draft-a1B2c3"},
        {'W', std::string("data/preferences/") + hearts},
        {'W', std::string("data/./") + hearts},
        {'W', std::string("data//") + hearts},
        {'W', ""},
        {'D', "data"},
        {'W', "cache"},
        {'W', "server"},
        {'W', "data/preferences"},
    };
    for (const auto& [kind, stray] : strays) {
        const std::string why = fmt::format("{} {}", kind, stray);
        TestDevice device;
        const fs::path home = device.options.home;
        // Stands beside the home, so "../outside" from the home and "data/../../outside" both lead
        // here.
        const fs::path outside = home.parent_path() / "outside";
        fs::create_directories(outside);
        std::ofstream(outside / "mine") << "mine";
        fs::create_directory_symlink(outside, home / "link");
        // The first entry is valid on its own. Its absence after the restart shows that the list
        // is checked as a whole before any of it lands.
        PutPendingWrites(home, {{'W', std::string("data/") + hearts}, {kind, stray}});

        device.Restart();
        EXPECT_EQ(OnDisk(outside / "mine"), "mine") << why;
        EXPECT_FALSE(fs::exists(outside / "new")) << why;
        EXPECT_FALSE(fs::exists(home / "data" / hearts)) << why << ": nothing of the list lands";
        EXPECT_FALSE(fs::exists(home / "server")) << why;
        EXPECT_FALSE(fs::exists(home / "pending-writes")) << why;
        const std::vector<std::string> errors = device.TakeErrors();
        EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("pending writes"))) << why;
        Files::WriteText(home / "data" / "preferences" / "preferences.json", "{}");
        EXPECT_EQ(OnDisk(home / "data" / "preferences" / "preferences.json"), "{}") << why << ": saving goes on";
    }
}

// Saves kept on another disk through a link: the list of a save that a crash cut short lands there, as every other
// write of those files does.
TEST(Files, APendingListLandsThroughALinkedFolder) {
    // Data and Preferences turn a folder inside the home into a link, Home puts the home below a
    // link, and HomeItself makes the home the link.
    enum class Linked { Data, Home, HomeItself, Preferences };
    for (const Linked linked : {Linked::Data, Linked::Home, Linked::HomeItself, Linked::Preferences}) {
        const std::string why = fmt::format("case {}", static_cast<int>(linked));
        const TempFolder elsewhere;
        const fs::path disk = elsewhere.path() / "disk";
        const fs::path link = elsewhere.path() / "link";
        DeviceOptions options;
        // These links have to exist before the device is made, because it takes its home from the
        // options.
        if (linked == Linked::Home || linked == Linked::HomeItself) {
            fs::create_directories(disk);
            fs::create_directory_symlink(disk, link);
            options.home = linked == Linked::Home ? link / "gorvex-prime" : link;
        }
        TestDevice device(options);
        const fs::path home = device.options.home;
        const fs::path data = home / "data";
        if (linked == Linked::Data) {
            // The new device already has a data folder, so it is moved away to free the name for
            // the link. A rename works as long as both places are on one file system.
            fs::rename(data, disk);
            fs::create_directory_symlink(disk, data);
        } else if (linked == Linked::Preferences) {
            fs::create_directories(disk);
            // Making the link fails if the name is taken, so this relies on a new device having no
            // preferences folder yet.
            fs::create_directory_symlink(disk, data / "preferences");
        }
        // Gives the 'D' entry of the list something to delete. Without this file the check that it
        // is gone would prove nothing.
        Files::WriteText(data / adverts, "old");
        PutPendingWrites(home, {{'W', std::string("data/") + hearts, "new record"},
                                {'W', "data/preferences/preferences.json", "{}"},
                                {'D', std::string("data/") + adverts},
                                {'W', books, "{}"}});

        device.Restart();
        EXPECT_THAT(device.TakeErrors(), testing::IsEmpty()) << why;
        EXPECT_FALSE(fs::exists(home / "pending-writes")) << why;
        EXPECT_EQ(OnDisk(data / hearts), "new record") << why;
        EXPECT_EQ(OnDisk(data / "preferences" / "preferences.json"), "{}") << why;
        EXPECT_FALSE(fs::exists(data / adverts)) << why;
        EXPECT_EQ(OnDisk(home / books), "{}") << why;
        EXPECT_TRUE(fs::is_symlink(linked == Linked::Data          ? data
                                   : linked == Linked::Preferences ? data / "preferences"
                                                                   : link))
            << why << ": the link stays";
        // Read by its real path, so a file that replaced the link could not pass for the linked
        // folder.
        if (linked == Linked::Data) EXPECT_EQ(OnDisk(disk / hearts), "new record") << why;
    }
}

// A data folder kept on another disk that goes away in the run: nothing is made in its place, the player is told
// once, later saves wait behind what waits, and all of it lands with the next write once the disk is back.
TEST(Files, WritesThroughALinkedFolderThatIsGoneWaitForItsReturn) {
    const TempFolder elsewhere;
    const fs::path disk = elsewhere.path() / "disk";
    const fs::path away = elsewhere.path() / "away";
    TestDevice device;
    const fs::path home = device.options.home;
    const fs::path data = home / "data";
    fs::remove_all(data);
    fs::create_directories(disk);
    fs::create_directory_symlink(disk, data);
    // A run settles where its data folder leads when it starts, so the link counts from this
    // restart on.
    device.Restart();
    Files::WriteText(data / hearts, "old");
    // The disk comes back later as this copy: the same path, but another folder. What waits must
    // therefore find its place by path and not through a handle kept open since the start. The
    // copy takes the files directly in the folder, which is enough for the one file here.
    fs::copy(disk, away);
    fs::remove_all(disk);

    // The count is compared as a difference, so failures counted before this point do not matter.
    const int64_t failedBefore = Files::FailedChanges();
    EXPECT_ANY_THROW(Files::Together([&] {
        Files::WriteText(data / hearts, "new");
        Files::WriteText(home / books, "{}");
    }));
    EXPECT_THAT(Files::TakeNewTroubles(), testing::ElementsAre(Files::Trouble::Unwritable));
    EXPECT_NO_THROW(Files::WriteText(data / heartCase, "later")) << "it waits behind them, and was told of";
    EXPECT_NO_THROW(Files::Together([&] { Files::WriteText(data / heartCase, "later still"); }));
    // Three calls changed files while the disk was gone. The first failed aloud, and the other two
    // joined the queue without raising or counting anything.
    EXPECT_EQ(Files::FailedChanges() - failedBefore, 1) << "one failure, raised once";
    EXPECT_EQ(Files::ReadText(data / heartCase), "later still") << "what waits is read back";
    EXPECT_THAT(Files::TakeNewTroubles(), testing::IsEmpty()) << "each cause is given once a run";
    EXPECT_FALSE(fs::exists(disk));
    EXPECT_EQ(OnDisk(away / hearts), "old");

    fs::rename(away, disk);
    // A write to an unrelated file brings the whole queue with it. In order, the second file gets
    // "later" and then "later still", so the last text stays.
    Files::WriteText(home / "other.json", "{}");
    EXPECT_EQ(OnDisk(disk / hearts), "new");
    EXPECT_EQ(OnDisk(disk / heartCase), "later still");
    EXPECT_EQ(OnDisk(home / books), "{}");
    EXPECT_FALSE(fs::exists(home / "pending-writes"));
}

// A data folder linked to a folder of the player's own: a list that names the player's files there, or anything but
// what the game saves, changes nothing of it.
TEST(Files, APendingListLeavesThePlayersLinkedFolderAlone) {
    const TempFolder elsewhere;
    const fs::path theirs = elsewhere.path() / "ssh";
    fs::create_directories(theirs);
    std::ofstream(theirs / "authorized_keys") << "their key";
    std::ofstream(theirs / "notes.txt") << "their notes";
    // Wider than the owner-only mode that Files gives what it writes, so a replaced file would
    // differ in its mode as well as in its text.
    fs::permissions(theirs / "authorized_keys",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const std::string keys = Fingerprint(theirs / "authorized_keys");
    const std::string notes = Fingerprint(theirs / "notes.txt");
    TestDevice device;
    const fs::path home = device.options.home;
    fs::remove_all(home / "data");
    fs::create_directory_symlink(theirs, home / "data");
    // The last entry is one that a list may hold. It must not land either, since the entries
    // before it name files that the game does not save.
    PutPendingWrites(home, {{'W', "data/authorized_keys", "ssh-ed25519 other"},
                            {'D', "data/notes.txt"},
                            {'W', "data/run-me.sh", "#!/bin/sh"},
                            {'W', std::string("data/") + hearts}});

    device.Restart();
    EXPECT_EQ(Fingerprint(theirs / "authorized_keys"), keys);
    EXPECT_EQ(Fingerprint(theirs / "notes.txt"), notes);
    EXPECT_FALSE(fs::exists(theirs / "run-me.sh"));
    EXPECT_FALSE(fs::exists(theirs / hearts)) << "refused whole";
    EXPECT_FALSE(fs::exists(home / "pending-writes"));
    EXPECT_THAT(device.TakeErrors(), testing::ElementsAre(testing::HasSubstr("pending writes")));
}

// A link to the data folder that is pointed elsewhere in the run: the run goes on writing where it started, and the
// next start reads where the link points then.
TEST(Files, ARunWritesWhereItsDataFolderWasWhenItStarted) {
    const TempFolder elsewhere;
    const fs::path first = elsewhere.path() / "first";
    const fs::path second = elsewhere.path() / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    TestDevice device;
    const fs::path data = device.options.home / "data";
    fs::remove_all(data);
    fs::create_directory_symlink(first, data);
    device.Restart();

    fs::remove(data);
    fs::create_directory_symlink(second, data);
    std::vector<std::string> records;
    // Takes up to ten names from the second entry of SaveNames::Folders(). The test relies on that
    // entry being the one for the data folder and on its having at least one name, since
    // records[0] is used below.
    for (const std::string_view name : SaveNames::Folders()[1].names) {
        if (records.size() == 10) break;
        records.emplace_back(name);
    }
    for (const std::string& record : records) Files::WriteText(data / record, record);
    Files::Together([&] { Files::WriteText(data / "preferences" / "preferences.json", "{}"); });
    for (const std::string& record : records) EXPECT_EQ(OnDisk(first / record), record);
    EXPECT_EQ(OnDisk(first / "preferences" / "preferences.json"), "{}");
    // The preferences folder was written as well but does not count, because List leaves folders
    // out. The path names the link, which now leads to the empty second folder, so the answer has
    // to come from the first.
    EXPECT_THAT(Files::List(data), testing::SizeIs(records.size())) << "it lists what it wrote";
    EXPECT_TRUE(fs::is_empty(second));

    // The new run follows the link as it stands now. The records of the first folder are out of
    // its sight, and its own write leaves them unchanged.
    device.Restart();
    EXPECT_THAT(Files::List(data), testing::IsEmpty());
    EXPECT_FALSE(Files::Exists(data / records[0]));
    Files::WriteText(data / records[0], "its own");
    EXPECT_EQ(OnDisk(second / records[0]), "its own");
    EXPECT_EQ(OnDisk(first / records[0]), records[0]);
}

// Sets or clears the Linux flag that bars a file from being changed, renamed or deleted, even by
// root. Returns false if the file cannot be opened, if its file system has no such flags or if the
// process lacks the right to change them, so callers must be ready to do without.
bool SetImmutable(const fs::path& path, bool isImmutable) {
    // Opened for reading because a file that carries the flag cannot be opened for writing, and
    // the flag has to be cleared through the same path.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    int flags = 0;
    bool isDone = ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    // The present flags are read first and one bit is changed, so the others survive. If reading
    // them failed, the value worked out here is never stored.
    flags = isImmutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    isDone = isDone && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    close(file);
    return isDone;
}

// One file that cannot be replaced is set aside for the run: the others land, now and later, and the player and the
// log hear of it once.
TEST(Files, AFileThatCannotBeReplacedHoldsBackNothingElse) {
    // Immutable uses the real flag of the file system, and Refused imitates the refusal with an
    // injected EPERM for this file alone.
    enum class Stuck { Immutable, Refused };
    for (const Stuck stuck : {Stuck::Immutable, Stuck::Refused}) {
        const std::string why = stuck == Stuck::Immutable ? "immutable" : "refused";
        TestDevice device;
        const fs::path home = device.options.home;
        const fs::path file = home / "data" / hearts;
        Files::WriteText(file, "old");
        // Kept in an optional so that one variable serves both cases and the fault can be ended
        // before the device goes.
        std::optional<FailingDisk> refusing;
        if (stuck == Stuck::Refused) {
            refusing.emplace(file, EPERM);
        } else if (!SetImmutable(file, true)) {
            continue;  // the file system has no such flag; the row of the refusal stands for it
        }
        const std::string before = Fingerprint(file);
        const int64_t failedBefore = Files::FailedChanges();
        // The first round meets the refusal. The other two show that the group still lands around
        // the file and that nothing is logged or counted again.
        for (int round = 0; round < 3; ++round) {
            Files::Together([&] {
                Files::WriteText(file, fmt::format("round {}", round));
                Files::WriteText(home / "data" / heartCase, fmt::format("round {}", round));
                Files::WriteText(home / books, fmt::format("round {}", round));
            });
            Files::WriteText(home / "data" / adverts, fmt::format("round {}", round));
        }
        EXPECT_EQ(Fingerprint(file), before) << why;
        EXPECT_EQ(OnDisk(home / "data" / heartCase), "round 2") << why;
        EXPECT_EQ(OnDisk(home / books), "round 2") << why;
        EXPECT_EQ(OnDisk(home / "data" / adverts), "round 2") << why;
        EXPECT_FALSE(fs::exists(home / "pending-writes")) << why;
        EXPECT_THAT(device.TakeErrors(), testing::ElementsAre(testing::StartsWith(
                                             fmt::format("cannot write data/{}, which is left as it is", hearts))))
            << why;
        EXPECT_EQ(Files::FailedChanges() - failedBefore, 1) << why;
        EXPECT_THAT(Files::TakeNewTroubles(), testing::ElementsAre(Files::Trouble::Unwritable)) << why;
        refusing.reset();
        // A file with the flag cannot be deleted, so it has to be cleared before the home is
        // removed. The checks above use EXPECT and not ASSERT, so a failed one still gets here.
        if (stuck == Stuck::Immutable) SetImmutable(file, false);
    }
}

// A disk too full for the list of writes: the first failure is raised and logged, and the saves after it wait in
// silence, to land in their order once there is room.
TEST(Files, AFullDiskIsToldOfOnce) {
    TestDevice device;
    const fs::path home = device.options.home;
    const int64_t failedBefore = Files::FailedChanges();
    {
        const FailingDisk full(home, ENOSPC);
        EXPECT_ANY_THROW(Files::Together([&] { Files::WriteText(home / "data" / hearts, "first"); }));
        // Ten rounds of two saves follow the first failure. All twenty wait without a throw, and
        // the count of failures stays at 1.
        for (int round = 0; round < 10; ++round) {
            EXPECT_NO_THROW(Files::Together([&] { Files::WriteText(home / "data" / hearts, "later"); }));
            EXPECT_NO_THROW(Files::WriteText(home / "data" / heartCase, fmt::format("round {}", round)));
        }
    }
    EXPECT_EQ(Files::FailedChanges() - failedBefore, 1);
    EXPECT_THAT(Files::TakeNewTroubles(), testing::ElementsAre(Files::Trouble::DiskFull));
    EXPECT_EQ(OnDisk(home / "data" / hearts), "(none)");

    // With room again, this write first lands the queue. The first file goes from "first" to
    // "later", the second ends with the text of the last round, "round 9", and then this file
    // follows.
    Files::WriteText(home / "data" / adverts, "with room");
    EXPECT_EQ(OnDisk(home / "data" / hearts), "later");
    EXPECT_EQ(OnDisk(home / "data" / heartCase), "round 9");
    EXPECT_EQ(OnDisk(home / "data" / adverts), "with room");
    EXPECT_FALSE(fs::exists(home / "pending-writes"));
    EXPECT_THAT(device.TakeErrors(), testing::IsEmpty());
}

// A file where the preference folder goes takes the preferences out of reach, and nothing else.
TEST(Files, AFileInPlaceOfAFolderHoldsBackNothingElse) {
    TestDevice device;
    const fs::path data = device.options.home / "data";
    const fs::path preferences = data / "preferences" / "preferences.json";
    Files::WriteText(data / hearts, "old");
    fs::remove_all(data / "preferences");
    std::ofstream(data / "preferences") << "in the way";

    // No exception is expected, although one of the two files has no place to go: it is set aside
    // and the other lands.
    Files::Together([&] {
        Files::WriteText(data / hearts, "new");
        Files::WriteText(preferences, "{}");
    });
    Files::WriteText(preferences, "{}");
    Files::WriteText(data / "other", "later");
    EXPECT_EQ(OnDisk(data / hearts), "new");
    EXPECT_EQ(OnDisk(data / "other"), "later");
    EXPECT_FALSE(fs::exists(device.options.home / "pending-writes"));
    // Two writes of the preferences have been tried by now, one inside a group and one alone, and
    // they share a single log line.
    EXPECT_THAT(device.TakeErrors(),
                testing::ElementsAre(testing::StartsWith("cannot read data/preferences/preferences.json,")));
    EXPECT_THAT(Files::TakeNewTroubles(), testing::ElementsAre(Files::Trouble::Unwritable));
    Files::WriteText(preferences, "{}");
    EXPECT_THAT(Files::TakeNewTroubles(), testing::IsEmpty()) << "each cause is given once a run";

    // A list that a crash left lands all but what stays in the way.
    PutPendingWrites(device.options.home, {{'W', "data/preferences/preferences.json", "{}"},
                                           {'W', std::string("data/") + hearts, "from the list"}});
    // What is out of reach is remembered for one run, so the new run finds the obstacle afresh and
    // logs it once more.
    device.Restart();
    EXPECT_EQ(OnDisk(data / hearts), "from the list");
    EXPECT_FALSE(fs::exists(device.options.home / "pending-writes"));
    EXPECT_EQ(OnDisk(data / "preferences"), "in the way");
    EXPECT_THAT(device.TakeErrors(), testing::ElementsAre(testing::HasSubstr("data/preferences/preferences.json")));
}

// Checks the names that a list may hold and that Encode applies the same rule: an allowed path
// survives a round trip, and for any other here Encode throws instead of writing a list that a
// later start would refuse.
TEST(PendingList, NamesOnlyWhatTheGameSavesUnderAFixedName) {
    struct Case {
        std::string path;
        bool mayName;
    };
    // A path has to match as a whole, counted from the home. The same name passes with "data/"
    // before it and fails without a folder, below an absolute path, through ".." or with a slash
    // at its end.
    const Case cases[] = {
        {.path = std::string("data/") + hearts, .mayName = true},
        {.path = "data/preferences/preferences.json", .mayName = true},
        {.path = "data/w9Np8yOhf3RI6opz4", .mayName = true},
        {.path = books, .mayName = true},
        {.path = "device_id", .mayName = true},
        {.path = hearts, .mayName = false},
        {.path = "data/store.json", .mayName = false},
        {.path = "data/authorized_keys", .mayName = false},
        {.path = "server/operator.json", .mayName = false},
        {.path = "cache/bundles/0123456789abcdef.0.0123456789abcdef.zip", .mayName = false},
        {.path = std::string("/home/data/") + hearts, .mayName = false},
        {.path = std::string("data/../data/") + hearts, .mayName = false},
        {.path = std::string("data/") + hearts + "/", .mayName = false},
        {.path = "pending-writes", .mayName = false},
        {.path = "data", .mayName = false},
        {.path = "", .mayName = false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(PendingList::MayName(row.path), row.mayName) << row.path;
        const PendingList::Changes changes = {{row.path, Bytes{1, 2}}};
        if (row.mayName) {
            EXPECT_EQ(PendingList::Decode(PendingList::Encode(changes)), changes) << row.path;
        } else {
            EXPECT_THROW(PendingList::Encode(changes), std::invalid_argument) << row.path << ": never written";
        }
    }
    // The writer keeps to the size that the reader takes.
    const PendingList::Changes large = {{std::string("data/") + hearts, Bytes(PendingList::maxSize)}};
    // The content alone takes up the full size, so the path that is stored with it pushes the list
    // over the limit.
    EXPECT_THROW(PendingList::Encode(large), std::length_error);
    EXPECT_THROW(PendingList::Decode(Bytes(PendingList::maxSize + 1)), std::length_error);
}

// Covers more than the names that a pending list may hold: drafts of "server/operator.json" and of
// bundles in the cache are the game's own, though PendingList::MayName refuses those files.
TEST(SaveNames, TellTheGamesDraftsFromThePlayersFiles) {
    struct Case {
        std::string path;
        bool isOwn;
    };
    // A bundle needs a number between its two dots: "12" fits, and nothing between them does not.
    // The name of a save counts inside "data/" and not directly in the home, and the ending needs
    // all six characters, so "a1B2c" is too short.
    const Case cases[] = {
        {.path = std::string("data/") + hearts + ".draft-a1B2c3", .isOwn = true},
        {.path = "store.json.draft-ZZZZZZ", .isOwn = true},
        {.path = "pending-writes.draft-nWxWrL", .isOwn = true},
        {.path = "data/pending-writes.draft-nWxWrL", .isOwn = false},
        {.path = "server/operator.json.draft-000000", .isOwn = true},
        {.path = "cache/bundles/0123456789abcdef.12.0123456789abcdef.zip.draft-Ab12Cd", .isOwn = true},
        {.path = "cache/bundles/0123456789abcdef..0123456789abcdef.zip.draft-Ab12Cd", .isOwn = false},
        {.path = "cache/bundles/mine.zip.draft-Ab12Cd", .isOwn = false},
        {.path = "data/thesis.draft-v2.tex", .isOwn = false},
        {.path = "data/chapter.draft-final2", .isOwn = false},
        {.path = "data/plan.draft-202501", .isOwn = false},
        {.path = std::string("data/") + hearts + ".draft-a1B2c_", .isOwn = false},
        {.path = std::string("data/") + hearts + ".draft-a1B2c", .isOwn = false},
        {.path = std::string(hearts) + ".draft-a1B2c3", .isOwn = false},
    };
    for (const Case& row : cases) EXPECT_EQ(SaveNames::IsOwnDraft(row.path), row.isOwn) << row.path;
}

TEST(HomeLock, ReplacesALinkAndWritesNothingOutside) {
    // What stands at the lock's name beforehand: a link to nothing, a link to a file, or a second
    // name of that file. Opening any of them for writing would reach the file outside.
    enum class Planted { Dangling, ToAFile, HardLink };
    for (const Planted planted : {Planted::Dangling, Planted::ToAFile, Planted::HardLink}) {
        const TempFolder folder;
        const fs::path home = folder.path() / "home";
        const fs::path outside = folder.path() / "outside";
        fs::create_directories(home);
        if (planted != Planted::Dangling) std::ofstream(outside) << "theirs";
        if (planted == Planted::HardLink) {
            fs::create_hard_link(outside, home / "lock");
        } else {
            fs::create_symlink(outside, home / "lock");
        }
        // In the dangling case there is no such file yet, so comparing with this value later also
        // shows that locking did not create one through the link.
        const std::string before = Fingerprint(outside);
        {
            const HomeLock lock(home);
            // The second attempt comes from the same process and must still fail, which record
            // locks owned by a process would not ensure. The braces matter too: with parentheses
            // the statement would declare a new variable called home.
            EXPECT_THROW(HomeLock{home}, std::runtime_error) << "it still locks";
        }
        EXPECT_EQ(Fingerprint(outside), before);
        EXPECT_FALSE(fs::is_symlink(home / "lock"));
    }
}

// Two homes whose data folders lead to one folder, by links made as a player makes them: one plays at a time.
TEST(HomeLock, HoldsTheFolderThatDataLeadsTo) {
    enum class Shared { BothLinked, OneLinkedToTheOther, LinkAboveTheTarget };
    for (const Shared shared : {Shared::BothLinked, Shared::OneLinkedToTheOther, Shared::LinkAboveTheTarget}) {
        const std::string why = fmt::format("case {}", static_cast<int>(shared));
        const TempFolder folder;
        const fs::path first = folder.path() / "first";
        const fs::path second = folder.path() / "second";
        const fs::path synced = folder.path() / "synced";
        fs::create_directories(synced);
        fs::create_directories(first);
        fs::create_directories(second);
        switch (shared) {
            case Shared::BothLinked:
                fs::create_directory_symlink(synced, first / "data");
                fs::create_directory_symlink(synced, second / "data");
                break;
            case Shared::OneLinkedToTheOther:
                fs::create_directories(first / "data");
                fs::create_directory_symlink(first / "data", second / "data");
                break;
            // The second home reaches the shared folder in two steps, through "via", and the first
            // in one. Comparing just the targets of the two links would miss that they meet, so
            // the whole path has to be resolved.
            case Shared::LinkAboveTheTarget:
                fs::create_directory_symlink(synced, folder.path() / "via");
                fs::create_directory_symlink(synced, first / "data");
                fs::create_directory_symlink(folder.path() / "via", second / "data");
                break;
        }
        // Built in place inside an optional, so that reset() can release the lock while the test
        // goes on.
        std::optional<HomeLock> held(std::in_place, first);
        try {
            const HomeLock both(second);
            ADD_FAILURE() << why << ": both homes play";
        } catch (const HomeInUse& refusal) {
            // The message names the folder by the path in the second home, where the player set it
            // up, and not by the folder that the link leads to.
            EXPECT_THAT(refusal.what(), testing::HasSubstr((second / "data").string())) << why;
        }
        // Tried after the refusal, to show that the failed attempt on the second home did not
        // release what the first one holds.
        EXPECT_THROW(HomeLock{first}, HomeInUse) << why;
        held.reset();
        // The refused attempt must not have left a lock behind either, or this one would fail.
        EXPECT_NO_THROW(HomeLock{second}) << why;
        EXPECT_TRUE(fs::is_empty(fs::canonical(second / "data")))
            << why << ": nothing is written in the player's folder";
    }
}

// A lock file that may only be read, as a copy from a read-only disk leaves it, still locks, and the start goes on.
TEST(HomeLock, HoldsThroughALockFileThatCannotBeWritten) {
    const TempFolder folder;
    const fs::path home = folder.path() / "home";
    fs::create_directories(home);
    std::ofstream(home / "lock").flush();
    fs::permissions(home / "lock", fs::perms::owner_read);
    const ReadRightsDropped asAnyUser;
    // Taking the lock must not depend on opening the file for writing, which the mode and the
    // guard above rule out.
    const HomeLock lock(home);
    EXPECT_THROW(HomeLock{home}, HomeInUse);
}

// Once a file turns out to be unreadable, the run stops touching it: later writes and deletions
// return without a throw and without effect, so defaults cannot replace what could not be loaded.
TEST(Files, AFileOutOfReachIsLeftAsItIsForTheRun) {
    for (const Breakage breakage : {Breakage::Folder, Breakage::Pipe, Breakage::Unreadable}) {
        const std::string why(NameOf(breakage));
        TestDevice device;
        const fs::path file = Device::current().dataPath() / "record";
        Files::WriteText(file, "the player's");
        Break(file, breakage);
        const std::string before = Fingerprint(file);
        {
            const ReadRightsDropped asAnyUser;
            // Such a file still counts as present, so a caller does not take it for a missing one
            // and start afresh.
            EXPECT_TRUE(Files::Exists(file)) << why;
            try {
                Files::Read(file);
                ADD_FAILURE() << why << " was read";
            } catch (const std::exception& error) {
                EXPECT_THAT(error.what(), testing::HasSubstr("cannot read data/record")) << why;
                // The message gives the path from the home on and keeps the full path of the
                // player's folder out.
                EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr(device.options.home.string()))) << why;
            }
            Files::WriteText(file, "defaults");
            Files::Delete(file);
            Files::Together([&] { Files::WriteText(file, "defaults"); });
        }
        EXPECT_EQ(Fingerprint(file), before) << why;

        // A later run that can read it writes it again.
        fs::remove_all(file);
        // The obstacle is gone and the write could succeed, but the decision holds until the
        // restart. The run never saw the old content, so it may not judge the file again.
        Files::WriteText(file, "still kept");
        EXPECT_FALSE(fs::exists(file)) << why << ": kept for the rest of the run";
        device.Restart();
        Files::WriteText(file, "written");
        EXPECT_EQ(OnDisk(file), "written") << why;
    }
}

// With the whole data folder closed, reads throw while writes and deletions log and go on. All the
// messages name the place from the home.
TEST(Files, AFolderOutOfReachIsNamedFromTheHome) {
    TestDevice device;
    const fs::path data = Device::current().dataPath();
    Files::WriteText(data / "record", "the player's");
    fs::permissions(data, fs::perms::none);
    {
        const ReadRightsDropped asAnyUser;
        std::vector<std::string> messages;
        // The element type is spelled out because the two lambdas have different types, which a
        // plain braced list could not deduce.
        for (const std::function<void()>& use : std::initializer_list<std::function<void()>>{
                 [&] { Files::List(data); }, [&] { Files::Read(data / "record"); }}) {
            try {
                use();
                ADD_FAILURE() << "went through";
            } catch (const std::exception& error) {
                messages.emplace_back(error.what());
            }
        }
        // A write that finds its place out of reach leaves it and says so.
        Files::WriteText(data / "preferences" / "preferences.json", "{}");
        Files::Delete(data / "other");
        // The thrown messages were collected first and the logged ones come after them, which is
        // the order expected below. An exact match of four also shows that the two reads were not
        // logged on top of being thrown.
        for (const std::string& logged : device.TakeErrors()) messages.push_back(logged);
        EXPECT_THAT(messages,
                    testing::ElementsAre(testing::StartsWith("cannot read data:"),
                                         testing::StartsWith("cannot read data/record,"),
                                         testing::StartsWith("cannot read data/preferences/preferences.json,"),
                                         testing::StartsWith("cannot read data/other,")));
        for (const std::string& message : messages) {
            EXPECT_THAT(message, testing::Not(testing::HasSubstr(device.options.home.string())));
        }
    }
    // The rights have to come back before the file can be read directly to see that it was left
    // alone.
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(OnDisk(data / "record"), "the player's");
}

// A list that cannot be read may still be owed, so it is neither dropped nor overtaken: while it
// stands, every write is held back, and the player is told.
TEST(Files, AnUnreadablePendingListStaysAndHoldsEveryWriteBack) {
    for (const Breakage breakage : {Breakage::Unreadable, Breakage::Pipe, Breakage::Folder}) {
        const std::string_view why = NameOf(breakage);
        TestDevice device;
        const fs::path home = device.options.home;
        const fs::path pending = home / "pending-writes";
        // No content is given, so the entry carries the helper's default, "written", which the
        // last check looks for.
        PutPendingWrites(home, {{'W', std::string("data/") + hearts}});
        Break(pending, breakage);
        const std::string before = Fingerprint(pending);
        {
            const ReadRightsDropped asAnyUser;
            device.Restart();
            EXPECT_THAT(device.TakeErrors(), testing::ElementsAre(testing::HasSubstr("cannot read pending-writes")))
                << why;
            EXPECT_THAT(Files::TakeNewTroubles(), testing::ElementsAre(Files::Trouble::Unwritable))
                << why << ": the player is told that nothing is saved";
            // Both saves return without a throw although nothing lands. The trouble taken above is
            // what tells the player.
            Files::WriteText(home / "data" / "other", "later");
            Files::Together([&] { Files::WriteText(home / "data" / hearts, "later"); });
        }
        EXPECT_EQ(Fingerprint(pending), before) << why;
        EXPECT_FALSE(fs::exists(home / "data" / "other")) << why;
        EXPECT_FALSE(fs::exists(home / "data" / hearts)) << why;
        // A pipe or a folder holds no list that could land later. The unreadable file still does,
        // and outside the guard it can be read again.
        if (breakage != Breakage::Unreadable) continue;

        device.Restart();
        // The text comes from the old list and is not "later": what the previous run held back
        // ended with that run.
        EXPECT_EQ(OnDisk(home / "data" / hearts), "written");
    }
}

TEST(Preferences, OutliveTheRunAndSurviveADamagedFile) {
    TestDevice device;
    // No save is asked for after these calls, so ending the run has to be enough to keep the
    // values.
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("float", 2);
    Preferences::SetString("text", "名前\n");
    device.Restart();
    EXPECT_EQ(Preferences::GetInt("int"), -7);
    EXPECT_EQ(Preferences::GetFloat("float"), 2);
    EXPECT_EQ(Preferences::GetString("text"), "名前\n");
    // The key holds text, so asking for a number gives the fallback and does not throw.
    EXPECT_EQ(Preferences::GetInt("text", 5), 5);

    // Cut off after the colon, the file is not valid JSON. The next run starts without any of the
    // old values and logs one error instead of failing.
    Files::WriteText(Device::current().dataPath() / "preferences/preferences.json", "{\"int\":");
    device.Restart();
    EXPECT_FALSE(Preferences::HasKey("int"));
    EXPECT_EQ(device.TakeErrors().size(), 1U);
}

// Accepts dashes or slashes, single digits, a missing time and space around the text. A time
// without an offset is taken as it stands, and one with an offset is moved to UTC: 08:00 on 1
// March at +09:00 is 23:00 the day before, 29 February in the leap year 2024.
TEST(DateTime, ParsesWhatServersWrite) {
    const std::pair<const char*, const char*> cases[] = {
        {"2024-02-29 23:05:09", "2024-02-29 23:05:09"}, {" 2024/3/1 4:5\n", "2024-03-01 04:05:00"},
        {"2024-03-01", "2024-03-01 00:00:00"},          {"2024-03-01T08:00:00.123456789+09:00", "2024-02-29 23:00:00"},
        {"0001-1-1 0:0:0Z", "0001-01-01 00:00:00"},
    };
    for (const auto& [text, meaning] : cases) EXPECT_EQ(DateTime::Parse(text).ToString(), meaning);
    // Refused are a 29 February outside a leap year, month 13, hour 24, an hour without minutes
    // and a stray character at the end.
    for (const char* text :
         {"", "2023-02-29", "2024-13-01", "2024-01-01 24:00", "2024-01-01 10", "2024-01-01 1:2:3x"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST(DateTime, CountsTicksFromYearOne) {
    // A tick is 100 nanoseconds, so a day has 864,000,000,000 of them. From year 1 to 1970 there
    // are 719,162 days, which multiply to this number.
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), 621'355'968'000'000'000);
    // Adding past the end stays at the last moment and does not overflow.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1).ToString(), "9999-12-31 23:59:59");
    // A single letter prints without a leading zero and a double one pads to two digits. Case
    // matters, M for the month and m for the minute, and other characters pass through.
    EXPECT_EQ(DateTime(2026, 3, 5, 7, 8, 9).ToString("yyyy-M-d H:m:s, HH時mm分"), "2026-3-5 7:8:9, 07時08分");
    EXPECT_GT(DateTime::UtcNow(), DateTime(2020, 1, 1));
}

TEST(Base64, IsStrictAndRoundTrips) {
    // The last row covers the top of the alphabet: the bytes FF FE FD split into the six-bit
    // values 63, 63, 59 and 61, which are written "//79".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xFF\xFE\xFD", "//79"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        EXPECT_EQ(AsText(Base64::Decode(encoded)), plain);
    }
    // In turn: padding left out, a single character whose six bits cannot fill a byte, more data
    // after the padding, and a character outside the alphabet.
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Z!=="}) EXPECT_FALSE(Base64::TryDecode(text)) << text;
}

TEST(Text, RefusesWhatIsNearlyANumberOrNearlyUtf8) {
    // Space around the number and one plus sign are accepted. The last text refused below is one
    // more than the largest 32-bit int, so overflow gives no value instead of wrapping round.
    EXPECT_EQ(Text::TryParseInt(" +12\r"), 12);
    for (const char* text : {"", "+-1", "1.0", "12a", "2147483648"}) EXPECT_FALSE(Text::TryParseInt(text)) << text;
    EXPECT_FALSE(Text::TryParseFloat("nan"));

    // In turn: a line feed in an overlong two-byte form, a surrogate half, a three-byte character
    // that lacks its last byte, and a continuation byte with nothing before it.
    for (const char* text : {"\xC0\x8A", "\xED\xA0\x80", "\xE3\x81", "\x80"}) EXPECT_FALSE(Text::IsValidUtf8(text));
    // The first two characters take one unit each and the card, which lies beyond U+FFFF, takes a
    // surrogate pair: 1 + 1 + 2.
    EXPECT_EQ(Text::Utf16Length("aあ🃏"), 4U);
    // The line separator U+2028 goes along with the carriage return and line feed, while a byte
    // that is not valid UTF-8 turns into U+FFFD and does not vanish.
    EXPECT_EQ(Text::StripControl("あ\r\n\u2028é🃏\xFF"), "あé🃏\uFFFD");
}

}  // namespace
}  // namespace gorvex::test
