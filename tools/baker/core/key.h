// The hash of everything that a result depends on. Equal keys mean equal results, in any checkout.
#pragma once

#include <string>
#include <string_view>

namespace gorvex::baker {

class Key {
public:
    Key() = default;
    explicit Key(std::string_view text);

    [[nodiscard]] Key With(std::string_view text) const;
    [[nodiscard]] Key With(double number) const;
    [[nodiscard]] Key With(const Key& other) const { return With(other.hex_); }

    const std::string& hex() const { return hex_; }

private:
    std::string hex_;
};

}  // namespace gorvex::baker
