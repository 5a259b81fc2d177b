/*
 * Turns PackValue trees into MessagePack bytes and back, and prints them for the log. Encoding and
 * printing walk the tree with a visitor that passes itself on through std::visit, while decoding
 * recurses over the objects that msgpack has unpacked within fixed limits. A decoded tree holds
 * texts, lists and maps but no integers, so a number from the server has to arrive as a text.
 * Readers take the tree apart with the accessors, Find and At; a value of the wrong kind raises
 * std::invalid_argument.
 */
#include "ads/client/pack_value.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <msgpack.hpp>

#include "ads/mediation/ad_parameter.h"
#include "platform/core/text.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace {

// A response nests five deep, at its in-house ads.
constexpr size_t maxDepth = 8;
// Bounds a single array or map, not the whole response.
constexpr size_t maxItems = 1024;
constexpr size_t maxTextSize = 64 << 10;

// MessagePack fits -32 to 127 into the type byte itself; a lower number needs a payload after it.
constexpr int smallestSingleByte = -32;

// The kind text serves only the error message; the template argument decides what is accepted.
template <class Kind>
const Kind& As(const PackValue& value, const char* kind) {
    const Kind* held = std::get_if<Kind>(&value.value);
    if (!held) throw std::invalid_argument(fmt::format("the ad server sent something else for {}", kind));
    return *held;
}

struct Encoder {
    void operator()(const std::string& text) const {
        // The older raw form goes from 5-bit lengths straight to 16-bit ones: a text of 40 bytes
        // gets a three-byte header, where the newer form would use two.
        const auto size = static_cast<uint32_t>(text.size());
        packer.pack_v4raw(size).pack_v4raw_body(text.data(), size);
    }

    void operator()(int number) const {
        // So 5 takes one byte, -33 two, 200 three and 40000 five. The fix calls are needed because
        // the plain ones would pick an unsigned form for 200.
        if (number >= smallestSingleByte && std::in_range<int8_t>(number)) {
            packer.pack_int8(static_cast<int8_t>(number));
        } else if (std::in_range<int8_t>(number)) {
            packer.pack_fix_int8(static_cast<int8_t>(number));
        } else if (std::in_range<int16_t>(number)) {
            packer.pack_fix_int16(static_cast<int16_t>(number));
        } else {
            packer.pack_fix_int32(number);
        }
    }

    void operator()(const PackList& list) const {
        packer.pack_array(static_cast<uint32_t>(list.size()));
        for (const PackValue& item : list) std::visit(*this, item.value);
    }

    void operator()(const PackMap& map) const {
        packer.pack_map(static_cast<uint32_t>(map.size()));
        for (const auto& [key, item] : map) {
            (*this)(key);
            std::visit(*this, item.value);
        }
    }

    msgpack::packer<msgpack::sbuffer>& packer;
};

// Map keys pass through here too, so a nil key raises although a nil value is accepted.
std::string TextOf(const msgpack::object& object) {
    if (object.type == msgpack::type::STR) return Text::ToValidUtf8({object.via.str.ptr, object.via.str.size});
    std::ostringstream form;
    form << object;
    throw std::invalid_argument("not support responce object=" + Text::StripControl(Text::ToValidUtf8(form.str())));
}

PackValue ConvertMessagePackData(const msgpack::object& object) {
    // From here on a nil cannot be told from a sent text "null".
    if (object.type == msgpack::type::NIL) return {"null"};
    if (object.type == msgpack::type::ARRAY) {
        PackList list;
        for (const msgpack::object& item : std::span(object.via.array.ptr, object.via.array.size)) {
            list.push_back(ConvertMessagePackData(item));
        }
        return {std::move(list)};
    }
    if (object.type == msgpack::type::MAP) {
        PackMap map;
        // Repeated keys all stay in the map; Find then returns the first.
        for (const msgpack::object_kv& entry : std::span(object.via.map.ptr, object.via.map.size)) {
            map.push_back({TextOf(entry.key), ConvertMessagePackData(entry.val)});
        }
        return {std::move(map)};
    }
    return {TextOf(object)};
}

struct Dumper {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int number) const { return std::to_string(number); }

    std::string operator()(const PackList& list) const {
        std::string dump = fmt::format("list[{}]{{\n", list.size());
        // At an empty indent, the texts a and b print as "list[2]{", " a,", " b,", "}" on four
        // lines.
        for (const PackValue& item : list) dump += inner + ToStringMessagePackData(item, inner) + ",\n";
        return dump + indent + "}";
    }

    std::string operator()(const PackMap& map) const {
        std::string dump = fmt::format("dic[{}]{{\n", map.size());
        for (const auto& [key, item] : map) {
            // The item under this key is not visited at all, so it stays hidden whatever its kind.
            const std::string shown = key == "api_key" ? ApiKey::mask : ToStringMessagePackData(item, inner);
            dump += fmt::format("{}{}={},\n", inner, key, shown);
        }
        return dump + indent + "}";
    }

    // Must stay declared before inner, whose initialiser reads it.
    std::string indent;
    std::string inner = indent + " ";
};

}  // namespace

const std::string& PackValue::text() const {
    return As<std::string>(*this, "a text");
}

const PackList& PackValue::list() const {
    return As<PackList>(*this, "an array");
}

const PackMap& PackValue::map() const {
    return As<PackMap>(*this, "a map");
}

// The pointer leads into the map and holds only while the map lives unchanged.
const PackValue* Find(const PackMap& map, std::string_view key) {
    const auto entry = std::ranges::find(map, key, &PackEntry::key);
    return entry == map.end() ? nullptr : &entry->value;
}

const PackValue& At(const PackMap& map, std::string_view key) {
    if (const PackValue* value = Find(map, key)) return *value;
    throw std::out_of_range(fmt::format("the ad server sent no {}", key));
}

Bytes EncodeMessagePack(const PackValue& value) {
    msgpack::sbuffer buffer;
    msgpack::packer packer(buffer);
    std::visit(Encoder{packer}, value.value);
    return {buffer.data(), buffer.data() + buffer.size()};
}

PackValue DecodeMessagePack(ByteSpan body) {
    // The order is array, map, string, binary, extension, depth.
    const msgpack::unpack_limit limit(maxItems, maxItems, maxTextSize, maxTextSize, maxTextSize, maxDepth);
    // The handle from unpack owns the objects' memory until this statement ends, by which time the
    // conversion has copied the texts out. Truncated or oversized input raises msgpack's own
    // errors.
    return ConvertMessagePackData(*msgpack::unpack(AsText(body).data(), body.size(), nullptr, nullptr, limit));
}

std::string ToStringMessagePackData(const PackValue& value, const std::string& indent) {
    return std::visit(Dumper{indent}, value.value);
}

}  // namespace Orvane::Ad
