// The player: a game on the stepped clock that plays on from wherever its home folder stands, and writes down every
// step that it takes, so that whoever kills it can tell what the next start must find.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "kill/snapshot.h"

namespace gorvex::kill {

enum class Action { Buy, Video, Restore, Start, Round, Next, Leave };

std::string_view NameOf(Action action);

// Whether the game may show `after` once `action` was begun on `before`: as before it, or as after it, which the
// game's own markers may split in two (a round prepared but not paid is no round). No action means no change. When
// the way led through the title, the title may have asked its question, and given its hearts, on the way.
bool Allows(std::optional<Action> action, const Snapshot& before, const Snapshot& after, bool passesTitle);

struct PlayOptions {
    std::filesystem::path home;
    std::filesystem::path journal;
    uint32_t seed = 1;
    int steps = -1;  // below zero: until killed
};

// The status of a start refused because another game holds the home or its data folder.
constexpr int refusedStatus = 3;

// Checks what the last run left, then plays. 0 when every step held; 1 with the reason on the error stream, and
// refusedStatus when the start was refused.
int Play(const PlayOptions& options);

}  // namespace gorvex::kill
