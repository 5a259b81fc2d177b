// The layout words for what is only shown.
#include "platform/ui/build.h"

#include "platform/graphics/resources.h"

namespace gorvex::ui {
namespace {

constexpr float ribbonDrop = 8;
// Added to the title's width to make room for the ribbon's ends; also the least width a title is
// granted.
constexpr float ribbonEnds = 150;

// Hidden before it gets any component, so that nothing on it wakes too early.
template <class Spec>
Node& AddNode(AnyNode parent, const Spec& spec) {
    Node& node = parent->AddChild(spec.name, spec.at);
    node.SetActive(spec.active);
    return node;
}

// Each axis falls back on its own: {200, 0} with a fallback of {64, 32} gives {200, 32}.
Vec2 OrElse(Vec2 size, Vec2 fallback) {
    return {size.x > 0 ? size.x : fallback.x, size.y > 0 ? size.y : fallback.y};
}

// With room to spare, so that it still covers from a parent that is off centre or shaken.
Vec2 WholeScreen() {
    // On a view 1000 wide this reaches 1500 to either side of its centre, so the centre may be off
    // by up to 1000 before an edge of the screen shows.
    return World::current().viewSize() * 3.f;
}

// A window that carries its ribbon along: because SetSize is overridden, the ribbon stays at the
// top edge whenever the frame is resized, even by a caller who knows it only as a Sprite.
class WindowFrame : public gorvex::Sprite {
public:
    void SetSize(Vec2 size) override {
        Sprite::SetSize(size);
        // The ribbon hangs a little below the top edge: if that edge is at 200, it sits at 192. A
        // window without a title has no ribbon to move.
        if (ribbon) ribbon->SetLocalPosition(Vec2{0, localRect().max.y - ribbonDrop});
    }

