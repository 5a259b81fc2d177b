/*
 * Builds the text for an amount and writes it to the label, once at Start and again when the
 * number changes.
 */
#include "menus/collection/price.h"

namespace gorvex {

std::string Price::Format(int64_t value) {
    constexpr size_t groupLength = 4;
    std::string text = std::to_string(value);
    const size_t digits = text.size();
    size_t trailing = ketaMarks.size() * groupLength;
    for (const char mark : ketaMarks) {
        // Positions count from the end, so earlier marks shift nothing: 123456789 becomes
        // 1C23456789, then 1C2345O6789.
        if (digits > trailing) text.insert(text.size() - trailing, 1, mark);
        trailing -= groupLength;
    }
    return text + "ME";
}

void Price::SetNumber(int64_t number) {
    if (std::exchange(number_, number) != number) Redraw();
}

void Price::Redraw() {
    if (label_) label_->SetText(Format(number_));
}

}  // namespace gorvex
