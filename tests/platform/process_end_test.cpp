/*
 * Checks how a dying process says why it ended, from the wording of a reason to the record that is
 * read afterwards. The first tests hand made-up signals, exceptions and record text straight to
 * FatalEnd. The FatalEnds tests then end forked children for real: the child installs the handlers
 * and causes its end, while the parent checks the signal, the error output and the record on disk.
 * The last test covers an orderly end, where a signal, a lost display and a quit request compete
 * to be the reason.
 */
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/core/fatal_end.h"
#include "platform/core/files.h"
#include "platform/window/main_loop.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

#if defined(__has_feature)
// A constant rather than a macro, so that the test can choose with a plain if. A compiler without
// __has_feature takes the other branch.
constexpr bool underThreadSanitizer = __has_feature(thread_sanitizer);
#else
constexpr bool underThreadSanitizer = false;
#endif
using testing::MatchesRegex;
using testing::SizeIs;

// Builds what the kernel would hand to a signal handler. A code above zero marks a fault found by
// the kernel and carries an address; SI_USER and SI_TKILL are not above zero and carry the sender.
siginfo_t Info(int signal, int code, uintptr_t address = 0, pid_t sender = 0) {
    siginfo_t info{};
    info.si_signo = signal;
    info.si_code = code;
    // The address of a fault and the sender of a signal share their place.
    if (code > 0) info.si_addr = reinterpret_cast<void*>(address);  // NOLINT(performance-no-int-to-ptr)
    // Kept apart from the address by the sign of the code, as writing both would let the second
    // overwrite the first.
    if (code <= 0) info.si_pid = sender;
    return info;
}

TEST(FatalEnd, SaysWhatEachSignalWas) {
    // Stands for the process's own id: a signal sent by 4000 was raised by the game itself, one
    // sent by 77 came from outside.
    constexpr pid_t game = 4000;
    const struct {
        siginfo_t info;
        std::string_view said;
    } cases[] = {
        {Info(SIGSEGV, SEGV_MAPERR, 0x10), "ended by SIGSEGV, a bad memory address at 0x10, on thread gorvex"},
        {Info(SIGSEGV, SEGV_ACCERR, 0xdeadbeef),
         "ended by SIGSEGV, a memory access without the right to it at 0xdeadbeef, on thread gorvex"},
        {Info(SIGBUS, BUS_ADRERR, 0x7f00),
         "ended by SIGBUS, a bus error, as from a file mapped in memory that has shrunk at 0x7f00, on thread gorvex"},
        {Info(SIGFPE, FPE_INTDIV, 0x401000),
         "ended by SIGFPE, an integer division by zero at 0x401000, on thread gorvex"},
        {Info(SIGILL, ILL_ILLOPN, 0), "ended by SIGILL, an illegal instruction at 0x0, on thread gorvex"},
        {Info(SIGABRT, SI_TKILL, 0, game), "ended by SIGABRT, the game aborted itself, on thread gorvex"},
        {Info(SIGSEGV, SI_USER, 0, game), "ended by SIGSEGV, raised by the game itself, on thread gorvex"},
        {Info(SIGSEGV, SI_USER, 0, 77), "ended by SIGSEGV, sent by process 77, on thread gorvex"},
    };
    for (const auto& [info, said] : cases) {
        std::array<char, 256> line{};
        // The text goes into the caller's buffer and its length comes back, so the description
        // needs no string of its own, which matters in a signal handler, where memory must not be
        // allocated.
        const size_t length = FatalEnd::DescribeSignal(info, game, "gorvex", line.data(), line.size());
        EXPECT_EQ(std::string_view(line.data(), length), fmt::format("gorvex: {}", said));
    }

    std::array<char, 16> shortLine{};
    // Sixteen bytes hold the first 15 characters and leave one over; the length returned is that
    // of the cut text, not of the whole.
    const size_t cut = FatalEnd::DescribeSignal(cases[0].info, game, "gorvex", shortLine.data(), shortLine.size());
    EXPECT_EQ(std::string_view(shortLine.data(), cut), "gorvex: ended b") << "cut to fit, with room for its end";
}

TEST(FatalEnd, SaysTheTextOfTheExceptionInFlight) {
    EXPECT_EQ(FatalEnd::DescribeTerminate(std::make_exception_ptr(std::runtime_error("no card left")), "dealer"),
              "gorvex: ended by an uncaught exception: no card left, on thread dealer");
    // An int can be thrown too, but it has no text to quote, so the reason says just that.
    EXPECT_EQ(FatalEnd::DescribeTerminate(std::make_exception_ptr(7), "gorvex"),
              "gorvex: ended by an uncaught exception that is no std::exception, on thread gorvex");
    // std::terminate can also be called without a throw, and the null pointer stands for that.
    EXPECT_EQ(FatalEnd::DescribeTerminate(nullptr, "gorvex"),
              "gorvex: ended by std::terminate, with no exception in flight, on thread gorvex");
}

