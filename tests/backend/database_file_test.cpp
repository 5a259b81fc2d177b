#include <algorithm>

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
    enum class Planted { Dangling, ToTheRecords, HardLink, Journal };
    for (const Planted planted : {Planted::Dangling, Planted::ToTheRecords, Planted::HardLink, Planted::Journal}) {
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
        }
        const std::string before = test::Fingerprint(outside);
        Restart();
        Exchange("bob", "@INHERIT_CREATE\n");
        if (planted != Planted::Dangling) EXPECT_EQ(CodeOf("ann"), code) << why << ": the records are kept";

        EXPECT_EQ(test::Fingerprint(outside), before) << why;
        EXPECT_FALSE(fs::is_symlink(file())) << why;
        EXPECT_EQ(fs::hard_link_count(file()), 1) << why;
    }
}

TEST_F(DatabaseFile, AHomeTooLongForTheDatabaseIsRefusedWithItsReason) {
    service.reset();
    for (const size_t length : {480, 600}) {
        fs::path home = folder.path();
        while (home.native().size() < length) {
            home /= std::string(std::clamp<size_t>(length - home.native().size() - 1, 1, 100), 'h');
        }
        options.home = home;
        if (length == 480) {
            Restart();
            EXPECT_THAT(Exchange("ann", "@INHERIT_CREATE\n"), Contains(testing::StartsWith("@INHERIT_CREATE,")));
            service.reset();
            continue;
        }
        try {
            Restart();
            ADD_FAILURE() << "a home of " << home.native().size() << " characters started";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("--home"));
            EXPECT_THAT(error.what(), testing::HasSubstr("characters"));
        }
    }
}

}  // namespace
}  // namespace gorvex::backend
