// What ended the process when it ended by itself: a fatal signal or std::terminate. Each says so on standard error and
// appends the same lines to a record in the home folder, which the next start hands to the error log.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gorvex::FatalEnd {

// SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, each followed by a short stack, and std::terminate with the text of
// the exception. The process then ends as it would have without them, with its core dump, and a handler that was
// there before (a sanitiser's) still runs. Call it on the main thread, which gets a stack of its own for the handler:
// a stack overflow leaves none.
void Install(const std::filesystem::path& record);

// Where the record lies in a home folder.
std::filesystem::path RecordIn(const std::filesystem::path& home);

struct End {
    std::string reason;
    // The first frames of the stack, a line each.
    std::string stack;

    bool operator==(const End&) const = default;
};

// The ends that earlier runs left in the record, the latest last, after which it is removed. Never raises.
std::vector<End> TakeRecord(const std::filesystem::path& record);

// The line said for a signal, as "gorvex: ended by SIGSEGV, ...", on the named thread of the process ownPid. It
// allocates nothing and is cut to fit. Returns its length.
size_t DescribeSignal(const siginfo_t& info, pid_t ownPid, std::string_view thread, char* line, size_t size);

// The line said for std::terminate, with the text of the exception in flight if there is one.
std::string DescribeTerminate(const std::exception_ptr& error, std::string_view thread);

}  // namespace gorvex::FatalEnd
