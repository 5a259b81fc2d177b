// The request for the player's consent to ad tracking, which the start-up makes before any advert is asked for.
#pragma once

#include <functional>

#include "kit/singleton_component.h"
#include "platform/core/device.h"

namespace Orvane::Ad {

class AdPluginUtility : public gorvex::SingletonComponent<AdPluginUtility> {
public:
    using OnCompleteCallback = std::function<void(int status)>;

    // This platform has no consent dialog, so the answer comes inside the call.
    static void RequestTrackingAuthorization(const OnCompleteCallback& onComplete);
    // Where a platform with a dialog reports its answer.
    static void OnRequestComplete(int status);

private:
    static inline gorvex::PerRun<OnCompleteCallback> _onComplete;
};

}  // namespace Orvane::Ad
