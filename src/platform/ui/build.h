// The words that layouts are written in. Each adds a child node to the parent and returns its main component.
// A size left at zero is the natural size; sprites come from the atlas "common" unless another is named.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/arrange.h"
#include "platform/ui/controls.h"
#include "platform/ui/theme.h"

namespace gorvex::ui {

// Makes the node itself the root of its screen's interface.
Ref<UIRoot> Root(AnyNode node);

struct GroupSpec {
    std::string name = "Group";
    Vec2 at{0, 0};
    float scale = 1;
    bool active = true;
};
Ref<Node> Group(AnyNode parent, const GroupSpec& spec = {});

// A group with a plain widget, so that it can be faded and raised as one.
struct ContainerSpec {
    std::string name = "Container";
    Vec2 at{0, 0};
    Vec2 size{0, 0};
    int depth = 0;
    bool active = true;
};
Ref<Widget> Container(AnyNode parent, const ContainerSpec& spec = {});

struct PanelSpec {
    std::string name = "Panel";
    Vec2 at{0, 0};
    std::optional<int> depth;
    Vec2 clip{0, 0};
    bool active = true;
};
Ref<gorvex::Panel> Panel(AnyNode parent, const PanelSpec& spec = {});

// Already in place when it is returned.
Ref<gorvex::Anchor> Anchor(AnyNode parent, gorvex::Anchor::Side side);

struct SpriteSpec {
    std::string name;  // empty: the sprite's
    Vec2 at{0, 0};
    Vec2 size{0, 0};  // a zero side takes its natural length
    std::string atlas = "common";
    std::string sprite;
    Color color;
    Vec2 pivot = Pivot::centre;
    float angle = 0;
    float scale = 1;
    bool flipX = false;
    Blend blend = Blend::Alpha;
    int depth = 0;
    bool active = true;
};
Ref<gorvex::Sprite> Sprite(AnyNode parent, const SpriteSpec& spec);

struct PictureSpec {
    std::string name = "Picture";
    Vec2 at{0, 0};
    Vec2 size{0, 0};
    std::string texture;  // empty: none yet
    Color color;
    Vec2 pivot = Pivot::centre;
    bool round = false;
    int depth = 0;
    bool active = true;
};
Ref<gorvex::Picture> Picture(AnyNode parent, const PictureSpec& spec);

// A texture that covers the whole screen, cropped to keep its proportions.
Ref<gorvex::Picture> Background(AnyNode parent, const std::string& texture);

struct FillSpec {
    std::string name = "Fill";
    Vec2 at{0, 0};
    Vec2 size{0, 0};  // zero: the whole screen
    Color color = theme::dim;
    Vec2 pivot = Pivot::centre;
    bool blocksTouches = false;
    int depth = 0;
    bool active = true;
};
Ref<gorvex::Fill> Fill(AnyNode parent, const FillSpec& spec = {});

struct LabelSpec {
    std::string name = "Label";
    Vec2 at{0, 0};
    std::string text;
    TextStyle style = theme::body;
    Vec2 pivot = Pivot::centre;
    Align align = Align::Centre;
    float wrapWidth = 0;
    Vec2 maxSize{0, 0};
    float leastSize = 0;  // below it, text is cut instead of shrunk
    bool colorMarks = true;
    std::vector<Symbol> symbols;
    int depth = 0;
    bool active = true;
};
Ref<gorvex::Label> Label(AnyNode parent, const LabelSpec& spec);

// The touch box is at least theme::touchSize a side.
struct ButtonSpec {
    std::string name = "Button";
    Vec2 at{0, 0};
    Vec2 size{0, 0};
    std::string atlas = "common";
    std::string face = "button_blue";
    std::string text;  // for the blank faces; shrinks to fit
    TextStyle style = theme::button;
    bool clickSound = true;
    int depth = 0;
    bool active = true;
};
Ref<gorvex::Button> Button(AnyNode parent, const ButtonSpec& spec, Action onClick = {});

// An unseen box that takes touches.
struct TouchAreaSpec {
    std::string name = "TouchArea";
    Vec2 at{0, 0};
    Vec2 size{0, 0};  // zero: the whole screen
    int depth = 0;
    bool active = true;
};
Ref<Collider> TouchArea(AnyNode parent, const TouchAreaSpec& spec = {}, Action onClick = {});

// The gilt-framed window. It swallows touches, and its title ribbon stays on the top edge when it is resized.
struct WindowSpec {
    std::string name = "Window";
    Vec2 at{0, 0};
    Vec2 size{560, 360};
    std::string title;
    bool active = true;
};
Ref<gorvex::Sprite> Window(AnyNode parent, const WindowSpec& spec);

struct SliderSpec {
    std::string name = "Slider";
    Vec2 at{0, 0};
    float width = 260;
    float value = 0;
    std::string atlas = "common";
    std::string track = "slider_track";
    std::string fill = "slider_fill";  // empty: none
    std::string knob = "slider_knob";
    float knobReach = 0;  // see Slider
};
Ref<gorvex::Slider> Slider(AnyNode parent, const SliderSpec& spec);

struct ScrollViewSpec {
    std::string name = "ScrollView";
    Vec2 at{0, 0};
    Vec2 size{608, 800};
    float contentHeight = 0;
};
Ref<gorvex::ScrollView> ScrollView(AnyNode parent, const ScrollViewSpec& spec);

struct TextFieldSpec {
    std::string name = "TextField";
    Vec2 at{0, 0};
    Vec2 size{400, 72};
    std::string placeholder;
    TextStyle style = theme::body;
    Align align = Align::Centre;
    int characterLimit = 0;
    std::string back = "field";  // empty: none
};
Ref<gorvex::TextField> TextField(AnyNode parent, const TextFieldSpec& spec);
// The lit edge of a text field's back, or of what the field lies on, while the field has the keys: the sprite named
// for that back with "_focus", over it. The field shows it as its focusMark.
Ref<gorvex::Sprite> FocusRing(AnyNode parent, Vec2 at, Vec2 size, const std::string& sprite);

}  // namespace gorvex::ui
