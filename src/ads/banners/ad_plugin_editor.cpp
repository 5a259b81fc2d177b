/*
 * Draws the banner as a button in a pixel layer and tells the ad manager at once that creating or
 * reloading has finished. Creating, destroying, showing and reloading change fields and then go
 * through Redraw, which builds the button anew from those fields.
 */
#include "ads/banners/ad_plugin_editor.h"

#include <fmt/format.h>

#include "ads/banners/ad_plugin_native.h"
#include "ads/mediation/ad_manager.h"
#include "ads/pixel_layer.h"
#include "platform/ui/theme.h"

namespace Orvane::Ad {

using namespace gorvex;

void AdPluginEditor::OnCreate() {
    bannerSize_ = AdPluginNative::GetBannerSize();
}

void AdPluginEditor::SetParameter(const ParameterList& parameter) {
    Log::Info("SetParameter(" + ToLogText(parameter) + ")");
}

void AdPluginEditor::CreateBanner(Position position) {
    position_ = position;
    createdBanner_ = true;
    SetVisible(true);
    adManager().OnFinishCreateBanner("editor");
}

void AdPluginEditor::DestroyBanner() {
    createdBanner_ = false;
    SetVisible(false);
}

void AdPluginEditor::SetVisible(bool visible) {
    visible_ = visible;
    Redraw();
}

// The count rises even while no button is drawn; the next one drawn shows it.
void AdPluginEditor::Reload() {
    ++reloadCnt_;
    Redraw();
    adManager().OnFinishReloadBanner("true");
}

void AdPluginEditor::Redraw() {
    // The old node goes first, so at most one layer exists, and a hidden or destroyed banner
    // leaves none.
    if (drawing_) std::exchange(drawing_, nullptr)->Destroy();
    if (!createdBanner_ || !visible_) return;

    drawing_ = node().AddChild("EditorLayer");
    const PixelLayer::ButtonSpec spec{.name = "EditorBanner",
                                      .anchor = AnchorOf(position_),
                                      .size = bannerSize_,
                                      .offsetY = IsTop(position_) ? -statusBarHeight_ : 0};
    drawing_->Add<PixelLayer>(theme::layer::banner)
        .AddButton(spec, [&manager = adManager()] { manager.OnClickBanner("editor"); })
        ->SetText(fmt::format("{0}\n reload count={1}", ToString(id), reloadCnt_));
}

}  // namespace Orvane::Ad