    Ref<Node> ribbon;
};

Node& Ribbon(AnyNode window, const std::string& title, float windowWidth) {
    const auto ribbon = Sprite(window, {.name = "Ribbon", .sprite = "ribbon"});
    // A window 600 wide leaves its title 600 - 210 = 390 units. From 360 downwards the floor of
    // 150 applies, so the limit cannot shrink to nothing or turn negative.
    const auto label = Label(ribbon, {.name = "Title",
                                      .at = {0, 8},
                                      .text = title,
                                      .style = theme::title,
                                      .maxSize = {std::max(windowWidth - 1.4f * ribbonEnds, ribbonEnds), 0}});
    // Only possible once the label exists, as its width is measured. The ribbon never gets
    // narrower than its sprite: one 300 wide with a title of 200 grows to 350.
    ribbon->SetSize({std::max(ribbon->width(), label->width() + ribbonEnds), ribbon->height()});
    return ribbon->node();
}

}  // namespace

Ref<UIRoot> Root(AnyNode node) {
    node->tag = "UIRoot";
    return node->GetOrAdd<UIRoot>();
}

Ref<Node> Group(AnyNode parent, const GroupSpec& spec) {
    Node& node = AddNode(parent, spec);
    node.SetLocalScale(spec.scale);
    return node;
}

Ref<Widget> Container(AnyNode parent, const ContainerSpec& spec) {
    auto& widget = AddNode(parent, spec).Add<Widget>();
    widget.SetSize(spec.size);
    widget.depth = spec.depth;
    return widget;
}

Ref<gorvex::Panel> Panel(AnyNode parent, const PanelSpec& spec) {
    auto& panel = AddNode(parent, spec).Add<gorvex::Panel>();
    panel.depth = spec.depth;
    // A clip of {0, 0} means none. One zero axis is not enough for that: {300, 0} would clip to a
    // strip without height.
    if (spec.clip != Vec2{0, 0}) panel.clip = Rect::Around({0, 0}, spec.clip);
    return panel;
}

Ref<gorvex::Anchor> Anchor(AnyNode parent, gorvex::Anchor::Side side) {
    auto& anchor = parent->AddChild("Anchor").Add<gorvex::Anchor>();
    anchor.side = side;
    // Start would apply it only later; doing it now puts the anchor in place before the caller
    // builds anything under it.
    anchor.Apply();
    return anchor;
}

Ref<gorvex::Sprite> Sprite(AnyNode parent, const SpriteSpec& spec) {
    Node& node = AddNode(parent, spec);
    // An unnamed sprite can then be told apart by its picture in the node tree.
    if (spec.name.empty()) node.name = spec.sprite;
    node.SetLocalAngle(spec.angle);
    node.SetLocalScale(spec.scale);
    auto& sprite = node.Add<gorvex::Sprite>();
    sprite.SetAtlas(Resources::LoadAtlas(spec.atlas));
    sprite.SetSpriteName(spec.sprite);
    // Has to follow the atlas and the sprite's name, since the natural size that fills in for
    // missing axes depends on them.
    sprite.SetSize(OrElse(spec.size, sprite.naturalSize()));
    sprite.color = spec.color;
    sprite.pivot = spec.pivot;
    sprite.flipX = spec.flipX;
    sprite.blend = spec.blend;
    sprite.depth = spec.depth;
    return sprite;
}

Ref<gorvex::Picture> Picture(AnyNode parent, const PictureSpec& spec) {
    auto& picture = AddNode(parent, spec).Add<gorvex::Picture>();
    if (!spec.texture.empty()) picture.texture = Resources::LoadTexture(spec.texture);
    picture.SetSize(OrElse(spec.size, picture.naturalSize()));
    picture.color = spec.color;
    picture.pivot = spec.pivot;
    picture.round = spec.round;
    picture.depth = spec.depth;
    return picture;
}

Ref<gorvex::Picture> Background(AnyNode parent, const std::string& texture) {
    const Vec2 view = World::current().viewSize();
    const auto picture = Picture(parent, {.name = "Background", .size = view, .texture = texture});
    // Fills the view without distortion by cropping the texture around its middle. A 1000 by 500
    // view and a 1000 by 1000 texture give a stretch of {1, 0.5}: the full width and the middle
    // half of the height. The texture's size is read here, so the name must not be empty.
    const Vec2 stretch = view / picture->texture->size();
    picture->uv = Rect::Around({0.5f, 0.5f}, stretch / std::max(stretch.x, stretch.y));
    return picture;
}

Ref<gorvex::Fill> Fill(AnyNode parent, const FillSpec& spec) {
    auto& fill = AddNode(parent, spec).Add<gorvex::Fill>();
    // Without a size the fill covers the whole screen, which is how a shade is made.
    fill.SetSize(OrElse(spec.size, WholeScreen()));
    fill.color = spec.color;
    fill.pivot = spec.pivot;
    fill.depth = spec.depth;
    if (spec.blocksTouches) fill.node().Add<Collider>();
    return fill;
}

Ref<gorvex::Label> Label(AnyNode parent, const LabelSpec& spec) {
    auto& label = AddNode(parent, spec).Add<gorvex::Label>();
    label.SetText(spec.text);
    label.SetStyle(spec.style);
    label.SetAlign(spec.align);
    label.SetWrapWidth(spec.wrapWidth);
    label.SetMaxSize(spec.maxSize);
    label.SetLeastSize(spec.leastSize);
    label.SetColorMarks(spec.colorMarks);
    label.SetSymbols(spec.symbols);
    label.pivot = spec.pivot;
    label.depth = spec.depth;
    return label;
}

Ref<Collider> TouchArea(AnyNode parent, const TouchAreaSpec& spec, Action onClick) {
    // These values are matched by position, so they must follow the order of ContainerSpec's
    // fields. The widget draws nothing itself; it gives the collider its size and depth.
    const auto area =
        Container(parent, {spec.name, spec.at, OrElse(spec.size, WholeScreen()), spec.depth, spec.active});
    auto& collider = area->node().Add<Collider>();
    collider.onClick.Add(std::move(onClick));
    return collider;
}

Ref<gorvex::Sprite> Window(AnyNode parent, const WindowSpec& spec) {
    auto& frame = AddNode(parent, spec).Add<WindowFrame>();
    frame.SetAtlas(Resources::LoadAtlas("common"));
    frame.SetSpriteName("window");
    frame.node().Add<Collider>();
    // Must come before SetSize, which is what moves the ribbon to the top edge. The other way
    // round, it would stay where it was created.
    if (!spec.title.empty()) frame.ribbon = Ribbon(frame, spec.title, spec.size.x);
    frame.SetSize(spec.size);
    return frame;
}

}  // namespace gorvex::ui
