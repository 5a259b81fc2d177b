// The player's real desktop, reached through xdg-open, xdg-email and zenity. It has no motor to vibrate, no phone
// apps and no analytics service.
#pragma once

#include <list>

#include "platform/services/child_process.h"
#include "platform/services/desktop.h"

namespace gorvex {

class LinuxDesktop : public Desktop {
public:
    void Share(const Shared& shared) override;
    std::unique_ptr<PicturePick> PickPicture() override;
    void Vibrate() override {}
    bool IsInstalled(const std::string& /*appId*/) override { return false; }
    void LaunchApp(const std::string& appId) override;
    void SendAnalyticsEvent(const std::string& /*name*/, const EventParameters& /*parameters*/) override {}

private:
    void OpenLink(const std::string& link) override;
    void Launch(std::vector<std::string> command);

    std::list<ChildProcess> children_;
};

}  // namespace gorvex
