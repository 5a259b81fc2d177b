/*
 * Feeds HTTP answers to a Reply and checks its state, status, closing flag and count of body
 * bytes. Every sample runs through a new Reply twice, whole and byte by byte, and both must end
 * the same. A last test reuses one Reply for two answers with a Reset between them.
 */
#include "flood/reply.h"

#include <gtest/gtest.h>

namespace gorvex::flood {
namespace {

// An Unreadable answer can still have a status: the one without a length keeps 200. A head that is
// cut off reports 0 even though its status line is complete, so the status counts once the head
// has ended.
struct Case {
    const char* name;
    std::string bytes;
    Reply::State state;
    int status;
    bool closes;
    size_t bodyRead;
};

// Fed whole, and again a byte at a time, since the server's answer arrives cut anywhere.
TEST(Reply, ReadsTheServersAnswersInPiecesOfAnySize) {
    const std::vector<Case> cases = {
        {"kept", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\ntime", Reply::State::Whole, 200, false, 4},
        {"closing, named in any case", "HTTP/1.1 429 Too Many\r\nCONNECTION: Close\r\ncontent-length: 4\r\n\r\nbusy",
         Reply::State::Whole, 429, true, 4},
        {"an old version closes", "HTTP/1.0 503 Unavailable\r\nContent-Length: 0\r\n\r\n", Reply::State::Whole, 503,
         true, 0},
        {"what follows the answer is not read", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP/1.1 200",
         Reply::State::Whole, 200, false, 2},
        {"a body still on its way", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nfive!", Reply::State::Partial, 200,
         false, 5},
        {"a head still on its way", "HTTP/1.1 200 OK\r\nContent-Len", Reply::State::Partial, 0, false, 0},
        {"chunks are not the server's", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\ntime\r\n0\r\n\r\n",
         Reply::State::Unreadable, 200, false, 0},
        {"no length", "HTTP/1.1 200 OK\r\n\r\n", Reply::State::Unreadable, 200, false, 0},
        {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: 4x\r\n\r\ntime", Reply::State::Unreadable,
         200, false, 0},
        {"not an answer", "GET / HTTP/1.1\r\n\r\n", Reply::State::Unreadable, 0, false, 0},
    };
    for (const Case& test : cases) {
        for (const size_t piece : {test.bytes.size(), size_t{1}}) {
            SCOPED_TRACE(testing::Message() << test.name << ", pieces of " << piece);
            Reply reply;
            Reply::State state = Reply::State::Partial;
            // Only the last state is compared, and feeding goes on after the answer is complete.
            // For the sample with "ok" and more behind it, single bytes keep coming after Whole,
            // and the state must hold with bodyRead still 2.
            for (size_t at = 0; at < test.bytes.size(); at += piece) state = reply.Feed(test.bytes.substr(at, piece));
            EXPECT_EQ(state, test.state);
            EXPECT_EQ(reply.status(), test.status);
            EXPECT_EQ(reply.closes(), test.closes);
            EXPECT_EQ(reply.bodyRead(), test.bodyRead);
        }
    }
}

TEST(Reply, ReadsTheNextAnswerAfterAReset) {
    Reply reply;
    ASSERT_EQ(reply.Feed("HTTP/1.1 429 Busy\r\nContent-Length: 0\r\n\r\n"), Reply::State::Whole);
    // Bytes after a whole answer are not read, so without this step the status would remain 429.
    reply.Reset();
    EXPECT_EQ(reply.Feed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"), Reply::State::Whole);
    EXPECT_EQ(reply.status(), 200);
}

}  // namespace
}  // namespace gorvex::flood
