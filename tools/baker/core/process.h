// Running other programs (the score and sound tools), never through a shell.
#pragma once

#include <string>
#include <vector>

namespace gorvex::baker {

// Gives what the program printed on both streams. Throws, with that text, unless it ends with status 0.
std::string RunProgram(const std::vector<std::string>& arguments);

}  // namespace gorvex::baker
