/*
 * Fills a rule set from an XML record by walking the field table of GxRuleNew. Fields in
 * newerFields are passed over by that loop; of these, startType and kinshiSupe3 are then read into
 * members of their own.
 */
#include "engine/gx_rule.h"

#include <algorithm>
#include <stdexcept>

#include "storage/xml_record.h"

namespace gorvex {
namespace {

// Matched by exact name against the field table, so a misspelt entry would let its field through
// to the shared rules.
constexpr std::string_view newerFields[] = {
    "playerNum",   "kinshiSupe3",     "kinshi12Bomber", "startType", "blindCard", "shuffle",
    "kaidanKouka", "chooseDaihinmin", "swapWithoutJk",  "_12Bomber", "fixNpcLv",
};

// The value's position among the option's values; none when the element is absent.
std::optional<int> ReadOption(const XmlRecord& xml, const GxRuleNew::Field& field) {
    const std::string* text = xml.Find(field.name);
    // An absent element is allowed and leaves the option alone, while an unknown value raises.
    if (!text) return std::nullopt;
    const auto found = std::ranges::find(field.valueNames, *text);
    if (found == field.valueNames.end()) throw std::invalid_argument("unknown value of " + std::string(field.name));
    return static_cast<int>(found - field.valueNames.begin());
}

}  // namespace

bool GxRule::IsShared(const GxRuleNew::Field& field) {
    return std::ranges::find(newerFields, field.name) == std::end(newerFields);
}

void GxRule::ReadXml(const XmlRecord& xml) {
    for (const GxRuleNew::Field& field : GxRuleNew::Fields()) {
        if (!IsShared(field)) continue;
        if (field.isSwitch()) {
            // Starts from the present value, so that whatever Read leaves alone is written back
            // unchanged.
            bool isOn = field.get(shared) != 0;
            xml.Read(field.name, isOn);
            field.set(shared, isOn);
        } else if (const std::optional<int> position = ReadOption(xml, field)) {
            // Converts a position to a value: with firstValue 1, the third name has position 2 and
            // gives 3.
            field.set(shared, field.firstValue + *position);
        }
    }
    if (const std::optional<int> position = ReadOption(xml, *GxRuleNew::FindField("startType"))) {
        startType = static_cast<EnumStartType>(*position);
    }
    xml.Read("kinshiSupe3", kinshiSupe3);
}

}  // namespace gorvex
