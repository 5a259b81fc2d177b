// The server's copy of one player's state, as far as the device has reported it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gorvex::backend {

struct Mirror {
    std::map<std::string, std::string> values;  // by user-data key; a value never sent is that of a fresh install
    std::map<std::string, int> pictures;        // owned copies by picture id

    // False when a restore would bring nothing.
    bool HasProgress() const;
    std::vector<std::string> RestoreLines() const;

    // Takes the other's values, but never a smaller heart case, streak or picture count.
    void Overlay(const Mirror& other);
    // The same for two installs of one player, whose bought hearts were paid for separately and so add up.
    void Absorb(const Mirror& other);
};

// Whether a restore line could carry the value of this user-data key.
bool IsSoundValue(const std::string& key, const std::string& value);

}  // namespace gorvex::backend
