// What the back end refuses when the disk or the players that one address starts reach their limits.
#include "backend/new_players.h"

#include "backend_fixture.h"

namespace gorvex::backend {
namespace {

using testing::HasSubstr;

// A tick is 100 ns, ten million to the second, so this is 600,000,000; ten of these minutes no
// longer fit in 32 bits, hence the int64_t.
constexpr int64_t MINUTE = int64_t{60} * 10'000'000;

// Asking and starting are separate: SecondsUntilAllowed spends nothing, while Started uses up one
// start. Between minutes 10 and 45 an address would regain 3.5 starts but is capped at the burst
// of 3, so after three more the wait is a whole 600 seconds. Without the cap, half a start would
// be left and the wait would be 300.
TEST(NewPlayers, StartAFewAtOnceThenOneNowAndThenFromEachAddress) {
    struct Step {
        const char* peer;
        int64_t minutes;
        int wait;  // seconds; 0: it starts a player
    };
    // A burst of 3, then one more every 10 minutes; an empty peer is never held.
    const std::vector<Step> steps = {
        {"10.0.0.1", 0, 0},  {"10.0.0.1", 0, 0},   {"10.0.0.1", 0, 0},    {"10.0.0.1", 0, 600},  {"10.0.0.2", 0, 0},
        {"", 0, 0},          {"10.0.0.1", 4, 360}, {"10.0.0.1", 10, 0},   {"10.0.0.1", 10, 600}, {"10.0.0.1", 45, 0},
        {"10.0.0.1", 45, 0}, {"10.0.0.1", 45, 0},  {"10.0.0.1", 45, 600},
    };
    NewPlayers players({.burst = 3, .ticksForEach = 10 * MINUTE, .peers = 8});
    for (size_t at = 0; const Step& step : steps) {
        const int64_t ticks = step.minutes * MINUTE;
        EXPECT_EQ(players.SecondsUntilAllowed(step.peer, ticks), step.wait) << "step " << at;
        // A refused step must not be recorded as a start, or the waits expected further down the
        // table would no longer hold.
        if (step.wait == 0) players.Started(step.peer, ticks);
        ++at;
    }
}

// With both places taken by addresses that are still refilling, a newcomer is told the full 600
// seconds, even at minute 5 when "a" and "b" need only 300 more. At minute 10 both have their
// whole burst back, so forgetting one loses nothing and "c" can take its place.
TEST(NewPlayers, RememberOnlySoManyAddressesAndForgetThoseThatRefilled) {
    NewPlayers players({.burst = 1, .ticksForEach = 10 * MINUTE, .peers = 2});
    players.Started("a", 0);
    players.Started("b", 0);
    EXPECT_EQ(players.SecondsUntilAllowed("c", 0), 600) << "a third waits rather than be forgotten";
    EXPECT_EQ(players.SecondsUntilAllowed("c", 5 * MINUTE), 600) << "while the others are still held";
    EXPECT_EQ(players.SecondsUntilAllowed("c", 10 * MINUTE), 0) << "once they refilled";
    players.Started("c", 10 * MINUTE);
    EXPECT_EQ(players.SecondsUntilAllowed("a", 10 * MINUTE), 0);
    EXPECT_EQ(players.SecondsUntilAllowed("c", 10 * MINUTE), 600);
}

class StorageLimit : public BackendTest {
protected:
    // The caller ends its own lines with a newline, because @EOF follows them directly. Empty
    // lines still make a valid request, and that alone starts a player. Calls that leave out the
    // peer share the allowance of one address.
    Response Store(std::string_view user, std::string_view lines, std::string peer = "127.0.0.2") {
        return service->Handle({.method = "POST",
                                .path = "/gorvex.php",
                                .body = FormOf(fmt::format("@APPVER,3.1.0\n@USERID,{}\n{}@EOF", user, lines)),
                                .origin = "http://127.0.0.1:9",
                                .peer = std::move(peer)});
    }

    std::string WinsOf(std::string_view user) {
        return service->Inspect([&](Records& records) { return records.MirrorOf(user).values["WIN_CNT"]; });
    }

