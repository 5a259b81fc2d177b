// Bringing a saved game back: to another device by a single-use code, or to the same one after a reinstall.
#pragma once

#include "backend/records.h"

namespace gorvex::backend {

// The player's open code, or a new one.
std::string IssueCode(Records& records, const std::string& user);

// The result line and, on success, the restore lines. The code is the caller's alone from then on.
std::vector<std::string> LoadByCode(Records& records, const std::string& user, std::string_view enteredCode);
void ConfirmCode(Records& records, const std::string& user, std::string_view enteredCode);
// Lets the owner of a code open it again.
void ResetCode(Records& records, const std::string& user, std::string_view enteredCode);

// Keeps the mirror out of reach of a fresh install's uploads until the player asks for it.
void SetMirrorAside(Records& records, const std::string& user);
std::vector<std::string> Restore(Records& records, const std::string& user);

}  // namespace gorvex::backend
