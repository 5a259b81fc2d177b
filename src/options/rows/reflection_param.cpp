/*
 * Ties field names to getters and setters. Bind fills a constant table for the settings, while the
 * fields of the rule set come from GxRuleNew. ReflectionParam looks its name up when it gets an
 * owner, then reads and writes through the field it found; at most one of its two field pointers
 * is set.
 */
#include "options/rows/reflection_param.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace gorvex {
namespace {

using Config = GlobalData::Config;

// The member is a template argument, so the lambdas capture nothing and can become the plain
// function pointers of ConfigField.
template <auto member>
constexpr ConfigField Bind(std::string_view name) {
    using Type = std::remove_cvref_t<decltype(std::declval<Config>().*member)>;
    using Held = std::conditional_t<std::is_enum_v<Type>, int, Type>;
    // The setter's std::get throws when the value holds another type than the field, such as an
    // int for a bool.
    return {name, [](const Config& config) { return ParamValue(static_cast<Held>(config.*member)); },
            [](Config& config, ParamValue value) { config.*member = static_cast<Type>(std::get<Held>(value)); }};
}

constexpr ConfigField configFields[] = {
    Bind<&Config::sound>("sound"),
    Bind<&Config::soundVolumeBgm>("soundVolumeBgm"),
    Bind<&Config::soundVolumeSe>("soundVolumeSe"),
    Bind<&Config::soundBgmInGame>("soundBgmInGame"),
    Bind<&Config::vibration>("vibration"),
    Bind<&Config::autoPass>("autoPass"),
    Bind<&Config::hispeed>("hispeed"),
    Bind<&Config::gacha>("gacha"),
    Bind<&Config::gachaHiSpeed>("gachaHiSpeed"),
    Bind<&Config::gameCenter>("gameCenter"),
    Bind<&Config::layoutDUO>("layoutDUO"),
};

}  // namespace

std::span<const ConfigField> ConfigField::All() {
    return configFields;
}

const ConfigField* ConfigField::Find(std::string_view name) {
    const ConfigField* found = std::ranges::find(configFields, name, &ConfigField::name);
    return found == std::end(configFields) ? nullptr : found;
}

ReflectionParam::ReflectionParam(Owner owner, std::string paramName) : paramName_(std::move(paramName)) {
    SetOwner(owner);
}

void ReflectionParam::SetOwner(Owner owner) {
    // Only the pointer is kept, so the owner must outlive its use here.
    owner_ = owner;
    // Both lookups are redone, so no field of a former owner stays behind. An unknown name goes
    // unnoticed until the first read or write.
    ruleField_ = std::holds_alternative<GxRuleNew*>(owner) ? GxRuleNew::FindField(paramName_) : nullptr;
    configField_ = std::holds_alternative<Config*>(owner) ? ConfigField::Find(paramName_) : nullptr;
}

ParamValue ReflectionParam::param() const {
    RequireField();
    if (configField_) return configField_->get(*std::get<Config*>(owner_));
    const int value = ruleField_->get(*std::get<GxRuleNew*>(owner_));
    // Rule fields are whole numbers underneath: a switch reads as true for anything but 0, and
    // SetParam writes it back as 0 or 1.
    return ruleField_->isSwitch() ? ParamValue(value != 0) : ParamValue(value);
}

void ReflectionParam::SetParam(ParamValue value) {
    RequireField();
    if (configField_) {
        configField_->set(*std::get<Config*>(owner_), value);
    } else {
        const int number = ruleField_->isSwitch() ? static_cast<int>(std::get<bool>(value)) : std::get<int>(value);
        ruleField_->set(*std::get<GxRuleNew*>(owner_), number);
    }
    std::visit([this](auto held) { Log::Debug(fmt::format("{}={}", paramName_, held)); }, value);
}

void ReflectionParam::RequireField() const {
    if (!ruleField_ && !configField_) throw std::logic_error("there is no field " + paramName_);
}

}  // namespace gorvex
