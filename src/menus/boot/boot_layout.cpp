/*
 * Builds the nodes of the start screen and hands them to the Boot component through its fields and
 * events. Boot then shows and hides them as its routines advance: the splash first, the connecting
 * sign during the server exchange, and the loading part during a download. The progress bar and
 * the failure view hang on events, so Boot needs no knowledge of those widgets.
 */
#include <algorithm>

#include "kit/bug_reporter_view.h"
#include "kit/create_template.h"
#include "kit/effects/feather_vol2.h"
#include "kit/parts/indicator.h"
#include "kit/screen_layout.h"
#include "kit/transition_scene.h"
#include "menus/boot/boot.h"
#include "menus/boot/dialog_boot_error.h"
#include "platform/core/device.h"
#include "platform/ui/clip_player.h"

namespace gorvex {
namespace {

constexpr float barWidth = 460;

Ref<Node> BuildConnecting(AnyNode parent) {
    const auto root = ui::Container(parent, {.name = "Connecting"});
    ui::BusyIndicator(root, {0, 0});
    ui::Label(root, {.at = {0, -84}, .text = "通信中…", .style = theme::title.Sized(26)});
    // A quick answer is over before the sign shows, so that it does not flicker.
    const Track appear{.node = root->node(), .alpha = {{0.15f, 0}, {0.4f, 1}}};
    // Played on enabling, so the delay applies each time Boot switches the sign on.
    root->node().Add<ClipPlayer>().Add({.name = "Appear", .tracks = {appear}}).playOnEnable = "Appear";
    return root->node();
}

// Starts inactive; UpdateDownloadPercent switches it on when a download begins.
void BuildLoading(AnyNode parent, Boot& boot) {
    const auto root = ui::Group(parent, {.name = "Loading", .active = false});
    ui::Background(root, "cover")->depth = -2;
    const auto emblem = ui::Picture(root, {.name = "Emblem", .at = {0, 130}, .size = {600, 640}, .texture = "splash"});
    const auto progress = ui::Group(root, {.name = "Progress"});
    ui::Label(progress, {.at = {0, -214}, .text = "データをダウンロードしています", .style = theme::title.Sized(26)});
    ui::Sprite(progress, {.at = {0, -272}, .size = {barWidth, 0}, .sprite = "slider_track"});
    // Pinned by its left end to the left end of the track, at -230, so that it grows to the right.
    const auto bar = ui::Sprite(progress, {.at = {-barWidth / 2, -272}, .sprite = "slider_fill", .pivot = Pivot::left});
    boot.percent =
        ui::Label(progress, {.name = "Percent", .at = {0, -324}, .style = theme::counter.Colored(theme::gilt)});
    // Half the progress gives a width of 230. The width does not fall below the height, so at 0
    // the fill is as wide as it is high.
    boot.onPercent.Add(
        [bar](float value) { bar->SetSize({std::max(barWidth * value, bar->height()), bar->height()}); });
    // The question about starting anyway takes the middle: the logo rises above it, and the stalled bar goes.
    boot.onDownloadFailed.Add([emblem, progress] {
        progress->SetActive(false);
        emblem->node().SetLocalPosition({0, 320});
        emblem->node().SetLocalScale(0.64f);
    });
    boot.loadingRoot = root;
}

}  // namespace

void BootLayout(Node& root) {
    const auto screen = ui::Screen(root);
    // Added before the parts are built, because BuildLoading writes into it. Wake uses
    // connectingRoot, so that field has to be set by the time it runs.
    auto& boot = root.Add<Boot>();
    boot.bootErrorTemplate = DialogBootError::Template;

    ui::Fill(screen, {.name = "Dark", .color = theme::ink, .depth = -3});
    // Starts with an alpha of 0, ready for the fade in of ShowSplash.
    boot.splash = ui::Picture(
        screen, {.name = "Splash", .at = {0, 20}, .size = {600, 640}, .texture = "splash", .color = {1, 1, 1, 0}});
    boot.connectingRoot = BuildConnecting(screen);
    BuildLoading(screen, boot);
    boot.featherManager_vol2 = CreateTemplate::CreateFromResources<FeatherManager_vol2>(screen)->node();
    boot.featherManager_vol2->SetActive(false);

    // It stays for the run, so only the first visit makes one.
    const bool isFirstVisit = TransitionScene::GetHistory(0).empty();
    if (IsDevelopmentRun() && isFirstVisit) root.AddChild("BugReporterView").Add<BugReporterView>();
}

}  // namespace gorvex
