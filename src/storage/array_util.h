// Lists and dictionaries in a record: a 32-bit count, then the items. An item writer takes (BinaryWriter&, item) and
// an item reader takes (BinaryReader&); numbers and texts need neither, and any other type does not compile without.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/ordered_map.h"
#include "platform/core/text.h"
#include "storage/binary_stream.h"

namespace gorvex::ArrayUtil {

struct PrimitiveWriter {
    // The item's type picks the form it is written in, so a list has to be read back with the same
    // item type.
    void operator()(BinaryWriter& writer, const auto& item) const { writer.Write(item); }
};

template <class Item>
struct PrimitiveReader {
    Item operator()(BinaryReader& reader) const { return reader.Read<Item>(); }
};

struct OwnText {
    std::string operator()(const auto& item) const { return fmt::to_string(item); }
};

// An empty list is just the count 0, and {"a", "b"} is 2, "a", "b". Nothing marks where an item
// ends, so an item reader must take exactly what the item writer wrote.
template <class Item, class WriteItem = PrimitiveWriter>
void Write(BinaryWriter& writer, const std::vector<Item>& list, WriteItem writeItem = {}) {
    writer.Write(static_cast<int32_t>(list.size()));
    for (const Item& item : list) writeItem(writer, item);
}

template <class Item, class ReadItem = PrimitiveReader<Item>>
std::vector<Item> ReadList(BinaryReader& reader, ReadItem readItem = {}) {
    std::vector<Item> list;
    // Counts down, so a count of 0 reads no item and gives an empty list.
    for (size_t left = reader.ReadCount(); left > 0; --left) list.push_back(readItem(reader));
    return list;
}

template <class Key, class Value, class WriteKey = PrimitiveWriter, class WriteValue = PrimitiveWriter>
void Write(BinaryWriter& writer, const OrderedMap<Key, Value>& dictionary, WriteKey writeKey = {},
           WriteValue writeValue = {}) {
    writer.Write(static_cast<int32_t>(dictionary.size()));
    // Each key is followed directly by its value, in the dictionary's own order.
    for (const auto& [key, value] : dictionary) {
        writeKey(writer, key);
        writeValue(writer, value);
    }
}

// Raises when a key comes twice.
template <class Key, class Value, class ReadKey = PrimitiveReader<Key>, class ReadValue = PrimitiveReader<Value>>
OrderedMap<Key, Value> ReadDic(BinaryReader& reader, ReadKey readKey = {}, ReadValue readValue = {}) {
    OrderedMap<Key, Value> dictionary;
    for (size_t left = reader.ReadCount(); left > 0; --left) {
        // The key is read in a statement of its own. C++ does not fix the order in which arguments
        // are evaluated, so with both reads inside the call the value could be taken first.
        Key key = readKey(reader);
        dictionary.Add(std::move(key), readValue(reader));
    }
    return dictionary;
}

// Gives "1,2,3" for {1, 2, 3}, and an item type that fmt cannot print needs a convert of its own.
template <class Item, class Convert = OwnText>
std::string ToString(const std::vector<Item>& list, Convert convert = {}) {
    std::vector<std::string> texts;
    for (const Item& item : list) texts.push_back(convert(item));
    return Text::Join(texts, ",");
}

// Gives "a=1,b=2" for a to 1 and b to 2. Only the values pass through convert; a key has to be
// printable by fmt itself.
template <class Key, class Value, class Convert = OwnText>
std::string ToString(const OrderedMap<Key, Value>& dictionary, Convert convert = {}) {
    std::vector<std::string> texts;
    for (const auto& [key, value] : dictionary) texts.push_back(fmt::format("{}={}", key, convert(value)));
    return Text::Join(texts, ",");
}

}  // namespace gorvex::ArrayUtil
