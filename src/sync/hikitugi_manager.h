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

    // A code hands over the server's copy of the game, so each of these first sends what changed on the device since
    // the last upload: what the new device gets is what this one showed when its code was shown.
    // Shows no message. A failure, of the upload as well, leaves the stored code as it was.
    Routine RequestCode();
    // Before a stored code is shown again. With nothing to send there is neither exchange nor connecting dialog.
    Routine SendGameData();
    // Both tell the player the outcome, and end the app after a success so that it starts over with the new state.
    Routine Hikitugi(std::string userName, std::string code);
    Routine Restore();

private:
    Routine UploadThenRequestCode();
    // Sets `isUploaded_`: whether the server's copy held everything when the upload ended.
    Routine Upload();
    Routine TakeOver(Ref<ConnectionHikitugi> transfer, std::string userName, std::string code);

    bool isUploaded_ = false;
};

}  // namespace gorvex
