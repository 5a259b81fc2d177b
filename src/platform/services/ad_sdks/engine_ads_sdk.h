// What the adapter of the engine's own video network needs of it, over the sample adverts. There is one for the whole
// app. Once initialised it keeps a video loaded by itself. Listeners may be called on another thread.
#pragma once

#include <mutex>
#include <vector>

#include "platform/services/sample_ads/sample_ad.h"

namespace gorvex {

class EngineAdsSdk : public Component {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnAdsReady(const std::string& placementId) = 0;
        virtual void OnAdsError(const std::string& message) = 0;
        virtual void OnAdsStart(const std::string& placementId) = 0;
        virtual void OnAdsFinish(const std::string& placementId, ShowResult result) = 0;
    };

    static EngineAdsSdk& instance();
    static bool isSupported();

    void AddListener(Listener& listener);
    // Waits for a call to that listener to end.
    void RemoveListener(Listener& listener);

    void Initialize(const std::string& gameId);
    bool isReady() const { return sample_ && sample_->isLoaded(); }
    void Show();

private:
    void Tell(SampleEvent event);

    std::mutex mutex_;  // guards the next two
    std::vector<Listener*> listeners_;
    bool isWatched_ = false;
    std::optional<SampleFullScreenAd> sample_;
};

}  // namespace gorvex
