/*
 * Asks the desktop service for the tracking consent and hands its status to the callback; without
 * a callback nothing is asked.
 */
#include "ads/ad_plugin_utility.h"

#include "platform/services/desktop.h"

namespace Orvane::Ad {

void AdPluginUtility::RequestTrackingAuthorization(const OnCompleteCallback& onComplete) {
    if (onComplete) onComplete(gorvex::Desktop::current().RequestTrackingConsent());
}

void AdPluginUtility::OnRequestComplete(int status) {
    if (*_onComplete) (*_onComplete)(status);
}

}  // namespace Orvane::Ad
