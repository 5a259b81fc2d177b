/*
 * Builds the heart counter in its compact or its full form and hands the parts to the LifeView
 * that drives them. HeartCounter makes the node, adds the view to it and lets one builder fill it
 * in. Each builder hangs its parts under that node and stores the ones that change later in the
 * view's fields. A part that a form lacks leaves its field empty, which LifeView allows for.
 */
#include "platform/ui/build.h"
#include "shop/button_ad_movie.h"
#include "shop/life_view.h"

namespace gorvex {
namespace {

// Starts hidden, and wraps at the full width of its room. The room is what the heart leaves free:
// in the compact form, 108 wide around x 22 begins at -32, just where the heart, 54 wide around
// -59, ends.
void BuildEventLabel(LifeView& view, Vec2 at, Vec2 room) {
    constexpr TextStyle style{.font = Font::SansBold, .size = 18, .color = theme::gilt, .lineHeight = 1.15f};
    view.eventLabel = ui::Label(view, {.name = "Event",
                                       .at = at,
                                       .style = style,
                                       .wrapWidth = room.x,
                                       .maxSize = room,
                                       .colorMarks = false,
                                       .active = false});
}

void BuildCompact(LifeView& view) {
    ui::Sprite(view, {.at = {10, 0}, .size = {150, 46}, .sprite = "pill"});
    ui::Sprite(view, {.at = {-59, 0}, .size = {54, 54}, .sprite = "heart"});
    view.lifeRoot = ui::Group(view, {.name = "Life", .at = {22, 0}});
    view.lifeNumLabel =
        ui::Label(view.lifeRoot, {.name = "LifeNum", .style = theme::counter.Sized(26), .maxSize = {100, 0}});
    BuildEventLabel(view, {22, 0}, {108, 36});
}

void BuildVideoButton(LifeView& view) {
    auto& movie = ui::Group(view, {.name = "ButtonAdMovie", .at = {121, -82}})->Add<ButtonAdMovie>();
    // The handler holds the component by reference. It stays valid after this function returns,
    // because the component belongs to the group and the button hangs under that same group.
    const auto button =
        ui::Button(movie, {.name = "Video", .size = {76, 76}, .face = "round_video"}, [&movie] { movie.OnClick(); });
    const auto gain = ui::Sprite(button->face, {.at = {-32, -22}, .size = {44, 44}, .sprite = "heart"});
    ui::Label(gain, {.name = "Gain", .at = {0, 2}, .text = "+1", .style = theme::outlined.Sized(19)});
    movie.buttonRoot = button->node();
    view.buttonAdMovie = movie;
}

void BuildFull(LifeView& view, const Action& onPlus) {
    ui::Sprite(view, {.at = {8, 0}, .size = {276, 56}, .sprite = "pill"});
    ui::Sprite(view, {.at = {-120, 0}, .size = {68, 68}, .sprite = "heart"});
    view.lifeRoot = ui::Group(ui::Group(view, {.name = "Count", .at = {-18, 0}}), {.name = "Life"});
    // Held by its right edge, the number grows to the left, away from the countdown: it may reach
    // from -80 to -18, while the countdown, 96 wide around 38, begins at -10.
    view.lifeNumLabel = ui::Label(
        view.lifeRoot, {.name = "LifeNum", .style = theme::counter, .pivot = Pivot::right, .maxSize = {62, 0}});
    view.isAdjustLifePos = true;
    view.timerLabel = ui::Label(view, {.name = "Timer",
                                       .at = {38, 0},
                                       .style = theme::label.Colored(theme::gilt),
                                       .maxSize = {96, 0},
                                       .symbols = {{"C", "あと", 0.62f}},
                                       .active = false});
    view.errorLabel = ui::Label(view, {.name = "ClockState",
                                       .at = {0, -42},
                                       .style = theme::outlined.Sized(19).Colored(theme::giltLight),
                                       .active = false});
    BuildEventLabel(view, {1, 0}, {172, 44});
    // Without an action neither button is built, and buttonAdMovie stays empty.
    if (!onPlus) return;
    ui::Button(view, {.name = "Plus", .at = {121, -1}, .size = {66, 66}, .face = "round_plus"}, onPlus);
    BuildVideoButton(view);
}

}  // namespace

Ref<LifeView> ui::HeartCounter(AnyNode parent, const HeartCounterSpec& spec) {
    auto& view = ui::Group(parent, {.name = "HeartCounter", .at = spec.at})->Add<LifeView>();
    if (spec.compact) {
        BuildCompact(view);
    } else {
        BuildFull(view, spec.onPlus);
    }
    return view;
}

}  // namespace gorvex
