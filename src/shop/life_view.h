// The heart counter of a screen. It refreshes once a second, and that is what regenerates hearts meanwhile.
#pragma once

#include "platform/ui/label.h"

namespace gorvex {

class ButtonAdMovie;

class LifeView : public Component {
public:
    // The counter on the screen, or none.
    static Ref<LifeView> FindShown();

    void SetLifeNum(int lifeNum);
    void UpdateView();
    // Counts the shown number up to the stock. A later call takes over from an earlier one.
    Routine AnimeLife();

    // Each part may be missing.
    Ref<Label> lifeNumLabel;
    Ref<Node> lifeRoot;
    Ref<Label> timerLabel;
    Ref<Label> errorLabel;
    Ref<Label> eventLabel;
    Ref<ButtonAdMovie> buttonAdMovie;
    bool isAdjustLifePos = false;  // the count moves into the countdown's place while that is hidden

    bool suspendUpdateLife = false;

private:
    void Start() override;
    void OnDisable() override;
    void UpdateEventLabel(bool isOpen) const;
    void UpdateTimerLabel(bool isShown) const;
    void UpdateErrorLabel(bool isShown) const;

    int lifeNumView_ = 0;
    int caseNumView_ = 0;
    int animeTurn_ = 0;
    bool isCounting_ = false;
};

namespace ui {

struct HeartCounterSpec {
    Vec2 at{0, 0};
    bool compact = false;  // 170x52 with the count alone, in place of 300x64
    Action onPlus;         // gives the full counter its button "Plus", and "Video" below that
};
Ref<LifeView> HeartCounter(AnyNode parent, const HeartCounterSpec& spec = {});

}  // namespace ui
}  // namespace gorvex
