// A small dictionary that enumerates in the order of insertion, which stored records and requests depend on.
// Look-ups are linear. Adding or erasing a key invalidates references, as with a vector.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace gorvex {

// Keys are compared with == alone, so they need neither an order nor a hash.
template <class Key, class Value>
class OrderedMap {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        // Goes through Add, so a key listed twice raises.
        for (const auto& [key, value] : entries) Add(key, value);
    }

    // Raises when the key is already there.
    void Add(Key key, Value value) {
        if (contains(key)) throw std::invalid_argument("duplicate key");
        entries_.emplace_back(std::move(key), std::move(value));
    }

    // A missing key gets a default value at the end, while a present one keeps its place: with b
    // and a added in that order, writing to b leaves b first.
    Value& operator[](const Key& key) {
        if (Value* value = Find(key)) return *value;
        return entries_.emplace_back(key, Value{}).second;
    }

    // Null when the key is absent.
    template <class K>
    const Value* Find(const K& key) const {
        for (const value_type& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    // K may be any type that compares with Key, so a look-up need not build a key.
    template <class K>
    Value* Find(const K& key) {
        // Without as_const this would call itself. Casting const away is allowed, as the entry
        // belongs to a map that is not const here.
        return const_cast<Value*>(std::as_const(*this).Find(key));
    }

    template <class K>
    const Value& at(const K& key) const {
        if (const Value* value = Find(key)) return *value;
        throw std::out_of_range("key not found");
    }
    template <class K>
    Value& at(const K& key) {
        return const_cast<Value&>(std::as_const(*this).at(key));
    }

    template <class K>
    bool contains(const K& key) const {
        return Find(key) != nullptr;
    }

    template <class K>
    bool erase(const K& key) {
        const auto entry = std::ranges::find_if(entries_, [&](const value_type& held) { return held.first == key; });
        if (entry == entries_.end()) return false;
        // Later entries move down by one, so the order holds: a, b, c without b is a, c.
        entries_.erase(entry);
        return true;
    }

    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The key can be changed through these as well; nothing would then notice a duplicate.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // The order counts: the same entries inserted in another order compare unequal.
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries_;
};

}  // namespace gorvex
