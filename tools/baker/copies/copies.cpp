// Tables and web pages reach the game as they are.
#include "core/plan.h"

namespace gorvex::baker {
namespace {

void PlanCopies(Plan& plan) {
    for (const char* folder : {"tables", "web"}) {
        for (const fs::path& file : ListFiles(plan.sources() / folder)) {
            const std::string output = file.lexically_relative(plan.sources());
            const std::string bytes = ReadFile(file);
            plan.Add({.name = output, .outputs = {output}, .key = Key(bytes), .make = [=](const Bench& bench) {
                          WriteFile(bench.folder / output, bytes);
                      }});
        }
    }
}

const Concern copies("copies", PlanCopies);

}  // namespace
}  // namespace gorvex::baker
