/*
 * Writes a text behind a length of variable size, and reads texts, raw bytes and list counts back.
 * The reads here take their bytes through Take, which checks what is left before it moves the
 * reader on, so a Take that raises leaves the position where it was.
 */
#include "storage/binary_stream.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/text.h"

namespace gorvex {
namespace {

// A text's length is stored seven bits a byte, the top bit saying that another byte follows.
constexpr int lengthBits = 7;
constexpr uint8_t moreFollows = 0x80;
constexpr int maxLengthBytes = 5;

[[noreturn]] void FailAtEnd() {
    throw std::out_of_range("end of stream");
}

}  // namespace

void BinaryWriter::Write(std::string_view text) {
    size_t length = text.size();
    // A length of 300 goes out as 0xAC, 0x02: its low seven bits are 44, sent with the top bit
    // set, and 300 >> 7 leaves 2.
    for (; length >= moreFollows; length >>= lengthBits) Write(static_cast<uint8_t>(length | moreFollows));
    Write(static_cast<uint8_t>(length));
    WriteBytes(AsBytes(text));
}

std::string BinaryReader::ReadString() {
    size_t length = 0;
    for (int i = 0; i < maxLengthBytes; ++i) {
        const uint8_t byte = ReadByte();
        length |= static_cast<size_t>(byte & ~moreFollows) << (i * lengthBits);
        // A byte below 0x80 ends the length. If the fifth byte still has its top bit set, the loop
        // runs out and the text is refused.
        if (byte < moreFollows) return Text::ToValidUtf8(AsText(Take(length)));
    }
    throw std::out_of_range("bad text length");
}

Bytes BinaryReader::ReadBytes(int64_t count) {
    if (count < 0) throw std::out_of_range("negative byte count");
    const ByteSpan bytes = Take(static_cast<size_t>(count));
    return {bytes.begin(), bytes.end()};
}

size_t BinaryReader::ReadCount() {
    const auto count = static_cast<size_t>(std::max(ReadInt32(), 0));
    if (count > remaining()) FailAtEnd();
    return count;
}

ByteSpan BinaryReader::Take(size_t count) {
    if (count > remaining()) FailAtEnd();
    // The span points into the bytes the reader was given, so it is valid only as long as they
    // are.
    const ByteSpan taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
}

}  // namespace gorvex
