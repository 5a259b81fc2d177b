/*
 * Ties each adapter to the manager on its node and turns a full-screen advert into a routine that
 * can be awaited. Show clears the old outcome, starts the advert and waits until EndShow or
 * FailShow lowers the showing flag.
 */
#include "ads/mediation/ad_plugin.h"

#include <stdexcept>

#include "ads/mediation/ad_manager.h"
#include "ads/mediation/member_name.h"

namespace Orvane::Ad {

using Position = AdPlugin::Position;

void AdPluginBase::Wake() {
    // Set before OnCreate, which may already use adManager().
    adManager_ = &*Get<AdManager>();
    OnCreate();
}

std::string ToString(Position position) {
    return MemberName(position, {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight"});
}

bool IsTop(Position position) {
    return position == Position::Top || position == Position::TopLeft || position == Position::TopRight;
}

Vec2 AnchorOf(Position position) {
    switch (position) {
        case Position::Top: return {0.5f, 1};
        case Position::Bottom: return {0.5f, 0};
        case Position::TopLeft: return {0, 1};
        case Position::TopRight: return {1, 1};
        case Position::BottomLeft: return {0, 0};
        case Position::BottomRight: return {1, 0};
    }
    throw std::invalid_argument("unsupported position=" + ToString(position));
}

void AdPluginFullScreen::OnFinishReady() {
    // The event is emptied before its callbacks run, so one that is added meanwhile waits for the
    // next load.
    std::exchange(onFinishReady, {})();
}

void AdPluginFullScreen::QueueFinishReady() {
    adManager().EnqueueEvent([this] { OnFinishReady(); });
}

void AdPluginFullScreen::BeginShow() {
    isError_ = false;
    isShowing_ = true;
}

void AdPluginFullScreen::FailShow() {
    isError_ = true;
    EndShow();
}

Routine AdPluginInterstitial::Show() {
    isClick_ = false;
    // Must precede the start: an advert that fails inside that call lowers the flag at once, and
    // raising it afterwards would leave the wait without an end.
    BeginShow();
    StartInterstitial();
    co_await gorvex::While([this] { return isShowing(); });
}

Routine AdPluginMovie::Show() {
    isComplete_ = false;
    BeginShow();
    StartMovie();
    co_await gorvex::While([this] { return isShowing(); });
}

}  // namespace Orvane::Ad
