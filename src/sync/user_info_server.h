// Remembers the user data that the game server last received, and finds what has changed since.
#pragma once

#include <string>

#include "platform/core/ordered_map.h"
#include "server/protocol_text.h"
#include "storage/singleton.h"

namespace gorvex {

class UserInfoServer : public Singleton<UserInfoServer> {
public:
    using Values = OrderedMap<std::string, std::string>;

    void CreateChangedData();
    bool HasChangedData() const { return !changedData_.empty(); }
    // Gives what it added, for UpdateSentData after a good reply.
    Values SetRequest(RequestLines& request) const;
    void UpdateSentData(const Values& sent);

protected:
    void OnCreate() override;

private:
    Values sentData_;
    Values changedData_;
};

}  // namespace gorvex
