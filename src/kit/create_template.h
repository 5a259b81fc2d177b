// Makes nodes from templates. A template is a Layout; the built-in template of a component class T is its
// `static void Template(Node& root)`, which puts a T on the root.
#pragma once

#include <string>

#include "kit/type_name.h"
#include "platform/scene/component.h"

namespace gorvex {

// As a component it makes one top-level node from its template, where it stands itself.
class CreateTemplate : public Component {
public:
    explicit CreateTemplate(Layout layout) : template_(std::move(layout)) {}

    // The interface root of the screen, or none.
    static Ref<Node> uiRoot();

    // Without a parent the node goes to the top level, placed as the template places it.
    static Ref<Node> AddChild(const Ref<Node>& parent, const Layout& layout, bool resetTransform,
                              std::string name = "Template");
    static Ref<Node> Create(const Layout& layout, bool resetTransform) {
        return AddChild(uiRoot(), layout, resetTransform);
    }

    // The node is named after T.
    template <class T>
    static Ref<T> Create(const Ref<Node>& root, const Layout& layout) {
        return AddChild(root, layout, true, TypeName<T>())->template Get<T>();
    }
    template <class T>
    static Ref<T> Create(const Layout& layout) {
        return Create<T>(uiRoot(), layout);
    }
    template <class T>
    static Ref<T> CreateFromResources(const Ref<Node>& root = uiRoot()) {
        return Create<T>(root, T::Template);
    }

private:
    void Wake() override;

    Layout template_;
};

}  // namespace gorvex
