/*
 * Runs a dialog from opening to closing as routines. DialogBase::Open shows the node and then
 * waits on isOpen_, which is cleared only when the closing animation started by Close has
 * finished; after that the node is hidden and the caller's action runs. DialogAnime numbers its
 * openings and closings in turn_, so that a routine resuming late can tell that it has been
 * overtaken.
 */
#include "kit/dialogs/dialog_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/create_template.h"
#include "kit/my_tween.h"
#include "platform/ui/arrange.h"

namespace gorvex {
namespace {

int HeightOf(const Widget& widget) {
    return static_cast<int>(std::lround(widget.height()));
}

}  // namespace

Routine DialogAnime::Open(bool skipAnime) {
    const int turn = ++turn_;
    if (!skipAnime) {
        bg->SetAlpha(0);
        window->SetActive(false);
        co_await FadeBackground(bgAlpha_, timeOfOpen);
        // A Close during the fade has raised turn_; going on would show the window again.
        if (turn != turn_) co_return;
    }
    bg->SetAlpha(bgAlpha_);
    window->SetActive(true);
}

Routine DialogAnime::Close(bool skipAnime, Action onFinish) {
    ++turn_;
    window->SetActive(false);
    if (!skipAnime) co_await FadeBackground(0, timeOfClose);
    // An opening fade may still be running, above all when the animation is skipped, and would go
    // on changing the alpha after it is set to 0.
    MyTween::Stop(bg);
    bg->SetAlpha(0);
    if (onFinish) onFinish();
}

Routine DialogAnime::GiveWayTo(Routine over) {
    const int turn = turn_;
    window->SetActive(false);
    co_await std::move(over);
    // The window returns only if nothing opened or closed the dialog in the meantime.
    if (turn == turn_) window->SetActive(true);
}

Routine DialogAnime::GiveWayTo(RoutineHandle over) {
    const int turn = turn_;
    window->SetActive(false);
    co_await over;
    if (turn == turn_) window->SetActive(true);
}

Routine DialogAnime::FadeBackground(float alpha, float time) {
    MyTween& tween = MyTween::Add(bg, time).Fade(alpha);
    co_await Seconds(time);
    co_await tween.Finished();
}

void DialogAdjuster::Wake() {
    // Measured once, so that Resize works from the same base each time and repeated calls do not
    // add up.
    messageHeightDefault_ = HeightOf(*message);
    windowHeightDefault_ = HeightOf(*window);
    buttonPositionDefault_ = buttonRoot->localPosition();
}

void DialogAdjuster::Resize() {
    // Only growth counts. A message grown from 100 to 141 makes the window 41 higher and moves the
    // buttons down by 20, as the halving drops the remainder.
    const int extra = std::max(HeightOf(*message) - messageHeightDefault_, 0);
    window->SetSize({window->width(), windowHeightDefault_ + extra});
    buttonRoot->SetLocalPosition(buttonPositionDefault_ - Vec3{0, extra / 2, 0});
}

void DialogBase::Create(const Layout& layout) {
    RunOnUiRoot(_Create(layout));
}

Routine DialogBase::_Create(const Layout& layout) {
    const auto dialog = CreateTemplate::Create<DialogBase>(layout);
    return dialog->Open(false, [dialog] { dialog->node().Destroy(); });
}

void DialogBase::RunOnUiRoot(Routine routine) {
    UIRoot::Find()->StartRoutine(std::move(routine));
}

Routine DialogBase::Open(bool skipAnime, Action onFinish) {
    SetActive(true);
    isOpen_ = true;
    StartRoutine(dialogAnime().Open(skipAnime));
    co_await While([this] { return isOpen_; });
    SetActive(false);
    if (onFinish) onFinish();
}

void DialogBase::Close() {
    if (!activeInHierarchy()) return;
    // The exchange resets skipAnimeClose, so a request to skip the animation holds for one closing
    // only.
    StartRoutine(dialogAnime().Close(std::exchange(skipAnimeClose, false), [this] { isOpen_ = false; }));
}

}  // namespace gorvex
