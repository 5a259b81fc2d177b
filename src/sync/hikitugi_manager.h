// Moves the saved game between devices by a transfer code, and brings this device's own game back from the server.
#pragma once

#include <string>

#include "kit/singleton_component.h"
#include "sync/transfer_code_prefs.h"

namespace gorvex {

class ConnectionHikitugi;

class HikitugiManager : public SingletonComponent<HikitugiManager> {
public:
    // The code opens the player's saved game: never log it.
    std::string hikitugiCode() const { return transferCodePrefs.value(); }
    void SetHikitugiCode(const std::string& code) const { transferCodePrefs.SetValue(code); }
    bool hasCode() const { return !hikitugiCode().empty(); }

    // Shows no message. A failure leaves the stored code as it was.
    Routine RequestCode();
    // Both tell the player the outcome, and end the app after a success so that it starts over with the new state.
    Routine Hikitugi(std::string userName, std::string code);
    Routine Restore();

private:
    Routine TakeOver(Ref<ConnectionHikitugi> transfer, std::string userName, std::string code);
};

}  // namespace gorvex
