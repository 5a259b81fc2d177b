// Components that fit a layout made for 640x1136 to the real screen. Each acts once, when it wakes or starts.
#pragma once

#include "platform/scene/widget.h"

namespace gorvex {

// On the interface root: a very tall screen gets a taller interface instead of a narrower one.
class AdjustUIRoot : public Component {
public:
    static bool IsIPhoneXAspect();
    static int GetUiRootManualHeight(int manualHeightOrg);

    Ref<Panel> bgPanel;  // when set, it gets bars above and below the design area

private:
    void Wake() override;
};

// On an anchor: lifts the bottom anchors of a very tall screen.
class AdjustUIAnchor : public Component {
    void Wake() override;
};

// Moves its node down by what the top banner takes beyond the room that layouts leave for it.
class AdjustLayout : public Component {
public:
    static constexpr float defaultChatHeight = 96;

private:
    void Wake() override;
};

// On the grid of the five-seat table: shrinks or spreads the row to the screen's width.
class AdjustPlayerView5Players : public Component {
public:
    static constexpr float viewsWidth = 740;

private:
    void Wake() override;
};

// Pushes a seat panel outwards to a third of the way to its outside marker.
class AdjustPlayerViewPosition : public Component {
public:
    Ref<Node> viewOutSide;

private:
    void Start() override;
};

class FillWidget : public Component {
public:
    bool fillWidth = true;
    bool fillHeight = true;
    float paddingX = 0;
    float paddingY = 0;

private:
    void Start() override;
};

// Makes its node's collider cover the screen, wherever the node sits.
class FillBoxCollider : public Component {
    void Start() override;
};

// Gives its node's widget the screen's size in pixels.
class ExpandTransform : public Component {
    void Start() override;
};

}  // namespace gorvex
