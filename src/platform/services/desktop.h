// What the app asks of the machine around it: links, mail, sharing, the picture picker and other apps. No call blocks
// the frame, and none fails loudly.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace gorvex {

// The picture picker while it is open. Dropping it closes the picker.
class PicturePick {
public:
    virtual ~PicturePick() = default;

    // To be asked once a frame.
    virtual bool IsDone() = 0;
    // None when the player gave up.
    virtual std::optional<std::filesystem::path> picture() const = 0;
};

class Desktop {
public:
    struct Shared {
        std::string text;
        std::string url;
        std::filesystem::path picture;
    };
    using EventParameters = std::map<std::string, std::string>;

    // An UnattendedDesktop, unless this run has installed another.
    static Desktop& current();
    static void Install(std::unique_ptr<Desktop> desktop);

    virtual ~Desktop() = default;

    // Web addresses only: anything else might start a program, so it is logged and dropped.
    void OpenUrl(const std::string& url);
    void OpenMail(const std::string& address, const std::string& subject, const std::string& body);

    virtual void Share(const Shared& shared) = 0;
    virtual std::unique_ptr<PicturePick> PickPicture() = 0;
    virtual void Vibrate() = 0;
    virtual bool IsInstalled(const std::string& appId) = 0;
    virtual void LaunchApp(const std::string& appId) = 0;
    virtual void SendAnalyticsEvent(const std::string& name, const EventParameters& parameters) = 0;
    // The status of the consent to ad tracking; 0 where nobody has to be asked.
    virtual int RequestTrackingConsent() { return 0; }

protected:
    virtual void OpenLink(const std::string& link) = 0;
};

// Random, made once, and kept beside the data folder so that it outlives the saved game. It opens the player's
// account: never log it.
std::string DeviceUniqueId();
std::string DeviceModel();
std::string OperatingSystemName();

}  // namespace gorvex
