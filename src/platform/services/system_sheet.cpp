/*
 * Drives a sheet by one number, shown_, which Update moves between 0 and 1 and Place turns into
 * the body's position, the shade and the guard. Close only starts the way out; the Update that
 * gets back to 0 destroys the node and runs the callback.
 */
#include "platform/services/system_sheet.h"

#include "platform/ui/build.h"

namespace gorvex {
namespace {

constexpr float slideTime = 0.25f;
constexpr int guardDepth = 1000;

}  // namespace

SystemSheet& SystemSheet::Build(Node& root, float height) {
    root.Add<Panel>().depth = theme::layer::system;
    auto& sheet = root.Add<SystemSheet>();
    sheet.height_ = height;
    sheet.shade_ = ui::Fill(root, {.name = "Shade", .blocksTouches = true});
    sheet.body = ui::Group(root, {.name = "Body"});
    // While the sheet moves, a tap meant for the game must not land on one of its buttons.
    sheet.guard_ = ui::TouchArea(root, {.name = "Guard", .depth = guardDepth});
    sheet.Place();
    return sheet;
}

void SystemSheet::Close(Action onClosed) {
    if (std::exchange(closing_, true)) return;
    onClosed_ = std::move(onClosed);
    // Raises the guard at once, so that no button can be hit between this call and the next
    // Update.
    Place();
}

void SystemSheet::Update() {
    const float step = Time::realDeltaTime() / slideTime;
    shown_ = std::clamp(shown_ + (closing_ ? -step : step), 0.f, 1.f);
    Place();
    if (closing_ && shown_ == 0) {
        node().Destroy();
        if (onClosed_) onClosed_();
    } else if (!closing_ && Input::current().WasReleased(Key::Escape)) {
        onBack();
    }
}

void SystemSheet::Place() {
    // Squared, so the sheet slows down as it arrives: at shown_ 0.5 a sheet 600 high is still 150
    // units low.
    const float hidden = (1 - shown_) * (1 - shown_);
    body->SetLocalPosition(Vec2{0, -World::current().viewSize().y / 2 - hidden * height_});
    shade_->SetAlpha(theme::dim.a * shown_);
    guard_->SetActive(closing_ || shown_ < 1);
}

}  // namespace gorvex
