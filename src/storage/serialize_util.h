// Records as bytes or base64 text, and small numbers packed into lists of bits.
#pragma once

#include <string>
#include <vector>

#include "storage/binary_stream.h"

namespace gorvex::SerializeUtil {

Bytes ToByteArray(const WriteCallback& onWrite);
std::string Serialize(const WriteCallback& onWrite);

// Bytes left over are ignored; every failure reaches the caller.
void FromByteArray(ByteSpan bytes, const ReadCallback& onRead);
void Deserialize(std::string_view text, const ReadCallback& onRead);

// Bits run least significant first, within a value and within a byte.
void AddToBools(std::vector<bool>& bools, int bitCount, int value);
int ReadBitArray(const std::vector<bool>& bits, int bitCount, int& offset);
Bytes PackBits(const std::vector<bool>& bits);
std::vector<bool> UnpackBits(ByteSpan bytes);

}  // namespace gorvex::SerializeUtil
