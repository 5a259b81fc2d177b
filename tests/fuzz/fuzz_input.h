// The bytes of one fuzzing run, taken from the front as the target needs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/bytes.h"

namespace gorvex::fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : rest_(data, size) {}

    // 0 once the bytes are used up, so that every input is a valid one.
    uint8_t Byte() {
        if (rest_.empty()) return 0;
        const uint8_t byte = rest_.front();
        rest_ = rest_.subspan(1);
        return byte;
    }
    // Picks one of count choices.
    size_t Choice(size_t count) { return Byte() % count; }
    // The bytes up to the next separator, which is dropped, or all of them.
    std::string_view Part(char separator = '\0') {
        const std::string_view text = AsText(rest_);
        const size_t end = text.find(separator);
        const std::string_view part = text.substr(0, end);
        rest_ = rest_.subspan(end == std::string_view::npos ? rest_.size() : end + 1);
        return part;
    }
    ByteSpan Rest() const { return rest_; }
    std::string_view RestText() const { return AsText(rest_); }

private:
    ByteSpan rest_;
};

}  // namespace gorvex::fuzz
