// The ad library on an empty screen, against the real back end, with its sample networks at the test's command.
#pragma once

#include <algorithm>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "ads/ad_manager_app.h"
#include "ads/client/ad_result.h"
#include "ads/mediation/ad_manager.h"
#include "backend/records.h"
#include "backend/service.h"
#include "platform/services/sample_ads/sample_steering.h"
#include "support/game/screenless_game.h"

namespace gorvex::test {

using namespace Orvane::Ad;

class AdGame : public ScreenlessGame {
public:
    using Load = SampleSteering::Load;

    explicit AdGame(DeviceOptions options = {}) : ScreenlessGame(std::move(options)) {
        steering().offersInterstitials = true;
        steering().onRequest = [this](const std::string& request) { requests.push_back(request); };
    }

    static SampleSteering& steering() { return SampleSteering::current(); }
    static AdManagerApp& ads() { return *AdManagerApp::instance(); }
    static AdManager& manager() { return *ads().adManager(); }
    static AdResult& log() { return *AdResult::instance(); }

    // Runs the ad start-up with these members of the operator's "ads".
    void Init(std::string_view settings = "") {
        SetOperatorFile(fmt::format(R"({{"ads": {{{}}}}})", settings));
        RunRoutine(ads().Init());
    }
    // The same with one list of the main manager: "adnetwork", "interstitial" or "movie".
    void InitList(std::string_view list, std::string_view entries) {
        Init(fmt::format(R"("main": {{"{}": [{}]}})", list, entries));
    }

    bool ReadyInterstitial() {
        const auto isReady = std::make_shared<std::optional<bool>>();
        ads().ReadyInterstitial([isReady](bool answer) { *isReady = answer; });
        RunUntil([&] { return isReady->has_value(); }, 200);
        return **isReady;
    }

    int64_t ServerCount(const std::string& kind, const std::string& code, int type) {
        return server().service().Inspect(
            [&](backend::Records& records) { return records.AdResultCount(kind, code, type); });
    }
    int64_t CountRequests(std::string_view start) const {
        return std::ranges::count_if(requests, [&](const std::string& request) { return request.starts_with(start); });
    }

    std::vector<std::string> requests;
};

template <class Slot>
std::vector<std::string> Names(const SlotList<Slot>& slots) {
    std::vector<std::string> names;
    for (const auto& slot : slots) names.push_back(ToString(slot->id()));
    return names;
}

}  // namespace gorvex::test
