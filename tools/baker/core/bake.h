// Carries out a plan: makes what the cache lacks, in parallel, and brings the assets folder up to date.
#pragma once

#include "core/plan.h"

namespace gorvex::baker {

struct BakeOptions {
    fs::path out;
    fs::path cache;
    std::string only;  // a shell pattern found anywhere in a job's name or outputs; empty for all
    int jobs = 1;
};

// False when a job failed; each failure has been printed.
bool Bake(const Plan& plan, const BakeOptions& options);

}  // namespace gorvex::baker
