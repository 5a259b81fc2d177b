// The steps of one decision of a computer player, as text for the console when the decision fails.
// Only debug builds keep it; elsewhere a step costs one test.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/gx_meld.h"

namespace gorvex {

class GxAITrace {
public:
    void Restart(bool isOn) {
        isOn_ = isOn;
        text_.clear();
    }
    bool isOn() const { return isOn_; }
    const std::string& text() const { return text_; }

    // Takes cards, plays, card lists and enumerations as well as what fmt takes.
    template <class... Values>
    void Add(std::string_view format, const Values&... values) {
        if (isOn_) text_ += fmt::format(fmt::runtime(format), Printable(values)...);
    }

private:
    template <class Value>
    static auto Printable(const Value& value) {
        if constexpr (std::is_enum_v<Value>) {
            return ToString(value);
        } else if constexpr (std::is_same_v<Value, CardList>) {
            return GxCard::ArrayToString(value);
        } else if constexpr (requires { value.ToString(); }) {
            return value.ToString();
        } else {
            return value;
        }
    }

    bool isOn_ = false;
    std::string text_;
};

}  // namespace gorvex
