// The table of options and switches. Its order and widths are the layout of the rule record.
#include <algorithm>

#include "engine/gx_rule_new.h"

namespace gorvex {
namespace {

using Rule = GxRuleNew;
using Names = std::span<const std::string_view>;

// Equals DATA_VERSION_v3, the lowest version that ReadVersion accepts, so a field that starts here
// is in every record that can be read.
constexpr int oldestVersion = 3;

// Each list is indexed by value minus firstValue, so its order must follow the numbers of its
// enumeration. Its length counts too, since lastValue() is worked out from it.
constexpr std::string_view switchNames[] = {"false", "true"};
// Starting from 2, four names give 2 + 4 - 1 = 5 as the last value, which has to agree with
// maxPlayerNum.
constexpr std::string_view playerNumNames[] = {"2", "3", "4", "5"};
constexpr std::string_view jkNumNames[] = {"_0", "_1", "_2"};
constexpr std::string_view kakumeiGaeshiNames[] = {"NONE", "NORMAL", "DELAY_KAKUMEI", "ANYTHING"};
constexpr std::string_view shibariMaiNames[] = {"_1", "_2"};
constexpr std::string_view ryouShibaNames[] = {"OFF", "ON", "KATA"};
constexpr std::string_view kinshNames[] = {"OFF", "NORMAL", "HARD"};
constexpr std::string_view kaidanMaiNames[] = {"_2", "_3"};
constexpr std::string_view startTypeNames[] = {"D3", "H3", "C3", "S3", "DAIHINMIN"};
constexpr std::string_view swapTypeNames[] = {"OFF", "DOUJI", "MORAU_WATASU"};
constexpr std::string_view sekiGaeNames[] = {"OFF", "F2H", "H2F", "Random"};
constexpr std::string_view jkKoukaNames[] = {"OFF", "LIMITED", "ALL"};
constexpr std::string_view blindCardNames[] = {"OFF", "ON", "ON_13"};
constexpr std::string_view shuffleNames[] = {"Reality", "Random", "Separate2", "Separate3"};

// The record stores the value itself, not its distance from first, so the width must fit the
// highest value. Two bits reach 3; playerNum and startType go up to 5 and take three.
struct Layout {
    int bits = 2;
    int first = 0;
    int since = oldestVersion;
};

// The member is a template argument, not a parameter, so that the lambdas capture nothing and
// convert to the plain function pointers of Field. The setter casts without a range check.
template <auto member>
constexpr Rule::Field Option(std::string_view name, Names valueNames, Layout layout = {}) {
    using Value = std::remove_cvref_t<decltype(Rule().*member)>;
    return {.name = name,
            .get = [](const Rule& rule) { return static_cast<int>(rule.*member); },
            .set = [](Rule& rule, int value) { rule.*member = static_cast<Value>(value); },
            .bitCount = layout.bits,
            .firstValue = layout.first,
            .valueNames = valueNames,
            .sinceVersion = layout.since};
}

template <auto member>
constexpr Rule::Field Switch(std::string_view name, Layout layout = {}) {
    // Only since is taken over from the layout; the width is fixed at 1, by which isSwitch() tells
    // a switch from an option.
    return Option<member>(name, switchNames, {.bits = 1, .since = layout.since});
}

// Fields follow each other in the record without names or gaps, so moving or widening one shifts
// all behind it and saved records decode to other values. A new field may stand anywhere if its
// since is a new version, because Read passes over it without consuming bits. For example, the
// options take 34 bits in version 6 but 32 in version 5, which has no shuffle, so kakumei is read
// from bit 34 or bit 32. The whole record has 83 bits in version 6 and 78 in version 3.
constexpr Rule::Field fields[] = {
    Option<&Rule::playerNum>("playerNum", playerNumNames, {.bits = 3, .first = Rule::minPlayerNum}),
    Option<&Rule::jkNum>("jkNum", jkNumNames),
    Option<&Rule::kakumeiGaeshi>("kakumeiGaeshi", kakumeiGaeshiNames),
    Option<&Rule::shibariMai>("shibariMai", shibariMaiNames, {.first = 1}),
    Option<&Rule::ryouShiba>("ryouShiba", ryouShibaNames),
    Option<&Rule::kinshi2or3>("kinshi2or3", kinshNames),
    Option<&Rule::kinshiJk>("kinshiJk", kinshNames),
    Option<&Rule::kinshiSupe3>("kinshiSupe3", kinshNames),
    Option<&Rule::kinshi12Bomber>("kinshi12Bomber", kinshNames),
    Option<&Rule::kaidanMai>("kaidanMai", kaidanMaiNames, {.first = 2}),
    Option<&Rule::startType>("startType", startTypeNames, {.bits = 3, .first = 1}),
    Option<&Rule::swapType>("swapType", swapTypeNames),
    Option<&Rule::sekiGae>("sekiGae", sekiGaeNames),
    Option<&Rule::jkKouka>("jkKouka", jkKoukaNames),
    Option<&Rule::blindCard>("blindCard", blindCardNames),
    Option<&Rule::shuffle>("shuffle", shuffleNames, {.since = 6}),
    Switch<&Rule::kakumei>("kakumei"),
    Switch<&Rule::kakumeiPair>("kakumeiPair"),
    Switch<&Rule::kakumeiKaidan>("kakumeiKaidan"),
    Switch<&Rule::kakumeiJk>("kakumeiJk"),
    Switch<&Rule::kakumeiConfirm>("kakumeiConfirm"),
    Switch<&Rule::_999>("_999"),
    Switch<&Rule::_666>("_666"),
    Switch<&Rule::_777>("_777"),
    Switch<&Rule::emperor>("emperor"),
    Switch<&Rule::spade3>("spade3"),
    Switch<&Rule::sunaArashi>("sunaArashi"),
    Switch<&Rule::hatigiri>("hatigiri"),
    Switch<&Rule::_99Sya>("_99Sya"),
    Switch<&Rule::_66>("_66"),
    Switch<&Rule::jBack>("jBack"),
    Switch<&Rule::jReturn>("jReturn"),
    Switch<&Rule::shibari>("shibari"),
    Switch<&Rule::shibariSuit>("shibariSuit"),
    Switch<&Rule::shibariKazu>("shibariKazu"),
    Switch<&Rule::shibariGeki>("shibariGeki"),
    Switch<&Rule::downNumber>("downNumber"),
    Switch<&Rule::kinshi>("kinshi"),
    Switch<&Rule::kinshi8giri>("kinshi8giri"),
    Switch<&Rule::kinshiJback>("kinshiJback"),
    Switch<&Rule::kinshi7watashi>("kinshi7watashi"),
    Switch<&Rule::kinshi10sute>("kinshi10sute"),
    Switch<&Rule::miyakoOti>("miyakoOti"),
    Switch<&Rule::gekokujyou>("gekokujyou"),
    Switch<&Rule::kaidan>("kaidan"),
    Switch<&Rule::kaidanCanOverlap>("kaidanCanOverlap"),
    Switch<&Rule::kaidanKouka>("kaidanKouka", {.since = 4}),
    Switch<&Rule::_4tome>("_4tome"),
    Switch<&Rule::_7Watashi>("_7Watashi"),
    Switch<&Rule::reverse>("reverse"),
    Switch<&Rule::_9Reverse>("_9Reverse"),
    Switch<&Rule::_12Reverse>("_12Reverse"),
    Switch<&Rule::_10Sute>("_10Sute"),
    Switch<&Rule::skip>("skip"),
    Switch<&Rule::_5Skip>("_5Skip"),
    Switch<&Rule::_13Skip>("_13Skip"),
    Switch<&Rule::agariNagashi>("agariNagashi"),
    Switch<&Rule::chooseDaihinmin>("chooseDaihinmin", {.since = 5}),
    Switch<&Rule::swapWithoutJk>("swapWithoutJk", {.since = 5}),
    Switch<&Rule::passOnce>("passOnce"),
    Switch<&Rule::watashiNumManual>("watashiNumManual"),
    Switch<&Rule::suteNumManual>("suteNumManual"),
    Switch<&Rule::tenpen>("tenpen"),
    Switch<&Rule::_12Bomber>("_12Bomber"),
    Switch<&Rule::fixNpcLv>("fixNpcLv"),
};

}  // namespace

std::span<const GxRuleNew::Field> GxRuleNew::Fields() {
    // The table is constant and lives as long as the program, so pointers into it may be kept, as
    // RequirePlayable does.
    return fields;
}

const GxRuleNew::Field* GxRuleNew::FindField(std::string_view name) {
    // Names must match exactly, case included. RequirePlayable looks up playerNum, jkNum and
    // startType by these strings, so a name changed here must change there.
    const auto* field = std::ranges::find(fields, name, &Field::name);
    return field == std::end(fields) ? nullptr : field;
}

}  // namespace gorvex
