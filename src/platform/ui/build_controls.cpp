// The layout words for what a finger works. A control's own component comes last, when its parts stand.
#include <glm/common.hpp>

#include "platform/ui/build.h"

namespace gorvex::ui {
namespace {

// The two constants after this one are lengths in the layout's own units, like the sizes in the
// specs.
constexpr float faceRise = 2.5f;  // a face has its shadow below it
constexpr float fieldPadding = 18;
constexpr float thumbWidth = 4;
constexpr float caretWidth = 3;
constexpr float focusRingReach = 8;  // the rings' pictures reach so far beyond the edge that they light

Vec2 Touchable(Vec2 size) {
    return glm::max(size, Vec2{theme::touchSize});
}

Vec2 PivotOf(Align align) {
    if (align == Align::Centre) return Pivot::centre;
    return align == Align::Left ? Pivot::left : Pivot::right;
}

}  // namespace

// The collider sits on the body and not on the face, because a press moves the face; the touch box
// stays where it is while the picture sinks.
Ref<gorvex::Button> Button(AnyNode parent, const ButtonSpec& spec, Action onClick) {
    const auto body = Container(parent, {.name = spec.name, .at = spec.at, .depth = spec.depth, .active = spec.active});
    const auto face = Sprite(body, {.name = "Face", .size = spec.size, .atlas = spec.atlas, .sprite = spec.face});
    // A zero side in the spec is settled by the sprite, so the body takes its size from the
    // finished face and not from spec.size.
    body->SetSize(face->size());
    body->node().Add<Collider>(Touchable(face->size()));

    auto& button = body->node().Add<gorvex::Button>();
    button.face = face;
    // The pointed ends of a face are no room for text.
    const float room = face->width() - std::min(face->height() * 0.75f, face->width() * 0.28f);
    // A child of the face, so that it sinks with it. The width given up is the lesser of two
    // shares: a 200 x 60 face loses min(45, 56) and leaves 155, a 100 x 60 one loses min(45, 28)
    // and leaves 72.
    button.caption = Label(
        face, {.name = "Caption", .at = {0, faceRise}, .text = spec.text, .style = spec.style, .maxSize = {room, 0}});
    button.clickSound = spec.clickSound;
    button.onClick.Add(std::move(onClick));
    return button;
}

Ref<gorvex::Slider> Slider(AnyNode parent, const SliderSpec& spec) {
    const auto body = Container(parent, {.name = spec.name, .at = spec.at, .size = Touchable({spec.width, 0})});
    body->node().Add<Collider>();
    auto& slider = body->node().Add<gorvex::Slider>();
    slider.track = Sprite(body, {.name = "Track", .size = {spec.width, 0}, .atlas = spec.atlas, .sprite = spec.track});
    if (!spec.fill.empty()) {
        slider.fill = Sprite(body, {.name = "Fill", .atlas = spec.atlas, .sprite = spec.fill, .pivot = Pivot::left});
        // Half the difference in height is also the gap at the left end. With a track 260 x 20 and
        // a fill 12 high, the fill starts at 4 - 130 = -126.
        const float inset = (slider.track->height() - slider.fill->height()) / 2;
        slider.fill->node().SetLocalPosition(Vec2{inset - spec.width / 2, 0});
    }
    slider.knob = Sprite(body, {.name = "Knob", .atlas = spec.atlas, .sprite = spec.knob});
    slider.knobReach = spec.knobReach;
    // Goes after the parts and knobReach, since it lays the slider out by them. It does so for a
    // value of 0 too, which raises no onChange.
    slider.SetValue(spec.value);
    return slider;
}

Ref<gorvex::ScrollView> ScrollView(AnyNode parent, const ScrollViewSpec& spec) {
    Node& node = Panel(parent, {.name = spec.name, .at = spec.at, .clip = spec.size})->node();
    node.Add<Collider>(spec.size);
    auto& view = node.Add<gorvex::ScrollView>();
    view.content = Group(node, {.name = "Content"});
    view.thumb = Fill(node, {.name = "Thumb",
                             .size = {thumbWidth, thumbWidth},
                             .color = theme::gilt.WithAlpha(0.7f),
                             .pivot = Pivot::topRight});
    // Must follow content and thumb: it ends in MoveTo, which needs content to be set and sizes
    // the thumb.
    view.SetContentHeight(spec.contentHeight);
    return view;
}

Ref<gorvex::Sprite> FocusRing(AnyNode parent, Vec2 at, Vec2 size, const std::string& sprite) {
    // A field of 400 x 72 gets a ring of 416 x 88 around the same middle.
    return Sprite(parent,
                  {.name = "Focus", .at = at, .size = size + 2 * focusRingReach, .sprite = sprite, .active = false});
}

Ref<gorvex::TextField> TextField(AnyNode parent, const TextFieldSpec& spec) {
    const auto body = Container(parent, {.name = spec.name, .at = spec.at, .size = spec.size});
    body->node().Add<Collider>(Touchable(spec.size));
    auto& field = body->node().Add<gorvex::TextField>();
    // A field without a back of its own lies on something of its caller's, which the caller marks.
    if (!spec.back.empty()) {
        Sprite(body, {.name = "Back", .size = spec.size, .sprite = spec.back});
        field.focusMark = FocusRing(body, {0, 0}, spec.size, spec.back + "_focus");
    }

    const float room = spec.size.x - 2 * fieldPadding;
    const Vec2 pivot = PivotOf(spec.align);
    // The line starts from its own edge of the padded room: a field 400 wide leaves 364, and a
    // pivot.x of 0 puts the line at -182.
    LabelSpec line{.at = {(pivot.x - 0.5f) * room, 0},
                   .style = spec.style,
                   .pivot = pivot,
                   .maxSize = {room, 0},
                   .colorMarks = false};
    field.label = Label(body, line);
    line.name = "Placeholder";
    line.text = spec.placeholder;
    line.style.color.a = 0.45f;
    field.placeholder = Label(body, line);
    field.caret = Fill(
        body, {.name = "Caret", .size = {caretWidth, spec.style.size * 1.2f}, .color = theme::gilt, .active = false});
    // The caret reaches 0.6 of the text size below the middle, so 0.62 puts this line just under
    // it: 18.6 against 18 for a size of 30.
    field.underline = Fill(body, {.name = "Underline",
                                  .at = {0, -spec.style.size * 0.62f},
                                  .size = {caretWidth, caretWidth},
                                  .color = theme::gilt,
                                  .pivot = Pivot::left,
                                  .active = false});
    field.characterLimit = spec.characterLimit;
    return field;
}

}  // namespace gorvex::ui
