/*
 * Runs a program found on the PATH, waits for it and returns what it printed, with output and
 * errors in one text.
 */
#include "core/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace gorvex::baker {

std::string RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int ends[2];
    // Closed on exec, so that a program started meanwhile by another thread does not inherit the
    // writing end and hold the pipe open.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While this copy is open, the reading below would never come to an end.
    close(ends[1]);

    std::string printed;
    char buffer[4096];
    // Read before waiting: a child facing a full pipe would never exit.
    for (ssize_t count = 0; (count = read(ends[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, count);
    close(ends[0]);

    if (!started) throw std::runtime_error("cannot start " + arguments[0] + "; scripts/setup installs it");
    int status = 0;
    // Any status but 0 is a failure, be it an exit code or a signal.
    if (waitpid(child, &status, 0) < 0 || status != 0) throw std::runtime_error(arguments[0] + " failed:\n" + printed);
    return printed;
}

}  // namespace gorvex::baker
