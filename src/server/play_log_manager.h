// Time-stamped lines about what happened to the player's stock, kept until the game server has them.
#pragma once

#include "server/protocol_text.h"
#include "server/send_queue.h"
#include "storage/singleton.h"

namespace gorvex {

class PlayLogManager : public Singleton<PlayLogManager> {
public:
    const std::vector<std::string>& log() const { return queue_.entries; }

    void Add(std::string_view logLine);
    // The mark is for Clear, after a good reply.
    QueueMark SetRequest(RequestLines& request) const;
    void Clear(QueueMark sent);
    void Clear() { Clear(queue_.mark()); }

protected:
    void OnCreate() override;

private:
    void Save() const;

    SendQueue<std::string> queue_;
};

}  // namespace gorvex
