/*
 * Runs write and read callbacks over bytes in memory, with base64 on top where a text is wanted,
 * and packs small numbers into bits. AddToBools and ReadBitArray are a pair: numbers come back
 * right only if they are read with the same widths and in the same order.
 */
#include "storage/serialize_util.h"

#include "platform/core/base64.h"

namespace gorvex::SerializeUtil {

Bytes ToByteArray(const WriteCallback& onWrite) {
    BinaryWriter writer;
    onWrite(writer);
    return writer.bytes();
}

std::string Serialize(const WriteCallback& onWrite) {
    return Base64::Encode(ToByteArray(onWrite));
}

void FromByteArray(ByteSpan bytes, const ReadCallback& onRead) {
    BinaryReader reader(bytes);
    onRead(reader);
}

void Deserialize(std::string_view text, const ReadCallback& onRead) {
    FromByteArray(Base64::Decode(text), onRead);
}

void AddToBools(std::vector<bool>& bools, int bitCount, int value) {
    // The value 5 in three bits becomes true, false, true. Bits of the value above bitCount are
    // dropped.
    for (int bit = 0; bit < bitCount; ++bit) bools.push_back((value >> bit & 1) != 0);
}

int ReadBitArray(const std::vector<bool>& bits, int bitCount, int& offset) {
    int value = 0;
    // The caller's offset moves on with each bit, so the next call reads the next number. A list
    // that ends too early raises from at().
    for (int bit = 0; bit < bitCount; ++bit, ++offset) {
        if (bits.at(static_cast<size_t>(offset))) value |= 1 << bit;
    }
    return value;
}

Bytes PackBits(const std::vector<bool>& bits) {
    // Rounded up to whole bytes: ten bits take two, with the last six bits 0. UnpackBits then
    // returns 16 bits, so a reader that needs the exact number must know it from elsewhere.
    Bytes bytes((bits.size() + 7) / 8);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i]) bytes[i / 8] |= 1U << i % 8;
    }
    return bytes;
}

std::vector<bool> UnpackBits(ByteSpan bytes) {
    std::vector<bool> bits;
    for (const uint8_t byte : bytes) AddToBools(bits, 8, byte);
    return bits;
}

}  // namespace gorvex::SerializeUtil
