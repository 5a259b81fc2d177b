/*
 * Starts a program with posix_spawnp and follows it by polling. The constructor spawns the child
 * and, for kept output, holds on to the reading end of a pipe; each HasEnded then asks after the
 * child without blocking and collects what it has written so far. The result means something only
 * once HasEnded has returned true, so the owner has to go on asking.
 */
#include "platform/services/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <system_error>

#include "platform/core/log.h"

namespace gorvex {
namespace {

constexpr size_t longestOutput = 16 << 10;

// Gives 0 or an error number. The child inherits none of the app's files, locks, sockets or signal settings.
int Spawn(std::vector<std::string>& command, int outputFile, pid_t& id) {
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outputFile >= 0) posix_spawn_file_actions_adddup2(&files, outputFile, STDOUT_FILENO);
    // File actions run in the order they were added. This one has to follow the dup2, whose source
    // is among the files it closes.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    const int error = posix_spawnp(&id, arguments.front(), &files, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return error;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, Output output) {
    std::array<int, 2> ends{-1, -1};
    if (output == Output::Kept && pipe2(ends.data(), O_CLOEXEC) == 0) {
        pipe_ = ends[0];
        fcntl(pipe_, F_SETFL, O_NONBLOCK);
    }
    pid_t id = 0;
    const int error = Spawn(command, ends[1], id);
    // While the app held a writing end too, the pipe could never report its end.
    if (ends[1] >= 0) close(ends[1]);
    if (error == 0) {
        id_ = id;
    } else {
        Log::Warning("cannot start " + command.front() + ": " + std::generic_category().message(error));
    }
}

ChildProcess::~ChildProcess() {
    HasEnded();
    if (pipe_ >= 0) close(pipe_);
}

bool ChildProcess::HasEnded() {
    if (!id_) return true;
    int status = 0;
    // Asked before the read, so that a child found ended has already written its last output.
    const pid_t ended = waitpid(*id_, &status, WNOHANG);
    ReadOutput();
    if (ended == 0) return false;
    succeeded_ = ended == *id_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The system may give a reaped number to another process; without it, Terminate cannot signal
    // that one.
    id_.reset();
    return true;
}

void ChildProcess::Terminate() {
    if (id_) kill(*id_, SIGTERM);
}

void ChildProcess::ReadOutput() {
    if (pipe_ < 0) return;
    std::array<char, 1024> buffer{};
    while (output_.size() < longestOutput) {
        const ssize_t count = read(pipe_, buffer.data(), buffer.size());
        // Covers the end of the output and a pipe that is empty for now; a later call tries again.
        if (count <= 0) return;
        output_.append(buffer.data(), static_cast<size_t>(count));
    }
}

}  // namespace gorvex
