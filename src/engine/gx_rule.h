// The rule set as an older release kept it, as XML in the preference store. It is only read, once, to be taken over.
#pragma once

#include "engine/gx_rule_new.h"

namespace gorvex {

class XmlRecord;

struct GxRule {
    static constexpr char LABEL[] = "GxRule";
    // Records of this version are left alone; GxRuleNew::VERSION_old names the one that is taken over.
    static constexpr char VERSION[] = "2";
    static constexpr int PLAYER_NUM = 4;

    // Counts from 0, unlike today's.
    enum class EnumStartType { D3, H3, C3, S3, DAIHINMIN };

    // Whether the older record has a field of the same name, kind and default.
    static bool IsShared(const GxRuleNew::Field& field);

    void ReadXml(const XmlRecord& xml);

    GxRuleNew shared;  // only its shared fields mean anything
    EnumStartType startType = EnumStartType::D3;
    bool kinshiSupe3 = true;  // an option of three values today; not taken over
};

}  // namespace gorvex
