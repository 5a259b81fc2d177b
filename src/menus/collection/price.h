// An amount of yen on the label of the same node, in groups of four digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/label.h"

namespace gorvex {

class Price : public Component {
public:
    // For 10^12, 10^8 and 10^4. The label shows them, and the closing "ME", as 兆, 億, 万 and 円.
    static constexpr std::array<char, 3> ketaMarks{'K', 'C', 'O'};

    static std::string Format(int64_t value);

    int64_t number() const { return number_; }
    void SetNumber(int64_t number);

private:
    void Wake() override { label_ = Get<Label>(); }
    void Start() override { Redraw(); }
    void Redraw();

    Ref<Label> label_;
    int64_t number_ = 0;
};

}  // namespace gorvex
