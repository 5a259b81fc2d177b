// The set-up that both AppLovin adapters share.
#pragma once

#include <string>

namespace Orvane::Ad::AppLovinManager {

// Starts the SDK once a run, and never in a development run. Every call names the node that gets its events.
void Initialize(const std::string& objectName);
// Passes on the main manager's isMute.
void SetMute();

}  // namespace Orvane::Ad::AppLovinManager
