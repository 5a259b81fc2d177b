// Weak handles to nodes and components. Only a node owns; everyone else holds a Ref.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace gorvex {

class Object {
public:
    Object() = default;
    virtual ~Object() { Expire(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<bool>& aliveFlag() const { return alive_; }

protected:
    void Expire() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

[[noreturn]] void RaiseDeadRef();

// Tests false once its object is gone; using it then raises instead of touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : object_(object), alive_(object ? object->aliveFlag() : nullptr) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U& object) : Ref(&object) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* object = get();
        if (!object) RaiseDeadRef();
        return object;
    }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace gorvex
