// The base of a manager that lives on a node of its own, across screens. It is made when it is first asked for, but
// never while the app quits.
#pragma once

#include "kit/type_name.h"
#include "platform/scene/world.h"

namespace gorvex {

template <class T>
class SingletonComponent : public Component {
public:
    // Empty only while the app quits.
    static Ref<T> instance() {
        CreateInstance();
        return instance_;
    }

    static void CreateInstance() {
        if (instance_ || isQuitting()) return;
        World::current().root().AddChild(TypeName<T>()).template Add<T>();
    }

    static bool isQuitting() { return !World::exists() || World::current().isQuitting(); }

protected:
    SingletonComponent() = default;

    // Where a manager loads its state. It runs once, also when it fails, and instance() already gives this object.
    virtual void OnCreate() {}

private:
    void Wake() final {
        if (instance_) {
            node().Destroy();
            return;
        }
        instance_ = static_cast<T*>(this);
        node().KeepAcrossScreens();
        OnCreate();
    }

    static inline Ref<T> instance_;
};

}  // namespace gorvex
