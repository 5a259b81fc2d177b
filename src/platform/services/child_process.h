// Another program, started without a shell and never waited for.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace gorvex {

class ChildProcess {
public:
    enum class Output { Ignored, Kept };

    // The program is looked up on the search path. One that cannot start is logged and counts as failed.
    ChildProcess(std::vector<std::string> command, Output output);
    // Leaves the program running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool HasEnded();
    bool succeeded() const { return succeeded_; }
    const std::string& output() const { return output_; }
    void Terminate();

private:
    void ReadOutput();

    std::optional<pid_t> id_;
    int pipe_ = -1;
    std::string output_;
    bool succeeded_ = false;
};

}  // namespace gorvex
