// The slots: one for each network that the ad server lists, with its parameters and priority. A slot makes its adapter
// on the manager's node when it first needs it, and shares it with the other slots of that class. Whoever uses a slot
// across frames shares its ownership, since a new fetch may drop it from the manager's list.
#pragma once

#include <memory>
#include <span>

#include "ads/mediation/ad_plugin.h"

namespace Orvane::Ad {

enum class BannerId { None, AdMobMediation, Nend, Orvane, AdMob, iAd, iMobile };
enum class InterstitialId { None, Nend, AdMob, AppLovin, NendVideo, NendFullBoard };
enum class MovieId { None, EngineAds, AdColony, AppLovin, Maio, Nend };

std::string ToString(BannerId id);
std::string ToString(InterstitialId id);
std::string ToString(MovieId id);

template <class IdType, class Plugin>
class AdSlot {
public:
    using Id = IdType;

    explicit AdSlot(Node& managerNode) : managerNode_(managerNode) {}
    virtual ~AdSlot() = default;

    void Init(Id id) { id_ = id; }
    void SetParameter(ParameterList parameter, int newPriority) {
        parameter_ = std::move(parameter);
        priority = newPriority;
        if (plugin_) plugin_->SetParameter(parameter_);
    }

    Id id() const { return id_; }
    const Ref<Plugin>& plugin() const { return plugin_; }

    int priority = 0;  // a weight, or for videos a rank

protected:
    void MakePlugin() {
        if (plugin_) return;
        plugin_ = GetPlugin();
        if (plugin_) plugin_->SetParameter(parameter_);
    }
    void ForgetPlugin() { plugin_ = nullptr; }

    // The first adapter of the class on the manager's node that suits, or a new one.
    template <class T>
    T& GetPluginSub(const std::function<bool(const T&)>& suits = [](const T&) { return true; }) const {
        for (const Ref<T>& plugin : managerNode_->GetAllInChildren<T>()) {
            if (plugin->enabled() && suits(*plugin)) return *plugin;
        }
        return managerNode_->Add<T>();
    }

private:
    // Raises for an id without an adapter.
    virtual Ref<Plugin> GetPlugin() const = 0;

    Ref<Node> managerNode_;
    Id id_ = Id::None;
    ParameterList parameter_;
    Ref<Plugin> plugin_;
};

class AdNetwork final : public AdSlot<BannerId, AdPlugin> {
public:
    using AdSlot::AdSlot;

    void CreateBanner(AdPlugin::Position position);
    void DestroyBanner();
    // Showing and reloading create the banner when there is none.
    void SetVisible(bool visible);
    void Reload();
    bool createdBanner() const { return createdBanner_; }

    // Destroys its banner and its adapter, as far as none of the remaining slots uses them.
    void Destroy(std::span<const std::shared_ptr<AdNetwork>> remaining);

private:
    Ref<AdPlugin> GetPlugin() const override;

    bool createdBanner_ = false;
    AdPlugin::Position position_ = AdPlugin::Position::Top;
};

template <class IdType, class Plugin>
class AdSlotFullScreen : public AdSlot<IdType, Plugin> {
public:
    using AdSlot<IdType, Plugin>::AdSlot;
    using AdSlot<IdType, Plugin>::plugin;

    // onFinish runs when the load has ended; at once when there is nothing to load.
    void Ready(const Action& onFinish) {
        const bool wasReady = IsReady();
        this->MakePlugin();
        if (wasReady || !plugin()) {
            if (onFinish) onFinish();
            return;
        }
        plugin()->onFinishReady.Add(onFinish);
        plugin()->Ready();
    }
    bool IsReady() const { return plugin() && plugin()->IsReady(); }
    bool IsError() const { return plugin() && plugin()->isError(); }
    Routine Show() const { return plugin() ? plugin()->Show() : Routine(); }
};

class AdNetworkInterstitial final : public AdSlotFullScreen<InterstitialId, AdPluginInterstitial> {
public:
    using AdSlotFullScreen::AdSlotFullScreen;

    bool IsClick() const { return plugin() && plugin()->isClick(); }

private:
    Ref<AdPluginInterstitial> GetPlugin() const override;
};

class AdNetworkMovie final : public AdSlotFullScreen<MovieId, AdPluginMovie> {
public:
    using AdSlotFullScreen::AdSlotFullScreen;

    bool IsComplete() const { return plugin() && plugin()->isComplete(); }

private:
    Ref<AdPluginMovie> GetPlugin() const override;
};

template <class Slot>
using SlotList = std::vector<std::shared_ptr<Slot>>;

}  // namespace Orvane::Ad
