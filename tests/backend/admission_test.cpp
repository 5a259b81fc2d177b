/*
 * The tests drive Admission, which limits how many connections and open files are held at once and
 * how many connections one peer may have. EndpointOf is checked first, since the peer text it
 * yields is the key for the share of a peer. A table of short plays then runs against a hand-moved
 * clock, with a callback that records each socket that must be shut. The last test checks that
 * asking for entry takes nothing and that an ended connection gives back its place.
 */
#include "backend/admission.h"

#include <arpa/inet.h>

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace gorvex::backend {
namespace {

using namespace std::chrono_literals;

// An IPv4 address stands for itself, also when it comes mapped into IPv6, while an IPv6 address is
// cut to its first 64 bits. So 2001:db8:1:2:aaaa::1 and 2001:db8:1:2:bbbb::9 are one peer, and
// 2001:db8:1:3::1 is another.
TEST(Admission, NamesPeersAsLimitsCountThem) {
    struct Case {
        const char* address;
        const char* peerText;
    };
    const Case cases[] = {
        {.address = "192.0.2.7", .peerText = "192.0.2.7"},
        {.address = "::ffff:192.0.2.7", .peerText = "192.0.2.7"},
        {.address = "2001:db8:1:2:aaaa::1", .peerText = "2001:db8:1:2::/64"},
        {.address = "2001:db8:1:2:bbbb::9", .peerText = "2001:db8:1:2::/64"},
        {.address = "2001:db8:1:3::1", .peerText = "2001:db8:1:3::/64"},
        {.address = "::1", .peerText = "::/64"},
    };
    std::map<std::string, std::string> keys;
    for (const Case& test : cases) {
        sockaddr_storage storage{};
        if (std::string_view(test.address).find(':') == std::string_view::npos) {
            auto& v4 = reinterpret_cast<sockaddr_in&>(storage);
            v4.sin_family = AF_INET;
            inet_pton(AF_INET, test.address, &v4.sin_addr);
        } else {
            auto& v6 = reinterpret_cast<sockaddr_in6&>(storage);
            v6.sin6_family = AF_INET6;
            inet_pton(AF_INET6, test.address, &v6.sin6_addr);
        }
        const Endpoint endpoint = EndpointOf(reinterpret_cast<const sockaddr*>(&storage));
        EXPECT_EQ(endpoint.peerText, test.peerText) << test.address;
        // One key for each peer, whatever form its address came in.
        const auto [known, isNew] = keys.try_emplace(endpoint.peerText, endpoint.peer);
        // The map keeps the key of the first row with a given text. The check therefore tells
        // something on the second and fourth rows, where another address has already given the
        // same text.
        EXPECT_EQ(known->second, endpoint.peer) << test.address;
    }
}

// A few connections on a clock that moves only when told; each case plays its moves and says what must be shut.
TEST(Admission, GivesUpTheConnectionThatKeptTheServerWaitingLongest) {
    struct Move {
        char what;  // s: start, e: end, w: waiting, a: being answered, q: its store queued, f: a file opened, c: it
                    // closed
        int connection;
        // An empty one becomes "p" and the connection's number, so the limit of two for each peer
        // stays out of the way unless a case names its peers.
        std::string peer;  // empty: one of its own
    };
    struct Case {
        const char* why;
        std::vector<Move> moves;
        std::vector<int> shut;
        // Counted after the last move. A connection told to shut still counts until its end is
        // played, which is why four can stand where there are three places.
        size_t connections;
    };
    // With three places and two evictions at once, starts 1 to 6 go like this: 4 pushes out 1, 5
    // pushes out 2, and 6 is shut itself because both evictions are still pending. Had 1 and 2
    // ended before 6 came, 3, 4 and 5 would fill the places and 6 would push out 3.
    const Case cases[] = {
        {.why = "room for all", .moves = {{'s', 1}, {'s', 2}}, .shut = {}, .connections = 2},
        {.why = "the oldest waiting gives way",
         .moves = {{'s', 1}, {'s', 2}, {'s', 3}, {'s', 4}},
         .shut = {1},
         .connections = 4},
        {.why = "one being answered keeps its place",
         .moves = {{'s', 1}, {'a', 1}, {'s', 2}, {'s', 3}, {'s', 4}},
         .shut = {2},
         .connections = 4},
        {.why = "none waiting: the newcomer goes",
         .moves = {{'s', 1}, {'a', 1}, {'s', 2}, {'a', 2}, {'s', 3}, {'a', 3}, {'s', 4}},
         .shut = {4},
         .connections = 4},
        {.why = "a store waiting its turn goes after those that wait on their client",
         .moves = {{'s', 1}, {'q', 1}, {'s', 2}, {'s', 3}, {'s', 4}},
         .shut = {2},
         .connections = 4},
        {.why = "when only stores wait, the oldest goes",
         .moves = {{'s', 1}, {'q', 1}, {'s', 2}, {'q', 2}, {'s', 3}, {'q', 3}, {'s', 4}},
         .shut = {1},
         .connections = 4},
        {.why = "a store answered waits on its client again",
         .moves = {{'s', 1}, {'q', 1}, {'s', 2}, {'s', 3}, {'w', 1}, {'s', 4}},
         .shut = {2},
         .connections = 4},
        {.why = "an open file takes a place",
         .moves = {{'f', 0}, {'s', 1}, {'s', 2}, {'s', 3}},
         .shut = {1},
         .connections = 3},
        {.why = "a closed file gives it back",
         .moves = {{'f', 0}, {'c', 0}, {'s', 1}, {'s', 2}, {'s', 3}},
         .shut = {},
         .connections = 3},
        {.why = "beyond the share of a peer",
         .moves = {{'s', 1, "a"}, {'s', 2, "a"}, {'s', 3, "a"}},
         .shut = {3},
         .connections = 3},
        {.why = "one that ends frees its place and its peer's",
         .moves = {{'s', 1, "a"}, {'s', 2, "a"}, {'e', 1}, {'s', 3, "a"}},
         .shut = {},
         .connections = 2},
        {.why = "a bounded few given up at once",
         .moves = {{'s', 1}, {'s', 2}, {'s', 3}, {'s', 4}, {'s', 5}, {'s', 6}},
         .shut = {1, 2, 6},
         .connections = 6},
        {.why = "given up and closed make room again",
         .moves = {{'s', 1}, {'s', 2}, {'s', 3}, {'s', 4}, {'s', 5}, {'e', 1}, {'e', 2}, {'s', 6}},
         .shut = {1, 2, 3},
         .connections = 4},
    };
    for (const Case& test : cases) {
        auto now = std::chrono::steady_clock::time_point{};
        std::vector<int> shut;
        // The callback notes the socket and does not call End, so an eviction stays pending until
        // the case plays an 'e'. The clock is captured by reference, so each step of now is seen.
        Admission admission(
            {.places = 3, .perPeer = 2, .evictingAtOnce = 2},
            [&](Admission::Connection, int socket) { shut.push_back(socket); }, [&] { return now; });
        for (const Move& move : test.moves) {
            // A second passes before each move, so no two waits begin at the same moment and the
            // oldest is always clear.
            now += 1s;
            // The number itself becomes the pointer: it tells connections apart and leads to no
            // object. It is passed as the socket too, so shut can be compared with the numbers in
            // the moves.
            const auto* connection = reinterpret_cast<Admission::Connection>(static_cast<intptr_t>(move.connection));
            const std::string peer = move.peer.empty() ? fmt::format("p{}", move.connection) : move.peer;
            if (move.what == 's') admission.Start(connection, move.connection, peer);
            if (move.what == 'e') admission.End(connection);
            if (move.what == 'w' || move.what == 'a') admission.MarkWaiting(connection, move.what == 'w');
            if (move.what == 'q') admission.MarkQueued(connection);
            if (move.what == 'f') admission.OpenFile();
            if (move.what == 'c') admission.CloseFile();
        }
        EXPECT_EQ(shut, test.shut) << test.why;
        EXPECT_EQ(admission.counts().connections, test.connections) << test.why;
    }
}

// A connection that the library drops before it starts was never counted, so nothing of it stays behind; each that
// started and ended gives back all that it took.
TEST(Admission, HoldsNothingForConnectionsThatNeverStarted) {
    Admission admission({.places = 2, .perPeer = 1, .evictingAtOnce = 1}, [](Admission::Connection, int) {});
    // With a share of one, a MayEnter that reserved anything would refuse from the second call on.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(admission.MayEnter("p"));
    const auto* one = reinterpret_cast<Admission::Connection>(intptr_t{1});
    admission.Start(one, 1, "p");
    // One of the two places is still free here, so the refusal comes from the share of the peer
    // and not from the total.
    EXPECT_FALSE(admission.MayEnter("p")) << "its peer's share is taken";
    admission.End(one);
    EXPECT_TRUE(admission.MayEnter("p"));
    const Admission::Counts counts = admission.counts();
    EXPECT_EQ(counts.connections + counts.evicting + counts.openFiles, 0U);
}

}  // namespace
}  // namespace gorvex::backend
