// What is to be baked. Each concern adds its jobs to the plan; planning is cheap, the work happens in Job::make.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/key.h"

namespace gorvex::baker {

// Where a running job finds its inputs and leaves its results.
struct Bench {
    fs::path folder;               // results go here; the folders of the job's outputs exist
    fs::path scratch;              // for files on the way; removed afterwards
    std::vector<fs::path> inputs;  // the result folders of Job::inputs, in order
};

struct Job;
using JobRef = std::shared_ptr<const Job>;

struct Job {
    std::string name;                        // for messages and --only
    std::vector<std::string> outputs;        // paths in the assets folder; none when it only feeds other jobs
    Key key;                                 // the plan adds the outputs' names and the inputs' keys
    std::vector<JobRef> inputs;              // made first
    std::function<void(const Bench&)> make;  // runs later on any thread: capture by value
};

class Plan {
public:
    explicit Plan(fs::path root) : root_(std::move(root)) {}

    JobRef Add(Job job);

    // The folder of sources, assets/.
    fs::path sources() const { return root_ / "assets"; }

    // The key of the baker's own code: a file or a whole folder, relative to tools/baker/.
    Key Code(const std::string& path);

    const std::vector<JobRef>& jobs() const { return jobs_; }
    const std::map<std::string, JobRef>& outputs() const { return outputs_; }

private:
    fs::path root_;
    std::vector<JobRef> jobs_;
    std::map<std::string, JobRef> outputs_;
    std::map<std::string, Key> code_;
};

// A concern announces itself with one constant in its own file: `const Concern sounds("sounds", PlanSounds);`
class Concern {
public:
    using Planner = void (*)(Plan&);

    Concern(const std::string& name, Planner planner);

    static void PlanAll(Plan& plan);
};

}  // namespace gorvex::baker
