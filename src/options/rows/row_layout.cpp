// A row: its lamp and title on the left, then the question mark, and its control on the right.
#include "options/options_layout.h"
#include "options/rows/rule_field_dropdown.h"
#include "platform/graphics/resources.h"

namespace gorvex::ui {
namespace {

constexpr Color plateShade = Color::Grey(0.62f);  // deep enough for the gilt of a lit gem to glow
constexpr Vec2 controlSize{196, 56};
constexpr float controlMargin = 12;
constexpr float questionRoom = 72;
constexpr float indent = 16;
constexpr int listDepth = 10;
constexpr float listDrop = 84;
constexpr float listPadding = 6;
constexpr float widestItem = 150;
constexpr int longestLine = 4;

// The values that a dropdown offers, and the stem of the pictures that name them.
struct Choices {
    std::string stem;
    int first;
    int last;
};

Choices ChoicesOf(const std::string& name) {
    if (name == "layoutDUO") return {"layoutDUO_", 0, 1};
    if (name == "soundBgmInGame") {
        return {"soundBgmInGame_", static_cast<int>(InGameBgm::A), static_cast<int>(InGameBgm::RANDOM)};
    }
    const GxRuleNew::Field& field = *GxRuleNew::FindField(name);
    std::string stem = name + "_";
    if (name == "playerNum") stem = "settei_txt_";
    if (name.starts_with("kinshi")) stem = "kinshi_";
    return {stem, field.firstValue, field.lastValue()};
}

float ControlX(const Widget& plate) {
    return plate.width() / 2 - controlMargin - controlSize.x / 2;
}

void Help(gorvex::Sprite& plate, ButtonRule& title) {
    auto& help = title.node().Add<ButtonRuleOpenHelp>();
    const auto caption = title.node().Find("Caption")->Get<gorvex::Sprite>();
    help.spriteName = caption->spriteName();
    help.atlas = caption->atlas();
    title.onClick().Add([&help] { help.OnClick(); });

    const float x = ControlX(plate) - (controlSize.x + questionRoom) / 2;
    const auto mark = Button(plate, {.name = "Question", .at = {x, 0}, .atlas = optionsAtlas, .face = "question"});
    auto& question = mark->node().Add<ButtonQuestion>();
    mark->onClick.Add([&question] { question.OnClick(); });
}

void ChoiceItem(AnyNode grid, const Choices& choices, int value, Vec2 at, Vec2 size) {
    Node& node = Container(grid, {.name = "Item" + std::to_string(value), .at = at, .size = size, .depth = 1})->node();
    // Above the cursor, which becomes the item's last child.
    Sprite(node, {.name = "Text",
                  .atlas = optionsAtlas,
                  .sprite = choices.stem + std::to_string(value),
                  .color = theme::ink,
                  .depth = 1});
    node.Add<Collider>();
    auto& item = node.Add<RuleFieldDropdownItem>();
    item.param = value;
    node.Add<gorvex::Button>().onClick.Add([&item] { item.OnClick(); });
}

// The list itself is a box over the whole screen, so that a touch beside the choices closes it and scrolls nothing.
void ChoiceList(AnyNode popup, const Choices& choices, float rowWidth) {
    const auto area = TouchArea(popup, {.name = "DropdownList", .depth = listDepth, .active = false});
    auto& dropdown = area->node().Add<RuleFieldDropdown>();
    area->onClick.Add([&dropdown] { dropdown.OnClick(); });
    area->onDrag.Add([](const DragEvent&) {});
    area->onWheel.Add([](float) {});

    // More choices than fit a line at full size go on two lines.
    const int count = choices.last - choices.first + 1;
    const int columns = count > longestLine ? (count + 1) / 2 : count;
    const int lines = (count + columns - 1) / columns;
    const Vec2 item{std::min(widestItem, (rowWidth - 2 * listPadding) / static_cast<float>(columns)), rowHeight};
    const Vec2 sheet{item.x * static_cast<float>(columns) + 2 * listPadding, rowHeight * static_cast<float>(lines)};
    const Vec2 middle{controlSize.x / 2 + controlMargin - sheet.x / 2, -listDrop - (sheet.y - rowHeight) / 2};

    Sprite(
        area,
        {.name = "FrameUpper", .size = controlSize + 26.f, .atlas = optionsAtlas, .sprite = "choice_halo", .depth = 1});
    const auto under = Sprite(area, {.name = "FrameUnder", .at = middle, .size = sheet, .sprite = "sheet", .depth = 1});
    Sprite(under, {.at = {-middle.x, sheet.y / 2 + 3}, .atlas = optionsAtlas, .sprite = "choice_pointer"});
    Sprite(area, {.name = "Cursor", .size = item - Vec2{4, 16}, .atlas = optionsAtlas, .sprite = "choice_cursor"});

    const auto grid = Group(area, {.name = "Grid"});
    const Vec2 first = middle + Vec2{listPadding + (item.x - sheet.x) / 2, (sheet.y - item.y) / 2};
    for (int value = choices.first; value <= choices.last; ++value) {
        const int index = value - choices.first;
        const Vec2 cell{static_cast<float>(index % columns), -static_cast<float>(index / columns)};
        ChoiceItem(grid, choices, value, first + cell * item, item);
    }
}

void Popup(gorvex::Sprite& plate, const Choices& choices) {
    const auto popup = Group(plate, {.name = "PopupList", .at = {ControlX(plate), 0}});
    ChoiceList(popup, choices, plate.width());
    const auto open = Lamp(
        popup, {.name = "ButtonOpen", .size = {controlSize.x, rowHeight}, .textAt = {-16, 0}, .backSize = controlSize});
    const auto back = open->node().Find("Button")->Get<gorvex::Sprite>();
    back->SetAtlas(Resources::LoadAtlas("common"));
    back->SetSpriteName("field");
    Sprite(open, {.at = {controlSize.x / 2 - 24, -1}, .sprite = "arrow_down", .scale = 0.8f});
}

RuleField& AddControl(gorvex::Sprite& plate, const std::string& name, ParamValue sample) {
    Node& node = plate.node();
    if (std::holds_alternative<float>(sample)) {
        auto& row = node.Add<ConfigFieldSlider>();
        // The knob's disc, without the room that its shadow takes, ends where the track does.
        const auto slider = Slider(node, {.at = {ControlX(plate), 0}, .width = controlSize.x, .knobReach = 23});
        slider->onChange.Add([&row](float value) { row.OnChangeSlider(value); });
        return row;
    }
    if (name == "layoutDUO") {
        Popup(plate, ChoicesOf(name));
        return node.Add<RuleFieldPopupBool>();
    }
    if (std::holds_alternative<bool>(sample)) {
        Switch(plate);
        return node.Add<RuleFieldBool>();
    }
    Popup(plate, ChoicesOf(name));
    auto& row = node.Add<RuleFieldPopup>();
    row.IsEnabledAllParam = name == "shuffle";
    return row;
}

}  // namespace

Ref<gorvex::Sprite> RowPlate(AnyNode parent, const RowSpec& spec) {
    return Sprite(
        parent,
        {.name = spec.name, .at = spec.at, .size = {spec.width, rowHeight}, .sprite = "row", .color = plateShade});
}

// The gem is the lamp that lights with the row. The title beside it keeps its colour: a row that is off is still
// there to be switched on, and its switch says that it is off.
Ref<ButtonRule> RowTitle(gorvex::Sprite& plate, const std::string& sprite, bool indented) {
    const float width = plate.width() - controlMargin - controlSize.x - questionRoom;
    const float gemX = 22 - width / 2 + (indented ? indent : 0);
    const auto lamp = Lamp(plate, {.name = "Title",
                                   .at = {(width - plate.width()) / 2, 0},
                                   .size = {width, rowHeight},
                                   .backAtlas = "Options/gem",
                                   .backAt = {gemX, 0}});
    const auto caption = Sprite(
        lamp->node(),
        {.name = "Caption", .at = {gemX + 12, 0}, .atlas = optionsAtlas, .sprite = sprite, .pivot = Pivot::left});
    // A long title is set a little smaller rather than run under the question mark.
    const float room = width / 2 - gemX - 12;
    if (caption->width() > room) caption->node().SetLocalScale(room / caption->width());
    return lamp;
}

RowSwitch Switch(gorvex::Sprite& plate, const std::string& onText, const std::string& offText) {
    const float x = ControlX(plate);
    const Vec2 half{controlSize.x / 2 - 4, rowHeight};
    Sprite(
        plate,
        {.name = "Track", .at = {x, 0}, .size = {controlSize.x, 54}, .atlas = optionsAtlas, .sprite = "switch_track"});
    const auto side = [&](const std::string& name, float offset, const std::string& text, const std::string& atlas) {
        return Lamp(plate, {.name = name, .at = {x + offset, 0}, .size = half, .text = text, .backAtlas = atlas});
    };
    return {side("On", -half.x / 2, onText, "Options/on"), side("Off", half.x / 2, offText, "Options/off")};
}

Ref<RuleField> FieldRow(AnyNode parent, const RowSpec& spec) {
    const auto plate = RowPlate(parent, spec);
    Help(*plate, *RowTitle(*plate, "title_" + spec.name, spec.indented));

    const ConfigField* setting = ConfigField::Find(spec.name);
    GxRuleNew defaults;
    const ParamValue sample = setting ? setting->get({}) : ReflectionParam(&defaults, spec.name).param();
    RuleField& row = AddControl(*plate, spec.name, sample);
    row.paramName = spec.name;
    row.isConfig = setting != nullptr;
    return row;
}

}  // namespace gorvex::ui
