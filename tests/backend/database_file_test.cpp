#include <algorithm>
#include <fstream>

#include "backend/database.h"
#include "backend_fixture.h"
#include "support/device/broken_file.h"

namespace gorvex::backend {
namespace {

namespace fs = std::filesystem;
using testing::Contains;

// The player's code comes back on another start: the records held on.
class DatabaseFile : public BackendTest {
protected:
    std::string CodeOf(std::string_view user) { return Text::Split(Exchange(user, "@INHERIT_CREATE\n")[2], ',')[1]; }
    fs::path file() const { return options.home / "server" / "gorvex.sqlite"; }
};

TEST_F(DatabaseFile, PlantedLinksChangeNothingOutsideTheHome) {
    enum class Planted { Dangling, ToTheRecords, HardLink, Journal, HardLinkedJournal };
    // As the game runs it: the journal is a file beside the database.
    options.durable = true;
    for (const Planted planted :
         {Planted::Dangling, Planted::ToTheRecords, Planted::HardLink, Planted::Journal, Planted::HardLinkedJournal}) {
        const std::string why = fmt::format("case {}", static_cast<int>(planted));
        const fs::path outside = folder.path() / fmt::format("outside{}", static_cast<int>(planted));
        const std::string code = CodeOf("ann");
        service.reset();
        switch (planted) {
            case Planted::Dangling:
                fs::remove(file());
                fs::create_symlink(outside, file());
                break;
            case Planted::ToTheRecords:
                fs::rename(file(), outside);
                fs::create_symlink(outside, file());
                break;
            case Planted::HardLink: fs::create_hard_link(file(), outside); break;
            case Planted::Journal: fs::create_symlink(outside, file().string() + "-journal"); break;
            case Planted::HardLinkedJournal:
                std::ofstream(outside).flush();
                fs::create_hard_link(outside, file().string() + "-journal");
                break;
        }
        const std::string before = test::Fingerprint(outside);
        Restart();
        // A new player each time, so that the records are written.
        Exchange(fmt::format("player{}", static_cast<int>(planted)), "@INHERIT_CREATE\n");
        if (planted != Planted::Dangling) EXPECT_EQ(CodeOf("ann"), code) << why << ": the records are kept";

        EXPECT_EQ(test::Fingerprint(outside), before) << why;
        EXPECT_FALSE(fs::is_symlink(file())) << why;
        EXPECT_EQ(fs::hard_link_count(file()), 1) << why;
    }
}

// The folders above the database are the player's layout, made as a player makes links, by absolute paths: each
// starts and keeps its records where the links lead, while a link at the database or at its journal still changes
// nothing outside.
TEST_F(DatabaseFile, LinksAboveTheDatabaseAreFollowedAndLinksAtItAreNot) {
    enum class Linked { FolderAboveTheHome, TheHome, TheServerFolder };
    options.durable = true;
    service.reset();
    for (const Linked linked : {Linked::FolderAboveTheHome, Linked::TheHome, Linked::TheServerFolder}) {
        const std::string why = fmt::format("case {}", static_cast<int>(linked));
        const fs::path place = folder.path() / fmt::format("layout{}", static_cast<int>(linked));
        const fs::path real = place / "disk";
        fs::create_directories(real);
        fs::path records;
        switch (linked) {
            case Linked::FolderAboveTheHome:
                fs::create_directory_symlink(real, place / "via");
                options.home = place / "via" / "home";
                records = real / "home" / "server";
                break;
            case Linked::TheHome:
                fs::create_directory_symlink(real, place / "home");
                options.home = place / "home";
                records = real / "server";
                break;
            case Linked::TheServerFolder:
                fs::create_directories(place / "home");
                fs::create_directory_symlink(real, place / "home" / "server");
                options.home = place / "home";
                records = real;
                break;
        }
        ASSERT_TRUE(options.home.is_absolute());
        Restart();
        const std::string code = CodeOf("ann");
        service.reset();
        EXPECT_TRUE(fs::is_regular_file(records / "gorvex.sqlite")) << why;

        const fs::path outside = place / "outside";
        std::ofstream(outside) << "theirs";
        for (const char* ending : {"", "-journal"}) {
            const fs::path planted = records / ("gorvex.sqlite" + std::string(ending));
            if (*ending == 0) fs::rename(planted, place / "records");
            const fs::path target = *ending == 0 ? place / "records" : outside;
            fs::create_symlink(target, planted);
            const std::string before = test::Fingerprint(target);
            Restart();
            Exchange(fmt::format("player{}{}", static_cast<int>(linked), ending), "@INHERIT_CREATE\n");
            EXPECT_EQ(CodeOf("ann"), code) << why << ending;
            service.reset();
            EXPECT_FALSE(fs::is_symlink(planted)) << why << ending;
            EXPECT_EQ(test::Fingerprint(target), before) << why << ending;
        }
    }
}

// As a copy from a read-only disk leaves it: the records are the home's own, so they are taken up again and kept.
TEST_F(DatabaseFile, ADatabaseThatMayOnlyBeReadIsWrittenAgain) {
    options.durable = true;
    const std::string code = CodeOf("ann");
    service.reset();
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        const test::ReadRightsDropped asAnyUser;
        Restart();
        Exchange("bob", "@INHERIT_CREATE\n");
    }
    EXPECT_EQ(CodeOf("ann"), code);
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A pipe would have the start wait for ever for a writer; a folder may hold what somebody keeps.
TEST_F(DatabaseFile, AnythingButAFileInItsPlaceIsRefusedAndLeftAsItIs) {
    const std::string code = CodeOf("ann");
    service.reset();
    const fs::path aside = folder.path() / "aside";
    fs::rename(file(), aside);
    for (const auto& [ending, breakage] :
         {std::pair{"", test::Breakage::Pipe}, {"-journal", test::Breakage::Pipe}, {"-wal", test::Breakage::Folder}}) {
        const fs::path path = file().string() + ending;
        const std::string why = fmt::format("{} at {}", test::NameOf(breakage), path.filename().string());
        test::Break(path, breakage);
        const std::string before = test::Fingerprint(path);
        try {
            Restart();
            ADD_FAILURE() << why << " started";
        } catch (const std::system_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(path.filename().string() + " is not a file")) << why;
        }
        EXPECT_EQ(test::Fingerprint(path), before) << why;
        fs::remove(path);
    }
    fs::rename(aside, file());
    Restart();
    EXPECT_EQ(CodeOf("ann"), code);
}

// What a failing disk leaves: the start is refused with the file's name, and its bytes are kept for mending.
TEST_F(DatabaseFile, ADamagedDatabaseIsRefusedByNameAndLeftAsItIs) {
    options.durable = true;
    CodeOf("ann");
    service.reset();
    const std::string whole = test::Fingerprint(file());
    for (const uintmax_t size : {uintmax_t{10'000}, uintmax_t{0}}) {
        if (size == 0) {
            std::ofstream(file(), std::ios::trunc) << std::string(70'000, 'x');
        } else {
            fs::resize_file(file(), size);
        }
        const std::string before = test::Fingerprint(file());
        try {
            Restart();
            ADD_FAILURE() << size << " started";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("gorvex.sqlite is damaged")) << size;
        }
        EXPECT_EQ(test::Fingerprint(file()), before) << size;
        EXPECT_NE(before, whole);
    }
}

// A full disk stops a statement, and SQLite takes the whole transaction back by itself: the failure reaches the caller
// as it is, with no second one about a rollback that had nothing left to do, and the next transaction goes through.
TEST(FullDatabase, FailsItsTransactionAloneAndSaysOnlyWhy) {
    const test::TempFolder folder;
    Database database(folder.path() / "full.sqlite");
    // One page for the schema and one for each table, and room for one more.
    database.RunScript("CREATE TABLE big (x); CREATE TABLE small (x); PRAGMA max_page_count = 4");
    std::vector<std::string> logged;
    const Log::Listener listener([&logged](LogType, std::string_view message) { logged.emplace_back(message); });
    const std::string large(100'000, 'x');
    try {
        Transaction transaction(database);
        database.Run("INSERT INTO small VALUES (1)");
        database.Run("INSERT INTO big VALUES (?)", {large});
        transaction.Commit();
        ADD_FAILURE() << "a full database took the row";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("full"));
    }
    EXPECT_THAT(logged, testing::IsEmpty());

    Transaction transaction(database);
    database.Run("INSERT INTO small VALUES (2)");
    transaction.Commit();
    EXPECT_THAT(database.Column("SELECT x FROM small", {}), testing::ElementsAre("2"));
}

// The limit is in bytes, and a Japanese name takes three a letter. The home's path and "/server/gorvex.sqlite"
// take 504 bytes at the longest, where the name of the journal reaches the database's limit of 512.
TEST_F(DatabaseFile, AHomeTooLongForTheDatabaseIsRefusedWithItsReason) {
    service.reset();
    options.durable = true;
    for (const size_t length : {483, 484, 600}) {
        fs::path home = folder.path();
        while (home.native().size() < length) {
            const size_t left = length - home.native().size() - 1;
            std::string name;
            for (int letter = 0; left > 100 && letter < 30; ++letter) name += "保";
            home /= name.empty() ? std::string(std::max<size_t>(left, 1), 'h') : name;
        }
        ASSERT_EQ(home.native().size(), length);
        options.home = home;
        if (length == 483) {
            Restart();
            EXPECT_THAT(Exchange("ann", "@INHERIT_CREATE\n"), Contains(testing::StartsWith("@INHERIT_CREATE,")));
            service.reset();
            continue;
        }
        try {
            Restart();
            ADD_FAILURE() << "a home of " << length << " bytes started";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("--home"));
            EXPECT_THAT(error.what(), testing::HasSubstr(fmt::format("has {} bytes", length + 21)));
        }
    }
}

}  // namespace
}  // namespace gorvex::backend
