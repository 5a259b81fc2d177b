// The parts of the front that need no socket: the framing of a head, the budget of bodies and the turns of stores.
#include <gmock/gmock.h>

#include "backend/body_budget.h"
#include "backend/framing.h"
#include "backend/store_queue.h"

namespace gorvex::backend {
namespace {

using namespace std::chrono_literals;

// A head passes if its body can be measured in one way only. Equal lengths given twice are
// accepted, whatever the case of their names; differing lengths, a length beside an encoding, a
// repeated encoding or one other than plain chunked are not. Neither are an empty name, a name
// with a trailing blank, or a bare carriage return in a value, which some readers would take for a
// new line.
TEST(Framing, RefusesHeadsThatAnotherReaderWouldFrameOtherwise) {
    struct Case {
        std::vector<HeaderLine> head;
        bool isAmbiguous;
    };
    const Case cases[] = {
        {.head = {{"Host", "a"}}, .isAmbiguous = false},
        {.head = {{"Content-Length", "5"}}, .isAmbiguous = false},
        {.head = {{"content-length", "5"}, {"CONTENT-LENGTH", "5"}}, .isAmbiguous = false},
        {.head = {{"Transfer-Encoding", "Chunked"}}, .isAmbiguous = false},
        {.head = {{"Content-Length", "5"}, {"Content-Length", "6"}}, .isAmbiguous = true},
        {.head = {{"Content-Length", "5"}, {"Transfer-Encoding", "chunked"}}, .isAmbiguous = true},
        {.head = {{"Transfer-Encoding", "gzip, chunked"}}, .isAmbiguous = true},
        {.head = {{"Transfer-Encoding", "chunked"}, {"Transfer-Encoding", "chunked"}}, .isAmbiguous = true},
        {.head = {{"Content-Length ", "5"}}, .isAmbiguous = true},
        {.head = {{"Content-Length\t", "5"}}, .isAmbiguous = true},
        {.head = {{"X-Note", "a\rContent-Length: 5"}}, .isAmbiguous = true},
        {.head = {{"", "a"}}, .isAmbiguous = true},
    };
    for (const Case& test : cases) {
        std::string shown;
        // The brackets make a trailing space or tab in a name visible when a case fails.
        for (const HeaderLine& line : test.head) shown += fmt::format("[{}: {}]", line.name, line.value);
        EXPECT_EQ(IsFramedAmbiguously(test.head), test.isAmbiguous) << shown;
    }
}

// The limit is inclusive: MAX_BODY_SIZE passes and one byte more is TooLarge. The GET row has both
// a huge length and an encoding that a POST is refused for, and still passes, so the method is
// weighed first.
TEST(Framing, RefusesBodiesThatNothingWouldRead) {
    struct Case {
        const char* method;
        std::string length;
        const char* encoding;
        std::optional<Status> refusal;
    };
    const Case cases[] = {
        {.method = "GET", .length = "999999999999", .encoding = "gzip", .refusal = std::nullopt},
        {.method = "POST", .length = "", .encoding = "", .refusal = std::nullopt},
        {.method = "POST", .length = std::to_string(MAX_BODY_SIZE), .encoding = "identity", .refusal = std::nullopt},
        {.method = "POST", .length = std::to_string(MAX_BODY_SIZE + 1), .encoding = "", .refusal = Status::TooLarge},
        {.method = "POST", .length = "5", .encoding = "gzip", .refusal = Status::UnsupportedMedia},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(RefusalOf(test.method, test.length, test.encoding), test.refusal) << test.method << test.length;
    }
    // Escapes are decoded once, and broken ones such as %zz and a cut-off %4 stay as they are. The
    // length of 11 must be given because the decoded %00 would otherwise end the literal after
    // four characters.
    EXPECT_EQ(DecodePath("/a%2Fb%00c%zz%4"), std::string("/a/b\0c%zz%4", 11));
}

TEST(BodyBudget, KeepsRoomForSmallBodiesAndRunsOutForAll) {
    struct Case {
        const char* why;
        std::vector<size_t> sizes;  // each the size that one more body grows to
        std::vector<bool> taken;
    };
    // 100 bytes in all, 30 kept for bodies of up to 10.
    const Case cases[] = {
        {.why = "large ones stop short of the part kept", .sizes = {40, 40}, .taken = {true, false}},
        {.why = "small ones take it",
         .sizes = {40, 30, 10, 10, 10, 10},
         .taken = {true, true, true, true, true, false}},
        {.why = "small ones run out too",
         .sizes = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         .taken = {true, true, true, true, true, true, true, true, true, true, false}},
        {.why = "a body past its small size", .sizes = {65, 10, 11}, .taken = {true, true, false}},
    };
    for (const Case& test : cases) {
        // The arguments are the total, the part kept back and the largest small body. Bodies above
        // 10 bytes may bring the loans to 70 at most, smaller ones to 100. In the last case 65 and
        // 10 make 75, so a body of 11 is refused although 86 would fit into the total.
        BodyBudget budget(100, 30, 10);
        // Each loan starts at zero and is passed by reference, as Grow keeps in it what that body
        // has borrowed so far.
        std::vector<size_t> loans(test.sizes.size());
        std::vector<bool> taken;
        for (size_t i = 0; i < test.sizes.size(); ++i) taken.push_back(budget.Grow(loans[i], test.sizes[i]));
        EXPECT_EQ(taken, test.taken) << test.why;
        // Refused bodies hand back their loans as well, so the sum returns to zero only if a
        // refusal charged nothing.
        for (size_t& loan : loans) budget.Return(loan);
        EXPECT_EQ(budget.lent(), 0U) << test.why;
    }
    BodyBudget budget(100, 30, 10);
    size_t loan = 0;
    EXPECT_TRUE(budget.Grow(loan, 8));
    // Charging the full 60 on top of the 8 would give 68, still under 70, and Grow would succeed
    // either way. The sum below is what tells the two apart.
    EXPECT_TRUE(budget.Grow(loan, 60)) << "a body that grows borrows only what it adds";
    EXPECT_EQ(budget.lent(), 60U);
}

TEST(BodyBudget, CutsABodyThatFallsBelowThePace) {
    struct Case {
        std::chrono::milliseconds elapsed;
        size_t gathered;
        bool isTooSlow;
    };
    const Case cases[] = {
        {.elapsed = 4s, .gathered = 0, .isTooSlow = false},
        {.elapsed = 6s, .gathered = 0, .isTooSlow = true},
        {.elapsed = 6s, .gathered = 1000, .isTooSlow = false},
        {.elapsed = 7s, .gathered = 1000, .isTooSlow = true},
    };
    // The pace is 1000 bytes a second after five seconds of grace. At 6 s one second counts, so
    // 1000 bytes are just enough; at 7 s 2000 are due and 1000 fall short.
    for (const Case& test : cases) {
        EXPECT_EQ(IsTooSlow(test.elapsed, test.gathered, 1000, 5s), test.isTooSlow) << test.elapsed.count();
    }
}

// Each move adds a store of a peer (a letter and a number) or takes the next; the case shows the order of answers.
TEST(StoreQueue, TakesPeersInTurnAndRefusesWhatWaitedTooLong) {
    struct Case {
        const char* why;
        // "a1": peer a adds store 1; "a1:48000": of so many bytes; "-": the next; "+5": five seconds pass
        std::vector<std::string> moves;
        std::string answered;  // the stores taken, and x before each refused
        // Left empty, the results of Add go unchecked for that case.
        std::vector<bool> added = {};
    };
    // Turns are shared out by bytes as well as by peer. In the case of 30000 bytes against stores
    // of 100, b has all three of its stores answered before a's single large one, giving 2341. In
    // the last case the clock stands at 5 s when the first is taken: store 1 has waited 5 s and is
    // refused, while 2 and 3 came at 3 s and are still in time.
    const Case cases[] = {
        {.why = "one peer in order", .moves = {"a1", "a2", "-", "a3", "-", "-", "-"}, .answered = "123"},
        {.why = "peers in turn", .moves = {"a1", "a2", "b3", "c4", "-", "-", "-", "-", "-"}, .answered = "1342"},
        {.why = "a newcomer waits one round",
         .moves = {"a1", "a2", "b3", "b4", "-", "-", "c5", "-", "-", "-"},
         .answered = "13245"},
        {.why = "a full peer is refused",
         .moves = {"a1", "a2", "a3", "-", "a4", "a5"},
         .answered = "1",
         .added = {true, true, false, true, false}},
        {.why = "a small store passes a round of large ones",
         .moves = {"a1:48000", "a2:48000", "b3:48000", "b4:48000", "c5:200", "-", "-", "-", "-", "-"},
         .answered = "51324"},
        {.why = "a small newcomer waits for no more than one large store of each peer",
         .moves = {"a1:48000", "a2:48000", "b3:48000", "b4:48000", "-", "c5:200", "-", "-", "-", "-"},
         .answered = "13524"},
        {.why = "a peer of small stores takes its share in bytes, not in stores",
         .moves = {"a1:30000", "b2:100", "b3:100", "-", "-", "b4:100", "-", "-"},
         .answered = "2341"},
        {.why = "what waited too long is refused",
         .moves = {"a1", "+3", "b2", "a3", "+2", "-", "-"},
         .answered = "x123"},
    };
    for (const Case& test : cases) {
        // At most two stores of a peer may wait. Taking one makes room, so a4 is accepted after a3
        // was refused.
        StoreQueue queue({.perPeer = 2, .wait = 4s});
        auto now = StoreQueue::Clock::time_point{};
        std::string answered;
        std::vector<bool> added;
        for (const std::string& move : test.moves) {
            if (move[0] == '+') {
                now += std::chrono::seconds(std::stoi(move.substr(1)));
            } else if (move == "-") {
                std::vector<StoreQueue::Ticket> expired;
                const auto next = queue.Next(now, expired);
                // One call to Next can both refuse old stores and hand out a fresh one. The
                // refused are written first, so x1 and then 2 come from a single "-".
                for (const auto ticket : expired) answered += fmt::format("x{}", reinterpret_cast<intptr_t>(ticket));
                if (next) answered += std::to_string(reinterpret_cast<intptr_t>(*next));
            } else {
                const size_t colon = move.find(':');
                // For "a1:48000" the colon is at 2, so the piece cut out is "1:" and stoi stops at
                // the colon. Without a colon the piece runs to the end of the move.
                const auto ticket = reinterpret_cast<StoreQueue::Ticket>(intptr_t{std::stoi(move.substr(1, colon))});
                const size_t bytes = colon == std::string::npos ? 0 : std::stoul(move.substr(colon + 1));
                added.push_back(queue.Add(ticket, move.substr(0, 1), now, bytes));
            }
        }
        EXPECT_EQ(answered, test.answered) << test.why;
        if (!test.added.empty()) EXPECT_EQ(added, test.added) << test.why;
    }
    // A store can leave the queue without being answered, and then Next must pass over it. Both
    // calls use the same moment, so nothing expires and expired plays no part.
    StoreQueue queue({.perPeer = 2, .wait = 4s});
    const auto one = reinterpret_cast<StoreQueue::Ticket>(intptr_t{1});
    const auto two = reinterpret_cast<StoreQueue::Ticket>(intptr_t{2});
    queue.Add(one, "a", {});
    queue.Add(two, "a", {});
    EXPECT_TRUE(queue.Withdraw(one));
    EXPECT_FALSE(queue.Withdraw(one)) << "withdrawn once";
    std::vector<StoreQueue::Ticket> expired;
    EXPECT_EQ(queue.Next({}, expired), two);
    // The store handed out by Next is no longer counted either.
    EXPECT_EQ(queue.size(), 0U);
}

}  // namespace
}  // namespace gorvex::backend
