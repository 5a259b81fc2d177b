// A named place in the scene tree. It owns its children and its components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/scene/ref.h"

namespace gorvex {

class Collider;
class Component;
class Node;
class Panel;
class Widget;

// A template: a function that fills a fresh node with its parts.
using Layout = std::function<void(Node& root)>;

class Node final : public Object {
public:
    Node(std::string name, Node* parent);
    ~Node() override;

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::string path() const;
    bool IsInside(const Node& ancestor) const;  // also true for the node itself

    Node& AddChild(std::string childName, Vec2 at = {0, 0});
    // Nothing in the new child wakes before the layout has returned.
    Node& Instantiate(std::string childName, const Layout& layout);
    // Keeps the pose in the world and becomes the last child.
    void SetParent(Node& newParent);
    // With its children and components, at the end of the frame.
    void Destroy();
    // Moves the node to the top level, where it outlives changes of screen.
    void KeepAcrossScreens();

    // By a path of child names such as "List/Grid" or "../Title"; hidden nodes count.
    Ref<Node> Find(std::string_view relativePath);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const Vec3& localPosition() const { return position_; }
    const Vec3& localAngles() const { return angles_; }  // as they were set: signed, never wrapped
    const Vec3& localScale() const { return scale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3{position, position_.z}); }
    void SetLocalAngles(Vec3 angles);
    void SetLocalAngle(float degrees) { SetLocalAngles({0, 0, degrees}); }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale({scale, scale, scale}); }

    // The world is measured in interface units from the centre of the screen.
    const Affine& pose() const;
    Vec3 position() const { return pose().origin; }
    void SetPosition(Vec3 world);
    void SetAngles(Vec3 world);
    Vec3 ToWorld(Vec3 local) const { return pose().Point(local); }
    Vec3 ToLocal(Vec3 world) const { return pose().Inverse().Point(world); }

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T& GetOrAdd() {
        T* found = First<T>();
        return found ? *found : Add<T>();
    }

    // The searches include this node, and hidden nodes too.
    template <class T>
    Ref<T> Get() const {
        return First<T>();
    }
    template <class T>
    Ref<T> GetInParents() const {
        T* found = First<T>();
        return found || !parent_ ? Ref<T>(found) : parent_->GetInParents<T>();
    }
    template <class T>
    Ref<T> GetInChildren() {
        const auto all = GetAllInChildren<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren() {
        std::vector<Ref<T>> all;
        Visit([&all](Node& node) {
            for (const auto& component : node.components_) {
                if (T* match = dynamic_cast<T*>(component.get())) all.emplace_back(match);
            }
        });
        return all;
    }
    // Depth first; the visitor must leave the tree as it is.
    void Visit(const std::function<void(Node&)>& visitor);

    // A node has at most one of each.
    Widget* widget() const { return widget_; }
    Panel* panel() const { return panel_; }
    Collider* collider() const { return collider_; }

    std::string name;
    std::string tag;
    int layer = 0;

private:
    friend class World;

    template <class T>
    T* First() const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    void Attach(std::unique_ptr<Component> component);
    void Remove(Component& component);
    std::unique_ptr<Node> Detach();
    void NoteParts();
    void RefreshActive();
    void PropagateActive(std::vector<Ref<Component>>& affected);
    void InvalidatePose();

    Node* parent_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Node>> children_;
    Widget* widget_ = nullptr;
    Panel* panel_ = nullptr;
    Collider* collider_ = nullptr;
    Vec3 position_{0, 0, 0};
    Vec3 angles_{0, 0, 0};
    Vec3 scale_{1, 1, 1};
    mutable Affine pose_;
    mutable bool poseIsStale_ = true;
    bool activeSelf_ = true;
    bool activeInHierarchy_;
    bool keptAcrossScreens_ = false;
};

}  // namespace gorvex
