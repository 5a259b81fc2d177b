// Reads and writes one field of the rule set or of the settings by its name.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "kit/global_data.h"

namespace gorvex {

// An enumeration counts as its number.
using ParamValue = std::variant<int, bool, float>;

struct ConfigField {
    static std::span<const ConfigField> All();
    // Null for an unknown name.
    static const ConfigField* Find(std::string_view name);

    std::string_view name;
    ParamValue (*get)(const GlobalData::Config& config);
    void (*set)(GlobalData::Config& config, ParamValue value);
};

class ReflectionParam {
public:
    using Owner = std::variant<std::monostate, GxRuleNew*, GlobalData::Config*>;

    ReflectionParam() = default;
    ReflectionParam(Owner owner, std::string paramName);

    const Owner& owner() const { return owner_; }
    void SetOwner(Owner owner);

    // Both raise when the owner has no such field.
    ParamValue param() const;
    void SetParam(ParamValue value);

private:
    void RequireField() const;

    std::string paramName_;
    Owner owner_;
    const GxRuleNew::Field* ruleField_ = nullptr;
    const ConfigField* configField_ = nullptr;
};

}  // namespace gorvex
