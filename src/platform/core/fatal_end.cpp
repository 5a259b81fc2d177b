#include "platform/core/fatal_end.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace gorvex::FatalEnd {
namespace {

namespace fs = std::filesystem;

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::string_view reasonStart = "gorvex: ";
constexpr int framesSaid = 24;
// Enough for the handler's own frames and the frames around the fault; the error log is short.
constexpr int framesKept = 8;
constexpr size_t longestRecord = 64 * 1024;
constexpr size_t lineLength = 256;
// A stack overflow leaves no room on the thread's own stack for the handler.
constexpr size_t handlerStackSize = 64 * 1024;

std::array<char, 4096> recordPath{};
std::array<struct sigaction, fatalSignals.size()> earlier{};
alignas(16) std::array<char, handlerStackSize> handlerStack;

// The line builder for the handler, where nothing may allocate or take a lock.
class Line {
public:
    Line(char* text, size_t size) : text_(text), size_(size) {}

    Line& operator<<(std::string_view part) {
        for (const char c : part) {
            if (length_ + 1 >= size_) break;
            text_[length_++] = c;
        }
        if (size_ > 0) text_[length_] = '\0';
        return *this;
    }
    Line& Decimal(unsigned long value) {
        std::array<char, 24> digits{};
        size_t at = digits.size();
        do {
            digits.at(--at) = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 && at > 0);
        return *this << std::string_view(digits.data() + at, digits.size() - at);
    }
    Line& Hex(uintptr_t value) {
        std::array<char, 2 + 2 * sizeof value> digits{};
        size_t at = digits.size();
        do {
            digits.at(--at) = "0123456789abcdef"[value % 16];
            value /= 16;
        } while (value != 0 && at > 2);
        digits.at(--at) = 'x';
        digits.at(--at) = '0';
        return *this << std::string_view(digits.data() + at, digits.size() - at);
    }
    size_t length() const { return length_; }

private:
    char* text_;
    size_t size_;
    size_t length_ = 0;
};

std::string_view NameOf(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "a signal";
    }
}

// What the kernel found, for a signal that a fault raised.
std::string_view FaultOf(const siginfo_t& info) {
    switch (info.si_signo) {
        case SIGSEGV:
            return info.si_code == SEGV_ACCERR ? "a memory access without the right to it" : "a bad memory address";
        case SIGBUS: return "a bus error, as from a file mapped in memory that has shrunk";
        case SIGFPE: return info.si_code == FPE_INTDIV ? "an integer division by zero" : "an arithmetic fault";
        case SIGILL: return "an illegal instruction";
        default: return "a fault";
    }
}

std::string ThreadName() {
    std::array<char, 17> name{};
    prctl(PR_GET_NAME, name.data());
    return name.data();
}

void Say(const char* text, size_t length, int record) {
    for (const int file : {STDERR_FILENO, record}) {
        if (file < 0) continue;
        for (size_t done = 0; done < length;) {
            const ssize_t wrote = write(file, text + done, length - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) break;
            done += static_cast<size_t>(wrote);
        }
    }
}