TEST(FatalEnd, TheRecordIsTakenOnceWithTheStackOfEachEnd) {
    const TempFolder home;
    const fs::path record = FatalEnd::RecordIn(home.path());
    EXPECT_THAT(FatalEnd::TakeRecord(record), testing::IsEmpty()) << "no record";

    // Lines before the first reason are dropped. A line that starts with "gorvex: " opens an end,
    // and what follows up to the next one is its stack. "gorvex(+0x10)" lacks the colon and so
    // stays a stack line. The last line has no line break, as in a record that was broken off.
    Files::WriteText(record,
                     "stray line before any reason\n"
                     "gorvex: ended by an uncaught exception: x, on thread a\n"
                     "gorvex: ended by SIGABRT, the game aborted itself, on thread a\n"
                     "gorvex(+0x10)[0x5510]\n"
                     "libc.so.6(abort+0x2)[0x7f02]\n"
                     "gorvex: ended by SIGSEGV, a bad memory address at 0x0, on thread gorvex");
    const std::vector<FatalEnd::End> ends = FatalEnd::TakeRecord(record);
    EXPECT_EQ(ends, (std::vector<FatalEnd::End>{
                        {"ended by an uncaught exception: x, on thread a", ""},
                        {"ended by SIGABRT, the game aborted itself, on thread a",
                         "gorvex(+0x10)[0x5510]\nlibc.so.6(abort+0x2)[0x7f02]"},
                        {"ended by SIGSEGV, a bad memory address at 0x0, on thread gorvex", ""},
                    }));
    // Taking the record removes it, so that the same end is not told twice.
    EXPECT_FALSE(fs::exists(record));

    Files::WriteText(home.path() / "secret", "gorvex: ended by a private key");
    // The path is free for the link because the record was removed just before.
    fs::create_symlink(home.path() / "secret", record);
    EXPECT_THAT(FatalEnd::TakeRecord(record), testing::IsEmpty()) << "a link in its place is never read";
    // symlink_status looks at the link itself, where a plain exists would follow it to the file.
    // The link must be gone while its target stays as it was.
    EXPECT_FALSE(fs::exists(fs::symlink_status(record)));
    EXPECT_EQ(Files::ReadText(home.path() / "secret"), "gorvex: ended by a private key");
}

// The children below end as the game would. They leave no core dump, and no sanitiser's handler comes in between.
void PrepareChild(const fs::path& record) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Puts back the default action first. Install must come after this loop, or its handlers would
    // be replaced again.
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, SIG_DFL);
    FatalEnd::Install(record);
}

// Causes a true memory fault. The sanitisers are kept out, as they would report the bad address
// before the processor meets it, and volatile keeps the compiler from dropping the write.
[[gnu::noinline, clang::no_sanitize("address", "undefined")]] void WriteAt(uintptr_t address) {
    *reinterpret_cast<volatile int*>(address) = 1;  // NOLINT(performance-no-int-to-ptr)
}

