// Named runs of recipe lines that any picture can call like a subject: assets/paintings/*.json.
#pragma once

#include "core/files.h"
#include "paintings/core/instruction.h"

namespace gorvex::baker::paint {

class Motifs {
public:
    explicit Motifs(const fs::path& folder);

    // The lines with every "$name" or "$name/fallback" filled in from the caller, and every motif unfolded.
    std::vector<Instruction> Unfold(const std::vector<std::string>& lines, const Instruction& caller,
                                    int depth = 0) const;

private:
    std::map<std::string, std::vector<std::string>> motifs_;
};

}  // namespace gorvex::baker::paint
