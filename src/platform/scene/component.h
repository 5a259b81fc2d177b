// A piece of behaviour on a node, with the calls that it gets in its life and the routines that it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/event.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/scene/wakeup.h"

namespace gorvex {

class Component : public Object {
public:
    // Not yet there in the constructor: set-up that needs the node belongs in Wake.
    Node& node() const { return *node_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake, enabled and on a shown node.
    bool isLive() const { return live_; }

    // Shorthands for the node's.
    void SetActive(bool active) const { node_->SetActive(active); }
    bool activeSelf() const { return node_->activeSelf(); }
    bool activeInHierarchy() const { return node_->activeInHierarchy(); }
    template <class T>
    Ref<T> Get() const {
        return node_->Get<T>();
    }

    // Removes only this component, at the end of the frame.
    void DestroyComponent();

    // The first step runs inside this call. The routine ends when the node is hidden or the component destroyed;
    // on a hidden node it does not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Delayed calls on the game clock. Unlike routines they go on while the node is hidden.
    RoutineHandle Invoke(double delay, Action action);
    RoutineHandle InvokeRepeating(double delay, double period, Action action);
    void CancelInvoke();

protected:
    // Once, when it is added to a shown node or when its node is first shown. Inside a layout, when the whole
    // layout stands; so its fields are set by then.
    virtual void Wake() {}
    // Once, before its first update.
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Only if it woke. Its routines have ended; everything that goes in the same frame is still there.
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

private:
    friend class Node;
    friend class World;

    // Each frame while live. The defaults take the component off the list, so overrides never call them.
    virtual void PhysicsStep() { hasPhysicsStep_ = false; }
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    // When those calls next have work, asked between frames of a live component so that a still screen can sleep.
    // Unless a component says better, it is taken to look each frame for a change that nobody announces.
    virtual Wakeup NextWork() { return Wakeup::Poll(); }

    void Refresh();
    RoutineHandle Launch(std::shared_ptr<Task> task);
    void StopTasks(bool routines, bool invocations);

    Node* node_ = nullptr;
    uint64_t serial_ = 0;
    std::vector<std::weak_ptr<Task>> tasks_;
    bool enabled_ = true;
    bool held_ = false;
    bool awake_ = false;
    bool live_ = false;
    bool started_ = false;
    bool retired_ = false;
    bool hasPhysicsStep_ = true;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    // Until a call has been made once, nobody knows whether the component has any work of that kind.
    bool calledPhysicsStep_ = false;
    bool calledUpdate_ = false;
    bool calledLateUpdate_ = false;
};

// A parameter that takes a node in any form: the node, a component on it, or a pointer or Ref to either.
class AnyNode {
public:
    AnyNode(Node& node) : node_(&node) {}
    AnyNode(const Component& component) : node_(&component.node()) {}
    template <std::derived_from<Object> T>
    AnyNode(T* object) : AnyNode(*Ref<T>(object)) {}
    template <class T>
    AnyNode(const Ref<T>& object) : AnyNode(*object) {}

    Node& operator*() const { return *node_; }
    Node* operator->() const { return node_; }

private:
    Node* node_;
};

}  // namespace gorvex