// Each call takes more than 4096 bytes, so a stack of 8 MiB lasts for fewer than 2048 calls, far
// below the bound on depth.
[[gnu::noinline]] void RunOutOfStack(int depth) {
    std::array<volatile char, 4096> room{};
    room.at(0) = static_cast<char>(depth);
    if (depth < 1'000'000'000) RunOutOfStack(depth + 1);
    // Work after the call keeps the compiler from turning the recursion into a loop, which would
    // use no stack.
    room.at(1) = room.at(0);
}

class FatalEnds : public testing::Test {
protected:
    // Forked rather than started again, so the child writes the record of this folder.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }

    // The one end that the child wrote, whose reason must match.
    void ExpectRecorded(std::string_view reason) {
        const std::vector<FatalEnd::End> ends = FatalEnd::TakeRecord(record);
        ASSERT_THAT(ends, SizeIs(1)) << reason;
        EXPECT_THAT(ends[0].reason, MatchesRegex(std::string(reason)));
        EXPECT_THAT(ends[0].stack, HasSubstr("\n")) << "a short stack comes with a signal";
    }

    const TempFolder home;
    // Declared after home, from which it is initialised.
    const fs::path record = FatalEnd::RecordIn(home.path());
};

TEST_F(FatalEnds, EachSignalIsSaidAndEndsTheProcessAsBefore) {
    struct Case {
        int signal;
        std::function<void()> cause;
        std::string said;
    };
    // Only the memory faults are caused by real faults; the others are raised, so their reason
    // names the game as the sender instead of an address.
    std::vector<Case> cases = {
        {SIGSEGV, [] { WriteAt(0x10); }, "ended by SIGSEGV, a bad memory address at 0x10, on thread .*"},
        {SIGBUS, [] { raise(SIGBUS); }, "ended by SIGBUS, raised by the game itself, on thread .*"},
        {SIGFPE, [] { raise(SIGFPE); }, "ended by SIGFPE, raised by the game itself, on thread .*"},
        {SIGILL, [] { raise(SIGILL); }, "ended by SIGILL, raised by the game itself, on thread .*"},
        {SIGABRT, [] { std::abort(); }, "ended by SIGABRT, the game aborted itself, on thread .*"},
    };
    // ThreadSanitizer meets the fault of a stack that has run out in a handler of its own, which needs that stack.
    if (!underThreadSanitizer) {
        // The address depends on where the stack ends, hence a pattern in place of a number.
        cases.push_back(
            {SIGSEGV, [] { RunOutOfStack(0); }, "ended by SIGSEGV, a bad memory address at 0x[0-9a-f]+, on thread .*"});
    }
    for (const auto& [signal, cause, said] : cases) {
        // The statement runs in a forked child. KilledBySignal demands that the handler, once it
        // has written, lets the same signal end the process; a plain exit with some code would
        // fail.
        EXPECT_EXIT(
            {
                PrepareChild(record);
                cause();
            },
            testing::KilledBySignal(signal), "gorvex: " + said + "\n.*")
            << said;
        // The parent reads what the child left on disk, as nothing in the child's memory comes
        // back.
        ExpectRecorded(said);
    }

    const fs::path outside = home.path() / "outside";
    Files::WriteText(outside, "");
    // ExpectRecorded took the last record away, so the link can be made in its place.
    fs::create_symlink(outside, record);
    // The end must still be told on the error output and by its signal, though the record cannot
    // be written.
    EXPECT_EXIT(
        {
            PrepareChild(record);
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "gorvex: ended by SIGABRT");
    EXPECT_EQ(Files::ReadText(outside), "") << "nothing is written through a link in the record's place";
}

TEST_F(FatalEnds, AnExceptionThatNoOneCatchesOnAnotherThreadIsSaid) {
    EXPECT_EXIT(
        {
            PrepareChild(record);
            std::thread([] {
                // Named before the throw, because the reason ends with the name of the thread on
                // which it happened.
                pthread_setname_np(pthread_self(), "dealer");
                throw std::runtime_error("the deck ran out");
            }).join();
        },
        testing::KilledBySignal(SIGABRT),
        "gorvex: ended by an uncaught exception: the deck ran out, on thread dealer\n"
        "gorvex: ended by SIGABRT, the game aborted itself, on thread dealer\n");

    const std::vector<FatalEnd::End> ends = FatalEnd::TakeRecord(record);
    // One end leaves two reasons: the uncaught exception calls std::terminate, whose abort then
    // raises SIGABRT on the same thread.
    ASSERT_THAT(ends, SizeIs(2));
    EXPECT_EQ(ends[0].reason, "ended by an uncaught exception: the deck ran out, on thread dealer");
    EXPECT_EQ(ends[1].reason, "ended by SIGABRT, the game aborted itself, on thread dealer");
}

TEST(MainLoop, SaysWhyItEnded) {
    // The cases show which cause wins: a signal comes before a lost display, and that before the
    // quit reason. A signal of 0 means that none came.
    const struct {
        int signal;
        bool isDisplayLost;
        std::string_view quitReason;
        std::string_view said;
    } cases[] = {
        {SIGHUP, false, "", "SIGHUP, as when the terminal that started it closes; the match in play is saved"},
        {SIGINT, false, "", "SIGINT, as from Ctrl+C in the terminal; the match in play is saved"},
        {SIGTERM, true, "the window was closed", "SIGTERM, as a desktop or kill asks; the match in play is saved"},
        {0, true, "the window was closed", "the connection to the display broke"},
        {0, false, "the window was closed", "the window was closed"},
    };
    for (const auto& [signal, isDisplayLost, quitReason, said] : cases) {
        EXPECT_EQ(EndReason(signal, isDisplayLost, quitReason), said);
    }
    const TestDevice device;
    World world;
    world.RequestQuit("the player chose to quit");
    // The second request must not replace the reason of the first.
    world.RequestQuit("the window was closed");
    EXPECT_EQ(world.quitReason(), "the player chose to quit") << "the first request is why";
}

}  // namespace
}  // namespace gorvex::test
