// The base of a plain manager: one instance, made when it is first asked for, that lives for the rest of the run.
#pragma once

#include <memory>

#include "platform/core/device.h"

namespace gorvex {

template <class T>
class Singleton {
public:
    static T& instance() {
        if (!instance_) Create();
        return *instance_;
    }

    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;

    // Where a manager loads its state. It runs once, also when it fails, and instance() already gives this object.
    virtual void OnCreate() {}

private:
    static void Create() {
        Device& device = Device::current();
        instance_ = std::make_unique<T>();
        device.AtRunEnd([] { instance_.reset(); });
        static_cast<Singleton&>(*instance_).OnCreate();
    }

    static inline std::unique_ptr<T> instance_;
};

}  // namespace gorvex
