/*
 * Collects jobs from the registered concerns and completes their keys. Concerns register while the
 * program's constants are set up; PlanAll() later runs them in order of name, and each adds jobs
 * through Plan::Add().
 */
#include "core/plan.h"

#include <stdexcept>

namespace gorvex::baker {
namespace {

std::multimap<std::string, Concern::Planner>& Planners() {
    // Created on first use, because constants in other files may register before this file's own
    // are set up.
    static std::multimap<std::string, Concern::Planner> planners;
    return planners;
}

}  // namespace

JobRef Plan::Add(Job job) {
    for (const std::string& output : job.outputs) job.key = job.key.With(output);
    // A changed input thus changes the key of every job built on it.
    for (const JobRef& input : job.inputs) job.key = job.key.With(input->key);
    if (job.key.hex().empty()) throw std::runtime_error(job.name + " has no key");

    const JobRef added = std::make_shared<const Job>(std::move(job));
    for (const std::string& output : added->outputs) {
        if (!outputs_.emplace(output, added).second) throw std::runtime_error("two jobs make " + output);
    }
    jobs_.push_back(added);
    return added;
}

Key Plan::Code(const std::string& path) {
    if (const auto known = code_.find(path); known != code_.end()) return known->second;
    const fs::path code = root_ / "tools/baker" / path;
    // Starts from the path, so equal code at two paths gives different keys.
    Key key(path);
    for (const fs::path& file : fs::is_directory(code) ? ListFiles(code) : std::vector{code}) {
        key = key.With(ReadFile(file));
    }
    return code_[path] = key;
}

Concern::Concern(const std::string& name, Planner planner) {
    Planners().emplace(name, planner);
}

void Concern::PlanAll(Plan& plan) {
    for (const auto& [name, planner] : Planners()) {
        try {
            planner(plan);
        } catch (const std::exception& error) {
            throw std::runtime_error(name + ": " + error.what());
        }
    }
}

}  // namespace gorvex::baker
