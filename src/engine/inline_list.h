// Short lists that live inside their owner, so that a turn allocates nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace gorvex {

template <class T, int capacity>
class InlineList {
public:
    using value_type = T;

    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Raises when the list is full.
    void push_back(const T& item) {
        items_.at(size_) = item;
        ++size_;
    }
    void erase(const T& item) { size_ = static_cast<uint8_t>(std::remove(begin(), end(), item) - begin()); }
    void clear() { size_ = 0; }

private:
    std::array<T, capacity> items_{};
    uint8_t size_ = 0;
};

// Values of an enumeration that counts from 0, each at most once, in the order in which they were added.
template <class Enum, int valueCount>
class EnumList {
public:
    using value_type = Enum;

    EnumList() = default;
    EnumList(std::initializer_list<Enum> values) {
        for (const Enum value : values) Add(value);
    }

    const Enum* begin() const { return order_.begin(); }
    const Enum* end() const { return order_.end(); }
    int size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    bool contains(Enum value) const { return (members_ & Bit(value)) != 0; }

    void Add(Enum value) {
        if (contains(value)) return;
        members_ |= Bit(value);
        order_.push_back(value);
    }
    void Remove(Enum value) {
        members_ &= ~Bit(value);
        order_.erase(value);
    }
    void Toggle(Enum value) { contains(value) ? Remove(value) : Add(value); }
    void clear() {
        members_ = 0;
        order_.clear();
    }

private:
    static uint32_t Bit(Enum value) { return 1U << static_cast<int>(value); }

    InlineList<Enum, valueCount> order_;
    uint32_t members_ = 0;
};

}  // namespace gorvex
