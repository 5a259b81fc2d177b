// The banner of the maker's own ads. It rotates them by weight, and favours those whose app is not installed yet.
#pragma once

#include "ads/in_house/ad_view.h"
#include "ads/mediation/ad_plugin.h"

namespace Orvane::Ad {

class AdPluginOrvane : public AdPlugin {
public:
    using AdInfo = InHouseAd;
    using AdInfoList = std::vector<std::shared_ptr<AdInfo>>;

    void SetParameter(const ParameterList& parameter) override;
    void CreateBanner(Position position) override;
    void DestroyBanner() override;
    void SetVisible(bool visible) override;
    void Reload() override;

    // Picks the next ad: another than the current one, where there is another.
    void SetAdInfoCurrent();
    const std::shared_ptr<AdInfo>& adInfoCurrent() const { return adInfoCurrent_; }
    const AdInfoList& adInfos() const { return adInfos_; }

private:
    static std::shared_ptr<AdInfo> ChoiceRandom(const AdInfoList& list);
    static bool IsInstalledApp(const std::string& address);
    void LowerInstalledApps();

    AdInfoList adInfos_;
    std::shared_ptr<AdInfo> adInfoCurrent_;
    Ref<AdView> adView_;
};

}  // namespace Orvane::Ad
