/*
 * Checks a nend key and spot id before they become an SDK spot, and words a video's notices for
 * the log, with details for a failed load and for a reward.
 */
#include "ads/nend_spot.h"

#include <fmt/format.h>

#include "ads/mediation/member_name.h"
#include "platform/core/text.h"

namespace Orvane::Ad {

using namespace gorvex;

bool IsSoundNendKey(const std::string& apiKey) {
    return apiKey.find(':') == std::string::npos;
}

std::optional<NendSdk::Spot> ParseNendSpot(const std::string& apiKey, const std::string& spotId) {
    const std::optional<int> id = Text::TryParseInt(spotId);
    // The optional is tested, not the number in it, so spot id "0" passes. A key such as "ab:c" is
    // refused whatever the id is.
    if (id && IsSoundNendKey(apiKey)) return NendSdk::Spot{.id = *id, .apiKey = apiKey};
    Log::Warning("the ad server sent an unusable nend spot");
    return std::nullopt;
}

std::string ToLogText(const NendSdk::Video::Notice& notice) {
    using Event = NendSdk::Video::Event;
    const std::string name =
        MemberName(notice.event, {"AdLoaded", "AdFailedToLoad", "AdFailedToPlay", "AdShown", "AdStarted", "AdStopped",
                                  "AdCompleted", "AdClicked", "InformationClicked", "AdClosed", "Rewarded"});
    if (notice.event == Event::FailedToLoad) return fmt::format("{}(errorCode={})\n", name, notice.errorCode);
    // The remaining events return the bare name, without the line break that ends the two detailed
    // forms.
    if (notice.event != Event::Rewarded) return name;
    return fmt::format("{}(currencyName={},currencyAmount={})\n", name, notice.currencyName, notice.currencyAmount);
}

}  // namespace Orvane::Ad
