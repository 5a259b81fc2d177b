// The MessagePack values of the ad server's protocol. Requests hold texts and integers; responses hold only texts.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/bytes.h"

namespace Orvane::Ad {

struct PackValue;
struct PackEntry;
using PackList = std::vector<PackValue>;
using PackMap = std::vector<PackEntry>;  // in wire order

struct PackValue {
    // Each raises for a value of another kind.
    const std::string& text() const;
    const PackList& list() const;
    const PackMap& map() const;

    std::variant<std::string, int, PackList, PackMap> value;
};

struct PackEntry {
    std::string key;
    PackValue value;
};

// Null when the key is absent.
const PackValue* Find(const PackMap& map, std::string_view key);
// Raises when it is.
const PackValue& At(const PackMap& map, std::string_view key);

// As the ad server expects it: texts never in the 8-bit length form, integers in the smallest signed form.
gorvex::Bytes EncodeMessagePack(const PackValue& value);
// Nil reads as the text "null". Raises for any other scalar but a string, and for what is too deep or too long.
PackValue DecodeMessagePack(gorvex::ByteSpan body);

// For the debug log, with api keys masked.
std::string ToStringMessagePackData(const PackValue& value, const std::string& indent = "");

}  // namespace Orvane::Ad
