/*
 * Loads named runs of lines from JSON and expands a scene into a tree of instructions. Unfold
 * fills in each line from its caller, then makes that line the caller of its motif's lines, so
 * values pass down one level at a time. Names that are neither subject nor motif are rejected
 * here, before anything is drawn.
 */
#include "paintings/motifs.h"

#include <nlohmann/json.hpp>

#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

constexpr int deepestNesting = 8;

// With no tint given, "sky c=$tint/405060 far=1" becomes "sky c=405060 far=1": the fallback runs
// to the next space. Without a fallback, a missing value throws.
std::string FillIn(std::string line, const Instruction& caller) {
    for (std::size_t start = line.find('$'); start != std::string::npos; start = line.find('$', start)) {
        const std::size_t end = std::min(line.find_first_not_of("abcdefghijklmnopqrstuvwxyz", start + 1), line.size());
        const std::string name = line.substr(start + 1, end - start - 1);
        const bool hasFallback = end < line.size() && line[end] == '/';
        if (!hasFallback && !caller.Has(name)) {
            throw std::runtime_error(caller.subject + " needs " + name);
        }
        const std::size_t last = hasFallback ? std::min(line.find(' ', end), line.size()) : end;
        const std::string value = caller.Text(name, hasFallback ? line.substr(end + 1, last - end - 1) : "");
        line.replace(start, last - start, value);
        // Goes on after the value, so a "$" inside it is not expanded again.
        start += value.size();
    }
    return line;
}

}  // namespace

Motifs::Motifs(const fs::path& folder) {
    for (const fs::path& file : ListFiles(folder, ".json")) {
        const auto table = nlohmann::json::parse(ReadFile(file));
        for (const auto& [name, lines] : table.items()) {
            if (Subjects::Find(name) != nullptr || !motifs_.emplace(name, lines).second) {
                throw std::runtime_error(file.string() + ": the name " + name + " is taken");
            }
        }
    }
}

std::vector<Instruction> Motifs::Unfold(const std::vector<std::string>& lines, const Instruction& caller,
                                        int depth) const {
    // Scene lines have depth 0, so motifs may nest eight deep and the ninth level throws instead
    // of recursing forever.
    if (depth > deepestNesting) {
        throw std::runtime_error(caller.subject + " calls itself");
    }
    std::vector<Instruction> unfolded;
    for (const std::string& text : lines) {
        // The reference holds through the recursion, which fills a vector of its own.
        Instruction& line = unfolded.emplace_back(FillIn(text, caller));
        if (const auto motif = motifs_.find(line.subject); motif != motifs_.end()) {
            line.parts = Unfold(motif->second, line, depth + 1);
        } else if (Subjects::Find(line.subject) == nullptr) {
            throw std::runtime_error("no subject or motif is called " + line.subject);
        }
    }
    return unfolded;
}

}  // namespace gorvex::baker::paint