    std::vector<std::string> logged;
    // Declared after logged so that it is destroyed first, since its callback writes into that
    // vector.
    const Log::Listener listener{[this](LogType, std::string_view message) { logged.emplace_back(message); }};
};

TEST_F(StorageLimit, LetsAnAddressStartAFewPlayersAndEveryKnownOneStore) {
    for (int player = 0; player < 8; ++player) {
        EXPECT_EQ(Store(fmt::format("p{}", player), "").status, Status::Ok) << player;
    }
    const Response refused = Store("p8", "@GAMEDATA,1\nWIN_CNT,3\n");
    EXPECT_EQ(refused.status, Status::TooManyRequests);
    EXPECT_EQ(refused.retryAfter, 600);
    EXPECT_TRUE(service->Inspect([](Records& records) { return !records.IsKnown("p8"); })) << "nothing is stored";

    EXPECT_EQ(Store("p0", "@GAMEDATA,1\nWIN_CNT,3\n").status, Status::Ok) << "a known player";
    EXPECT_EQ(WinsOf("p0"), "3");
    EXPECT_EQ(Store("q0", "", "127.0.0.3").status, Status::Ok) << "another address";
    EXPECT_EQ(Store("q1", "", "").status, Status::Ok) << "the process itself";
    // Ten minutes give back exactly one start: p8 takes it and p9 is refused. The refusals of p8
    // and p9 thus fall in different minutes, which is why two notes are expected below.
    now = now.AddMinutes(10);
    EXPECT_EQ(Store("p8", "").status, Status::Ok);
    EXPECT_EQ(Store("p9", "").status, Status::TooManyRequests);
    EXPECT_THAT(logged, Contains(HasSubstr("Refused a new player from 127.0.0.2")).Times(2))
        << "once for each minute, not for each request";
}

TEST_F(StorageLimit, KeepsTheLastOfTheDiskForThePlayersItHas) {
    Operate(R"({"database_mib": 1})");
    // Stored while there is still room, because the later checks need ann to be a known player.
    ASSERT_EQ(Store("ann", "@GAMEDATA,1\nWIN_CNT,1\n").status, Status::Ok);
    // Bounded: each new player takes some 100 KiB, so the database is nearly full long before the last.
    const std::string log = fmt::format("@PLAY_LOG,{}\n{}", 500, Text::Join(Lines(500, std::string(200, 'x')), "\n"));
    // The loop runs only while this status is Ok, so it relies on a fresh Response starting out
    // that way.
    Response refused;
    for (int player = 0; player < 40 && refused.status == Status::Ok; ++player) {
        // An address of its own for each player keeps the limit per address out of play, so the
        // refusal that ends the loop comes from the disk.
        refused = Store(fmt::format("p{}", player), log + "\n", fmt::format("10.0.{}.1", player));
    }
    EXPECT_EQ(refused.status, Status::Unavailable);
    EXPECT_GT(refused.retryAfter, 0);
    EXPECT_EQ(Store("bob", "", "10.1.0.1").status, Status::Unavailable) << "a new player with nothing to store";

    EXPECT_EQ(Store("ann", "@GAMEDATA,1\nWIN_CNT,2\n").status, Status::Ok) << "a known player stores";
    EXPECT_EQ(WinsOf("ann"), "2");
    // A request is stored whole or not at all: WIN_CNT,3 is small, yet it is dropped along with
    // the two logs of some 100 KB each. The small store after it still succeeds.
    const Response full = Store("ann", log + "\n" + log + "\n@GAMEDATA,1\nWIN_CNT,3\n");
    EXPECT_EQ(full.status, Status::Unavailable) << "beyond the limit itself";
    EXPECT_EQ(WinsOf("ann"), "2") << "and none of it is stored";
    EXPECT_EQ(Store("ann", "@GAMEDATA,1\nWIN_CNT,4\n").status, Status::Ok);

    Operate(R"({"database_mib": 4})");
    EXPECT_EQ(Store("ann", log + "\n@GAMEDATA,1\nWIN_CNT,5\n").status, Status::Ok);
    EXPECT_EQ(Store("bob", "").status, Status::Ok);
    // The clock is not moved in this test, so the refused new players share one note and ann's
    // refusal at the limit itself adds the second.
    EXPECT_THAT(logged, Contains(HasSubstr("database_mib")).Times(2)) << "a note of each kind within the minute";
}

TEST_F(StorageLimit, NotesRefusedRecordsOnceAMinuteOfEachKind) {
    std::string values = "@GAMEDATA,64\n";
    // These 64 keys are accepted, so MORE in the stores below would be the 65th.
    for (int key = 0; key < 64; ++key) values += fmt::format("K{},1\n", key);
    ASSERT_EQ(Store("ann", values).status, Status::Ok);
    // The listener collects other messages too, hence the test of the prefix.
    const auto refusedNotes = [&] {
        return std::ranges::count_if(logged, [](const std::string& line) { return line.starts_with("Refused"); });
    };
    for (int store = 0; store < 3; ++store) Store("ann", "@GAMEDATA,1\nMORE,1\n");
    Store("ann", "@PLAY_LOG,1\n" + std::string(5 << 20, 'x') + "\n");
    EXPECT_EQ(refusedNotes(), 2) << "one of the user data, one of the log";
    // Of the three refused stores of MORE, the first was noted and two were only counted; the next
    // note, a minute later, reports those two.
    now = now.AddMinutes(1);
    Store("ann", "@GAMEDATA,1\nMORE,1\n");
    EXPECT_EQ(refusedNotes(), 3);
    EXPECT_THAT(logged.back(), HasSubstr("(2 more of these since the last note)"));
}

}  // namespace
}  // namespace gorvex::backend
