// What places nodes: the interface root of a screen, anchors, grids, and two small movers.
#pragma once

#include "platform/scene/widget.h"

namespace gorvex {

// The top of a screen's interface, tagged "UIRoot". Routines that belong to no one else run on it.
class UIRoot : public Component {
public:
    static Ref<UIRoot> Find();

    // The interface units that span the screen's height.
    int manualHeight() const;
    void SetManualHeight(int height);
    // Interface units a screen pixel.
    float pixelSizeAdjustment() const;

private:
    void Wake() override;
};

// Keeps its node at a side of the screen.
class Anchor : public Component {
public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Centre };

    void Apply();

    Side side = Side::Centre;
    Vec2 relativeOffset{0, 0};  // fractions of the screen

private:
    void Start() override { Apply(); }
};

// Lays its shown children out in rows, left to right and downwards, when it starts and when asked.
class Grid : public Component {
public:
    void Reposition();

    float cellWidth = 100;
    float cellHeight = 100;
    int columns = 0;       // 0 for a single row
    bool centred = false;  // around the node; otherwise the first cell sits on it

private:
    void Start() override { Reposition(); }
};

// While enabled, eases its node towards a local goal; disables itself there.
class SpringPosition : public Component {
public:
    Vec3 goal{0, 0, 0};
    float strength = 10;

private:
    void Update() override;
    Wakeup NextWork() override { return Wakeup::Now(); }
};

// Moves the colour of its node's widget to another, linearly.
class ColorTween : public Component {
public:
    static ColorTween& Begin(AnyNode node, float duration, Color to);

private:
    void Update() override;
    Wakeup NextWork() override { return Wakeup::Now(); }

    Color from_;
    Color to_;
    float duration_ = 0;
    float time_ = 0;
};

}  // namespace gorvex
