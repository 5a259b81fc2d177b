// The one implementation behind every ad network's SDK: sample adverts of made-up shops, which need no connection.
// All calls are for the main thread. Listeners may be called on another, and never after their advert has gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/component.h"

namespace gorvex {

class SampleBannerView;

enum class SampleEvent { Loaded, LoadFailed, ShowFailed, Shown, Clicked, InformationClicked, Completed, Closed };

// In the order of the SDKs' position numbers.
enum class BannerPlace { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class SampleAd {
public:
    using Listener = std::function<void(SampleEvent)>;

    static constexpr double loadSeconds = 0.1;

    virtual ~SampleAd();
    SampleAd(const SampleAd&) = delete;
    SampleAd& operator=(const SampleAd&) = delete;

    // Ends with Loaded or LoadFailed. A load under way is not begun again.
    void Load(const std::string& request = "");
    void KeepEventsOnMainThread() { mayLeaveMainThread_ = false; }

protected:
    // product names it for SampleSteering.
    SampleAd(std::string product, Listener listener);

    const std::string& product() const { return product_; }
    void Raise(SampleEvent event);
    // A tap opens the page that explains the samples.
    void FollowLink(SampleEvent click);

private:
    struct Line;

    // Takes the outcome of a load; says whether there is an advert now.
    virtual bool FinishLoad(bool isFilled) = 0;

    std::string product_;
    std::shared_ptr<Line> line_;
    RoutineHandle load_;
    bool mayLeaveMainThread_ = true;
};

// Shown from its first successful load on, unless it is hidden. A failed load leaves the advert that it has.
class SampleBanner final : public SampleAd {
public:
    SampleBanner(std::string product, BannerPlace place, Listener listener);
    ~SampleBanner() override;

    void SetVisible(bool visible);

private:
    bool FinishLoad(bool isFilled) override;

    BannerPlace place_;
    bool visible_ = true;
    Ref<SampleBannerView> view_;
};

// A load is good for one show, which raises ShowFailed, or else Shown first and Closed last.
class SampleFullScreenAd final : public SampleAd {
public:
    enum class Kind { Poster, InterstitialVideo, RewardedVideo };

    SampleFullScreenAd(std::string product, Kind kind, Listener listener);
    ~SampleFullScreenAd() override;

    bool isLoaded() const { return loaded_.has_value(); }
    bool isShowing() const { return static_cast<bool>(view_); }
    void Show();

    // The product whose poster is taken when this one does not fill.
    std::optional<std::string> fallback;
    // Loads the next advert by itself when one has closed.
    bool reloadsItself = false;

private:
    bool FinishLoad(bool isFilled) override;
    void Close();

    Kind kind_;
    std::optional<Kind> loaded_;
    Ref<Node> view_;
};

}  // namespace gorvex
