// The bases of the adapters, each of which drives one kind of advert of one network. An adapter lives on its manager's
// node. From an SDK's thread it may write its flags and call EnqueueEvent, and nothing else.
#pragma once

#include <any>
#include <atomic>
#include <string>

#include "ads/mediation/ad_parameter.h"
#include "platform/scene/component.h"

namespace Orvane::Ad {

using gorvex::Action;
using gorvex::Component;
using gorvex::Node;
using gorvex::Ref;
using gorvex::Routine;
using gorvex::Vec2;
using gorvex::Wakeup;

class AdManager;

class AdPluginBase : public Component {
public:
    // May come again at any time, with a new list.
    virtual void SetParameter(const ParameterList& parameter) = 0;

protected:
    AdManager& adManager() const { return *adManager_; }

    virtual void OnCreate() {}

private:
    void Wake() final;

    AdManager* adManager_ = nullptr;
};

// A banner. It reports to the manager's OnFinishCreateBanner, OnFinishReloadBanner and OnClickBanner.
class AdPlugin : public AdPluginBase {
public:
    enum class Position { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

    virtual void CreateBanner(Position position) = 0;
    virtual void DestroyBanner() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Reload() = 0;
};

std::string ToString(AdPlugin::Position position);
bool IsTop(AdPlugin::Position position);
// From (0, 0) at the screen's lower left to (1, 1) at its upper right. Raises for an unknown position.
Vec2 AnchorOf(AdPlugin::Position position);

// What interstitials and rewarded videos share.
class AdPluginFullScreen : public AdPluginBase {
public:
    // Starts a load, which ends in OnFinishReady whether it succeeds or not.
    virtual void Ready() = 0;
    virtual bool IsReady() const = 0;

    bool isShowing() const { return isShowing_; }
    bool isError() const { return isError_; }

    gorvex::Event<> onFinishReady;

protected:
    // Runs the callbacks once and drops them. Main thread only.
    void OnFinishReady();
    // The same from any thread, in the manager's next frame.
    void QueueFinishReady();

    void BeginShow();
    // The show routine reads the other flags as soon as it sees the end, so set those first.
    void EndShow() { isShowing_ = false; }
    void FailShow();

private:
    std::atomic<bool> isShowing_ = false;
    std::atomic<bool> isError_ = false;
};

class AdPluginInterstitial : public AdPluginFullScreen {
public:
    // Ends when the advert has gone.
    Routine Show();
    bool isClick() const { return isClick_; }

protected:
    virtual void StartInterstitial() = 0;
    void SetIsClick(bool isClick) { isClick_ = isClick; }

private:
    std::atomic<bool> isClick_ = false;
};

class AdPluginMovie : public AdPluginFullScreen {
public:
    // Ends when the video has gone.
    Routine Show();
    // It was watched to its reward.
    bool isComplete() const { return isComplete_; }

    virtual void SetCallback_GetReward(const std::function<void(std::any)>& /*callback*/) {}

protected:
    virtual void StartMovie() = 0;
    void SetIsComplete(bool isComplete) { isComplete_ = isComplete; }

private:
    std::atomic<bool> isComplete_ = false;
};

}  // namespace Orvane::Ad
