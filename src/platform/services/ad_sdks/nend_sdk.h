// What the nend adapters need of their network, over the sample adverts. Handlers may run on another thread.
#pragma once

#include <atomic>

#include "platform/services/sample_ads/sample_ad.h"

namespace gorvex::NendSdk {

struct Spot {
    int id = 0;
    std::string apiKey;
};

// Stands on the banner's node before the banner does.
class BannerParams : public Component {
public:
    virtual std::string MakeParams() const = 0;
};

// Loads, shows and refreshes itself from the moment it is added.
class Banner : public Component {
public:
    enum class Event { Loaded, FailedToReceive, Received, Clicked, Returned, InformationClicked };
    using Handler = std::function<void(Event event, const std::string& message)>;

    static constexpr double refreshSeconds = 60;

    explicit Banner(Handler handler) : handler_(std::move(handler)) {}

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // These two stop and go on with the refreshing.
    void Pause() { refresh_.Stop(); }
    void Resume();

private:
    void Wake() override;
    void OnDestroy() override { sample_.reset(); }
    void SetVisible(bool visible);
    void Tell(SampleEvent event) const;

    Handler handler_;
    RoutineHandle refresh_;
    std::unique_ptr<SampleBanner> sample_;
};

// There is one for the whole app. It reports the result of a show when the advert has gone.
class Interstitial : public Component {
public:
    static constexpr int success = 0;
    enum class Click { Download, Close, Information };

    struct Handlers {
        std::function<void(int statusCode, int spotId)> onLoaded;
        std::function<void(int showResult, int spotId)> onShown;
        std::function<void(Click click, int spotId)> onClicked;
    };

    // None until one has been added to a node.
    static Ref<Interstitial> instance();

    explicit Interstitial(Handlers handlers);

    void SetAutoReload(bool on) { sample_->reloadsItself = on; }
    void Load(const Spot& spot);
    void Show() { sample_->Show(); }

private:
    void Wake() override;
    void OnDestroy() override { sample_.reset(); }
    void Tell(SampleEvent event) const;

    Handlers handlers_;
    std::atomic<int> spotId_ = 0;
    std::unique_ptr<SampleFullScreenAd> sample_;
};

class FullBoard {
public:
    enum class Event { Loaded, FailedToLoad, Shown, Clicked, Dismissed };
    using Handler = std::function<void(Event event, const std::string& errorKind)>;

    FullBoard(const Spot& spot, Handler handler);

    void Load() { sample_.Load(std::to_string(spotId_)); }
    // It has no event for a show that fails: that one is dismissed at once.
    void Show() { sample_.Show(); }

private:
    int spotId_;
    SampleFullScreenAd sample_;
};

class Video {
public:
    enum class Kind { Interstitial, Rewarded };
    enum class Event {
        Loaded,
        FailedToLoad,
        FailedToPlay,
        Shown,
        Started,
        Stopped,
        Completed,
        Clicked,
        InformationClicked,
        Closed,
        Rewarded
    };
    struct Notice {
        Event event;
        int errorCode = 0;
        std::string currencyName;
        int currencyAmount = 0;
    };
    using Handler = std::function<void(const Notice&)>;

    Video(Kind kind, const Spot& spot, Handler handler);

    // The full board that an interstitial shows when there is no video.
    void AddFallback(const Spot& fullBoard);
    void Load() { sample_.Load(std::to_string(spotId_)); }
    bool isLoaded() const { return sample_.isLoaded(); }
    void Show() { sample_.Show(); }

private:
    void Tell(SampleEvent event);
    void Tell(Event event) const { handler_({.event = event}); }

    Kind kind_;
    int spotId_;
    Handler handler_;
    bool isPlaying_ = false;  // touched by Tell alone
    SampleFullScreenAd sample_;
};

}  // namespace gorvex::NendSdk
