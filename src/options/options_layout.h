// The layout words for rows, lamps and the rule summary.
#pragma once

#include <string>
#include <string_view>

#include "options/rows/rule_field.h"
#include "options/rule_view.h"
#include "platform/ui/build.h"

namespace gorvex::ui {

inline constexpr char optionsAtlas[] = "Options/main";
inline constexpr float rowHeight = 80;
inline constexpr float rowPitch = 86;
inline constexpr float windowRowWidth = 564;

struct LampSpec {
    std::string name;
    Vec2 at{0, 0};
    Vec2 size{0, 0};  // of the touch box
    std::string text;
    Vec2 textAt{0, 0};
    Vec2 textPivot = Pivot::centre;
    std::string backAtlas = optionsAtlas;  // each kind of lamp has its lit and unlit back in an atlas of its own
    Vec2 backAt{0, 0};
    Vec2 backSize{0, 0};
};
Ref<ButtonRule> Lamp(AnyNode parent, const LampSpec& spec);

struct RowSpec {
    std::string name;  // for a field's row, the field's
    Vec2 at{0, 0};
    float width = windowRowWidth;
    bool indented = false;
};
// The whole row of a rule or setting, of the kind that its field needs.
Ref<RuleField> FieldRow(AnyNode parent, const RowSpec& spec);

// The parts of a row, for rows of other kinds.
Ref<gorvex::Sprite> RowPlate(AnyNode parent, const RowSpec& spec);
Ref<ButtonRule> RowTitle(gorvex::Sprite& plate, const std::string& sprite, bool indented = false);
struct RowSwitch {
    Ref<ButtonRule> on;
    Ref<ButtonRule> off;
};
RowSwitch Switch(gorvex::Sprite& plate, const std::string& onText = "switch_on",
                 const std::string& offText = "switch_off");

// Nine lines of lamps; the origin is in the middle.
inline constexpr int ruleSummaryLines = 9;
Ref<RuleView> RuleSummary(AnyNode parent, Vec2 at, float width, float linePitch);

}  // namespace gorvex::ui
