// Lamps, and the rule summary that is made of them.
#include "options/options_layout.h"

#include "options/windows/window_rule_detail.h"

namespace gorvex::ui {
namespace {

constexpr float pressedScale = 0.96f;
constexpr float lampGap = 8;
constexpr float emblemRoom = 90;
constexpr float captionMargin = 12;
constexpr Vec2 emblemAt{-42, 0};

// A caption longer than its tile is drawn smaller, and its emblem keeps its size and place.
void FitCaption(Node& text, float room) {
    const float width = text.widget()->width();
    if (width <= room) return;
    const float scale = room / width;
    text.SetLocalScale(scale);
    // GroupLamp adds the emblem just before this call, so it is the caption's first child; without
    // one, front() would have nothing to return.
    Node& emblem = *text.children().front();
    // The emblem inherits the caption's scale, so both its scale and its place are divided by it.
    // With room 200 and width 250 the scale is 0.8: the emblem gets 1.25 and x = -52.5, which come
    // out as 1 and -42 again.
    emblem.SetLocalScale(1 / scale);
    emblem.SetLocalPosition(emblemAt / scale);
}

// Places count from the lamp's centre, so the caption starts emblemRoom (90) from the left edge,
// and the emblem sits 42 to the left of that, 48 from the edge.
void GroupLamp(RuleView& view, const RuleGroup& group, Vec2 at, Vec2 size) {
    const std::string name(group.name);
    const auto lamp = Lamp(view, {.name = "Lamp" + name,
                                  .at = at,
                                  .size = size,
                                  .text = "group_" + name,
                                  .textAt = {emblemRoom - size.x / 2, 1},
                                  .textPivot = Pivot::left,
                                  .backSize = size});
    Node& text = *lamp->node().Find("Text");
    Sprite(text, {.at = emblemAt, .atlas = optionsAtlas, .sprite = "emblem_" + name});
    FitCaption(text, size.x - emblemRoom - captionMargin);

    auto& opener = lamp->node().Add<ButtonRuleOpenDetial>();
    opener.windowDetail = WindowRuleDetail::TemplateOf(group);
    lamp->onClick().Add([&opener] { opener.OnClick(); });
    // The group names its RuleView field by a member pointer, so this line fills a different field
    // for each group.
    view.*group.lamp = lamp;
}

Ref<FieldRulePlayerNum> PlayerCount(AnyNode lamp, float lampWidth) {
    // Centred 90 in from the lamp's right edge and 132 wide, the field leaves 24 free on that
    // side.
    const auto field = Sprite(lamp, {.at = {lampWidth / 2 - 90, 1}, .size = {132, 54}, .sprite = "field"});
    auto& count = field->node().Add<FieldRulePlayerNum>();
    count.sprite =
        Sprite(field, {.name = "Count", .atlas = optionsAtlas, .sprite = "settei_txt_4", .color = theme::giltLight});
    return count;
}

}  // namespace

Ref<ButtonRule> Lamp(AnyNode parent, const LampSpec& spec) {
    Node& node = Container(parent, {.name = spec.name, .at = spec.at, .size = spec.size})->node();
    Sprite(node, {.name = "Button",
                  .at = spec.backAt,
                  .size = spec.backSize,
                  .atlas = spec.backAtlas,
                  .sprite = "rule_button_match"});
    Sprite(node,
           {.name = "Text", .at = spec.textAt, .atlas = optionsAtlas, .sprite = spec.text, .pivot = spec.textPivot});

    // The touch box keeps its size while the lamp shrinks under the finger.
    auto& collider = node.Add<Collider>(spec.size);
    // The size is copied because spec need not live until a press comes.
    collider.onPress.Add([&node, &collider, size = spec.size](bool down) {
        const float scale = down ? pressedScale : 1;
        node.SetLocalScale(scale);
        // The box is scaled along with the node, so it grows by the inverse: a width of 96 becomes
        // 100 at scale 0.96, and covers 96 again.
        collider.box = Rect::Around({0, 0}, size / scale);
    });
    node.Add<gorvex::Button>();
    return node.Add<ButtonRule>();
}

Ref<RuleView> RuleSummary(AnyNode parent, Vec2 at, float width, float linePitch) {
    auto& view = Group(parent, {.name = "RuleView", .at = at})->Add<RuleView>();
    // Half the way from the first line to the last. With a pitch of 60 the nine lines run from 240
    // down to -240.
    const float top = (ruleSummaryLines - 1) * linePitch / 2;
    const float height = linePitch - lampGap + 2;
    const auto groups = RuleGroups();

    GroupLamp(view, groups.front(), {0, top}, {width, height});
    // The count sits on buttonPlayerNum, so the first group's lamp has to be made before it.
    view.playerNum = PlayerCount(view.buttonPlayerNum, width);
    for (int cell = 0; const RuleGroup& group : groups.subspan(1)) {
        // Even cells go left and odd ones right, two to a line below the first. With width 400 the
        // centres lie at -102 and 102 and the lamps are 196 wide, which leaves lampGap (8) between
        // them.
        const Vec2 place = Vec2{cell % 2 == 0 ? -1 : 1, 1 + cell / 2} * Vec2{(width + lampGap) / 4, -linePitch};
        GroupLamp(view, group, place + Vec2{0, top}, {(width - lampGap) / 2, height});
        ++cell;
    }
    return view;
}

}  // namespace gorvex::ui
