// The desktop of a run that nobody sits at: it starts nothing, notes what was asked, and answers as it is told.
#pragma once

#include <set>
#include <vector>

#include "platform/services/desktop.h"

namespace gorvex {

class UnattendedDesktop : public Desktop {
public:
    // Raises when the run has installed another desktop.
    static UnattendedDesktop& current() { return dynamic_cast<UnattendedDesktop&>(Desktop::current()); }

    void Share(const Shared& shared) override { shares.push_back(shared); }
    std::unique_ptr<PicturePick> PickPicture() override;
    void Vibrate() override { ++vibrations; }
    bool IsInstalled(const std::string& appId) override { return installedApps.contains(appId); }
    void LaunchApp(const std::string& appId) override { launchedApps.push_back(appId); }
    void SendAnalyticsEvent(const std::string& name, const EventParameters& parameters) override {
        analyticsEvents.emplace_back(name, parameters);
    }

    std::vector<std::string> links;  // web and mailto
    std::vector<Shared> shares;
    std::vector<std::string> launchedApps;
    std::vector<std::pair<std::string, EventParameters>> analyticsEvents;
    int vibrations = 0;

    std::set<std::string> installedApps;
    bool pickerAnswers = true;
    std::optional<std::filesystem::path> pickedPicture;

private:
    void OpenLink(const std::string& link) override { links.push_back(link); }
};

}  // namespace gorvex
