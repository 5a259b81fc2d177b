// The primitive encodings of every binary record: little-endian numbers without padding, and counted UTF-8 texts.
#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/bytes.h"

namespace gorvex {

static_assert(std::endian::native == std::endian::little, "records are copied as they lie in memory");

class BinaryWriter {
public:
    // The type decides the width, so name it where the value's own type is not the stored one: Write<uint8_t>(n).
    template <class Number>
        requires std::is_arithmetic_v<Number>
    void Write(Number value) {
        for (const uint8_t byte : std::bit_cast<std::array<uint8_t, sizeof value>>(value)) bytes_.push_back(byte);
    }
    void Write(std::string_view text);
    // The bytes as they are, with no count.
    void WriteBytes(ByteSpan bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// Reads bytes that it does not own. Every read past their end raises std::out_of_range.
class BinaryReader {
public:
    explicit BinaryReader(ByteSpan bytes) : rest_(bytes) {}
    explicit BinaryReader(Bytes&&) = delete;

    template <class Value>
    Value Read() {
        if constexpr (std::is_same_v<Value, std::string>) {
            return ReadString();
        } else if constexpr (std::is_same_v<Value, bool>) {
            return ReadByte() != 0;
        } else {
            static_assert(std::is_arithmetic_v<Value>, "this type needs a reader of its own");
            Value value;
            std::memcpy(&value, Take(sizeof value).data(), sizeof value);
            return value;
        }
    }
    bool ReadBoolean() { return Read<bool>(); }
    uint8_t ReadByte() { return Take(1)[0]; }
    int8_t ReadSByte() { return Read<int8_t>(); }
    int32_t ReadInt32() { return Read<int32_t>(); }
    int64_t ReadInt64() { return Read<int64_t>(); }
    float ReadSingle() { return Read<float>(); }
    std::string ReadString();
    Bytes ReadBytes(int64_t count);

    // The 32-bit count before a list: a negative one is 0, and one that the bytes left cannot hold raises.
    size_t ReadCount();

    size_t remaining() const { return rest_.size(); }

private:
    ByteSpan Take(size_t count);

    ByteSpan rest_;
};

using WriteCallback = std::function<void(BinaryWriter&)>;
using ReadCallback = std::function<void(BinaryReader&)>;

}  // namespace gorvex
