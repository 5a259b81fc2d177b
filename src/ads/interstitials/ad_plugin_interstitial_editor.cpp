/*
 * Imitates an interstitial without any SDK: Ready starts a timer, its end marks the ad as loaded,
 * and a show puts up two buttons until Close is pressed.
 */
#include "ads/interstitials/ad_plugin_interstitial_editor.h"

#include "ads/pixel_layer.h"
#include "platform/scene/world.h"
#include "platform/ui/theme.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace {

constexpr double loadSeconds = 1;
constexpr float closeHeight = 100;

}  // namespace

void AdPluginInterstitialEditor::SetParameter(const ParameterList& parameter) {
    Log::Info("SetParameter(" + ToLogText(parameter) + ")");
}

void AdPluginInterstitialEditor::Ready() {
    // A repeated Ready makes the ad unavailable again until the timer ends.
    loaded_ = false;
    Invoke(loadSeconds, [this] { FinishReady(); });
}

void AdPluginInterstitialEditor::FinishReady() {
    loaded_ = true;
    OnFinishReady();
}

void AdPluginInterstitialEditor::StartInterstitial() {
    if (!loaded_) return FailShow();

    const Vec2 screen = World::current().screenSize();
    auto& layer = node().AddChild("EditorInterstitial").Add<PixelLayer>(theme::layer::advert);
    // On a screen 1920 high this button takes the upper 1820 and Close the lower 100.
    layer.AddButton({.name = ToString(id), .anchor = Pivot::top, .size = {screen.x, screen.y - closeHeight}},
                    [this] { SetIsClick(true); });
    layer.AddButton({.name = "Close", .anchor = Pivot::bottom, .size = {screen.x, closeHeight}}, [this, &layer] {
        layer.node().Destroy();
        // Cleared before EndShow, so that whoever hears of the end finds the ad spent.
        loaded_ = false;
        EndShow();
    });
}

}  // namespace Orvane::Ad