int OpenRecord() {
    if (recordPath[0] == '\0') return -1;
    // Never through a link, which would have the lines land outside the home.
    return open(recordPath.data(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

std::atomic<bool> isEnding = false;

void OnSignal(int signal, siginfo_t* info, void* context) {
    const int savedError = errno;
    // A second thread that faults meanwhile waits for the first to end the process, so the lines do not mix.
    if (isEnding.exchange(true)) {
        while (true) pause();
    }
    const int record = OpenRecord();
    std::array<char, lineLength> text{};
    std::array<char, 17> thread{};
    prctl(PR_GET_NAME, thread.data());
    size_t length = DescribeSignal(*info, getpid(), thread.data(), text.data(), text.size() - 1);
    text.at(length++) = '\n';
    Say(text.data(), length, record);
    std::array<void*, framesSaid> frames{};
    const int count = backtrace(frames.data(), framesSaid);
    backtrace_symbols_fd(frames.data(), count, STDERR_FILENO);
    if (record >= 0) {
        backtrace_symbols_fd(frames.data(), std::min(count, framesKept), record);
        fsync(record);
        close(record);
    }

    const size_t index = static_cast<size_t>(
        std::distance(fatalSignals.begin(), std::find(fatalSignals.begin(), fatalSignals.end(), signal)));
    const struct sigaction& before = earlier.at(index);
    // SA_RESETHAND has put back the default, so whatever the earlier handler raises ends the process.
    if ((before.sa_flags & SA_SIGINFO) != 0 && before.sa_sigaction != nullptr) {
        before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN && before.sa_handler != nullptr) {
        before.sa_handler(signal);
    }
    std::signal(signal, SIG_DFL);
    // A fault comes back as soon as the handler returns; a signal that was sent must be raised again, which happens
    // once the handler returns and unblocks it.
    if (info->si_code <= 0) raise(signal);
    errno = savedError;
}

[[noreturn]] void OnTerminate() {
    const std::string line = DescribeTerminate(std::current_exception(), ThreadName()) + '\n';
    const int record = OpenRecord();
    Say(line.data(), line.size(), record);
    if (record >= 0) close(record);
    // The stack comes with SIGABRT.
    std::abort();
}

}  // namespace

void Install(const fs::path& record) {
    const std::string path = record.string();
    std::memset(recordPath.data(), 0, recordPath.size());
    if (path.size() < recordPath.size()) std::memcpy(recordPath.data(), path.data(), path.size());

    // The first call loads the unwinder, which a handler must not be the one to do.
    std::array<void*, 1> warmUp{};
    backtrace(warmUp.data(), 1);

    stack_t alternate{};
    alternate.ss_sp = handlerStack.data();
    alternate.ss_size = handlerStack.size();
    sigaltstack(&alternate, nullptr);

    struct sigaction action{};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < fatalSignals.size(); ++i) {
        struct sigaction before{};
        sigaction(fatalSignals.at(i), nullptr, &before);
        // Installing twice must not make the handler its own earlier one.
        if ((before.sa_flags & SA_SIGINFO) == 0 || before.sa_sigaction != OnSignal) earlier.at(i) = before;
        sigaction(fatalSignals.at(i), &action, nullptr);
    }
    std::set_terminate(OnTerminate);
}

fs::path RecordIn(const fs::path& home) {
    return home / "crash-report";
}

std::vector<End> TakeRecord(const fs::path& record) {
    std::vector<End> ends;
    std::error_code error;
    // A link is not read, since the error log goes to the server: it is only removed.
    if (fs::is_symlink(fs::symlink_status(record, error))) fs::remove(record, error);
    if (!fs::is_regular_file(fs::symlink_status(record, error))) return ends;
    std::ifstream file(record, std::ios::binary);
    std::string text(longestRecord, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    file.close();
    fs::remove(record, error);

    size_t from = 0;
    while (from < text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        const std::string_view line = std::string_view(text).substr(from, end - from);
        from = end + 1;
        if (line.starts_with(reasonStart)) {
            ends.push_back({.reason = std::string(line.substr(reasonStart.size())), .stack = ""});
        } else if (!ends.empty() && !line.empty()) {
            std::string& stack = ends.back().stack;
            stack += fmt::format("{}{}", stack.empty() ? "" : "\n", line);
        }
    }
    return ends;
}

size_t DescribeSignal(const siginfo_t& info, pid_t ownPid, std::string_view thread, char* text, size_t size) {
    Line line(text, size);
    line << reasonStart << "ended by " << NameOf(info.si_signo);
    if (info.si_code > 0 && info.si_signo != SIGABRT) {
        line << ", " << FaultOf(info) << " at ";
        line.Hex(reinterpret_cast<uintptr_t>(info.si_addr));
    } else if (info.si_pid == ownPid) {
        line << (info.si_signo == SIGABRT ? ", the game aborted itself" : ", raised by the game itself");
    } else {
        line << ", sent by process ";
        line.Decimal(static_cast<unsigned long>(info.si_pid));
    }
    line << ", on thread " << thread;
    return line.length();
}

std::string DescribeTerminate(const std::exception_ptr& error, std::string_view thread) {
    std::string what = "std::terminate, with no exception in flight";
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            what = fmt::format("an uncaught exception: {}", exception.what());
        } catch (...) {
            what = "an uncaught exception that is no std::exception";
        }
    }
    return fmt::format("{}ended by {}, on thread {}", reasonStart, what, thread);
}

}  // namespace gorvex::FatalEnd
