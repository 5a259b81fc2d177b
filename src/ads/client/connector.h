// One exchange with the ad server: a MessagePack map posted, and one answered. The caller adds a connector to its node,
// starts Connect on it, waits, reads the results and destroys it. A debug build raises again what it has logged, so
// Connect runs as a routine of its own.
#pragma once

#include "ads/client/pack_value.h"
#include "ads/mediation/ad_plugin.h"

namespace Orvane::Ad {

class Connector : public Component {
public:
    static constexpr double timeLimit = 30;
    static constexpr size_t maxResponseSize = 256 << 10;

    static int OS_CODE();

    // A response came and was handled without error.
    bool success() const { return success_; }

protected:
    using OnCreatePostData = std::function<void(PackMap& request)>;
    using OnParseResponse = std::function<void(const PackMap& response)>;

    Routine _Connect(std::string url, OnCreatePostData onCreatePostData, OnParseResponse onParseResponse);
    // The end of _Connect, for a response's body however it came.
    void Receive(gorvex::ByteSpan body, const OnParseResponse& onParseResponse);

private:
    static PackMap CreatePostData();
    static void ParseResponse(gorvex::ByteSpan body, const OnParseResponse& onParseResponse);

    bool success_ = false;
};

}  // namespace Orvane::Ad
