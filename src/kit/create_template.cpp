/*
 * Instantiates layouts under a parent or at the top level, and lets a component do so at its own
 * place when it wakes.
 */
#include "kit/create_template.h"

#include "platform/scene/world.h"
#include "platform/ui/arrange.h"

namespace gorvex {

Ref<Node> CreateTemplate::uiRoot() {
    const Ref<UIRoot> root = UIRoot::Find();
    return root ? &root->node() : nullptr;
}

Ref<Node> CreateTemplate::AddChild(const Ref<Node>& parent, const Layout& layout, bool resetTransform,
                                   std::string name) {
    // On this path neither the parent's layer nor resetTransform plays a part.
    if (!parent) return World::current().root().Instantiate(std::move(name), layout);
    return parent->Instantiate(std::move(name), [&](Node& root) {
        // The layout runs first, so that the reset overrides whatever position, angle and scale it
        // set.
        layout(root);
        root.layer = parent->layer;
        if (!resetTransform) return;
        root.SetLocalPosition(Vec3{0, 0, 0});
        root.SetLocalAngle(0);
        root.SetLocalScale(1);
    });
}

void CreateTemplate::Wake() {
    const Layout placed = [this](Node& root) {
        // The template comes first here too, so that this node's position and angles win.
        template_(root);
        root.SetPosition(node().position());
        root.SetAngles(node().pose().angles());
    };
    AddChild(nullptr, placed, false);
}

}  // namespace gorvex
