/*
 * Keeps the scene tree: who owns which node and component, the cached world poses, and the active
 * state that passes down from parents. Changes of place, turn, scale or parent only mark poses
 * stale, and pose() computes them again when asked. SetActive and SetParent both end in
 * RefreshActive, which updates the subtree before its components react. Attach and Remove renew
 * the cached widget, panel and collider through NoteParts.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/collider.h"
#include "platform/scene/widget.h"
#include "platform/scene/world.h"

namespace gorvex {

Node::Node(std::string name, Node* parent)
    : name(std::move(name)),
      layer(parent ? parent->layer : 0),
      parent_(parent),
      activeInHierarchy_(!parent || parent->activeInHierarchy_) {}

Node::~Node() {
    // Refs to this node test false before its parts go. The pointer that Detach returns is dropped
    // at once, which destroys the child and shortens the list.
    Expire();
    while (!children_.empty()) children_.back()->Detach();
    while (!components_.empty()) Remove(*components_.back());
}

// The top node adds an empty string, so "Grid" in "List" below it gives "/List/Grid".
std::string Node::path() const {
    return parent_ ? parent_->path() + "/" + name : "";
}

bool Node::IsInside(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsInside(ancestor));
}

Node& Node::AddChild(std::string childName, Vec2 at) {
    Node& child = *children_.emplace_back(std::make_unique<Node>(std::move(childName), this));
    child.SetLocalPosition(at);
    return child;
}

Node& Node::Instantiate(std::string childName, const Layout& layout) {
    Node& child = AddChild(std::move(childName));
    World::current().Build(child, layout);
    return child;
}

void Node::SetParent(Node& newParent) {
    // Checked before anything changes; otherwise the node could end up owning itself through its
    // descendants.
    if (newParent.IsInside(*this)) throw std::logic_error("a node cannot become its own descendant: " + path());
    // Maps the old parent's space into the new one's. With unturned, unscaled parents at x = 100
    // and x = 30, a local x of 5 becomes 75. The node must already have a parent.
    const Affine change = newParent.pose().Inverse() * parent_->pose();
    const Affine local = change * Affine::From(position_, angles_, scale_);
    const Vec3 turn = change.angles();
    position_ = local.origin;
    // In the plane, add the turn and keep the signs of the scale: a flipped or collapsed card stays what it is.
    if (turn.x == 0 && turn.y == 0 && change.scale().x > 0) {
        angles_.z += turn.z;
        scale_ *= change.scale();
    } else {
        angles_ = local.angles();
        scale_ = local.scale();
    }
    // Detach looks in the children of parent_, so it has to run before parent_ is replaced.
    newParent.children_.push_back(Detach());
    parent_ = &newParent;
    keptAcrossScreens_ = false;
    InvalidatePose();
    RefreshActive();
}

void Node::Destroy() {
    World::current().doomedNodes_.emplace_back(this);
}

void Node::KeepAcrossScreens() {
    Node& top = World::current().root();
    if (parent_ != &top) SetParent(top);
    // Set last, because SetParent clears this flag.
    keptAcrossScreens_ = true;
}

// Takes one step and hands the rest to the node found: "List/Grid" looks for "List" here, then for
// "Grid" in it. The first child with a matching name wins, ".." goes to the parent, and a step
// that leads nowhere gives an empty Ref.
Ref<Node> Node::Find(std::string_view relativePath) {
    const size_t slash = relativePath.find('/');
    const std::string_view step = relativePath.substr(0, slash);
    const auto child = std::ranges::find_if(children_, [step](const auto& node) { return node->name == step; });
    Node* next = step == ".." ? parent_ : child != children_.end() ? child->get() : nullptr;
    return next && slash != std::string_view::npos ? next->Find(relativePath.substr(slash + 1)) : Ref<Node>(next);
}

void Node::Visit(const std::function<void(Node&)>& visitor) {
    visitor(*this);
    for (const auto& child : children_) child->Visit(visitor);
}

void Node::SetActive(bool active) {
    activeSelf_ = active;
    RefreshActive();
}

void Node::RefreshActive() {
    // The whole subtree changes before any component hears of it.
    std::vector<Ref<Component>> affected;
    PropagateActive(affected);
    // Components refresh in the order of their serial_, not in tree order.
    std::ranges::sort(affected, {}, [](const auto& component) { return component->serial_; });
    for (const auto& component : affected) component->Refresh();
}

void Node::PropagateActive(std::vector<Ref<Component>>& affected) {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // If this node's state stays the same, nothing below it can change either. Activating a child
    // of a hidden parent only sets activeSelf_, and no component is refreshed.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    for (const auto& component : components_) affected.emplace_back(component.get());
    for (const auto& child : children_) child->PropagateActive(affected);
}

void Node::SetLocalPosition(Vec3 position) {
    if (position_ == position) return;
    position_ = position;
    InvalidatePose();
}

void Node::SetLocalAngles(Vec3 angles) {
    if (angles_ == angles) return;
    angles_ = angles;
    InvalidatePose();
}

void Node::SetLocalScale(Vec3 scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    InvalidatePose();
}

const Affine& Node::pose() const {
    if (poseIsStale_) {
        const Affine local = Affine::From(position_, angles_, scale_);
        // Asking the parent first also freshens every ancestor, so no fresh node is left below a
        // stale one. The early return in InvalidatePose depends on that.
        pose_ = parent_ ? parent_->pose() * local : local;
        poseIsStale_ = false;
    }
    return pose_;
}

void Node::SetPosition(Vec3 world) {
    SetLocalPosition(parent_->ToLocal(world));
}

void Node::SetAngles(Vec3 world) {
    const auto turn = [](Vec3 angles) { return Affine::From({0, 0, 0}, angles, {1, 1, 1}); };
    // Takes the parent's turn out of the wanted one, with scale and origin left aside: in the
    // plane, a parent at 30 degrees and a wanted 90 give a local 60. Needs a parent.
    SetLocalAngles((turn(parent_->pose().angles()).Inverse() * turn(world)).angles());
}

void Node::InvalidatePose() {
    // Everything below a stale node is stale already.
    if (poseIsStale_) return;
    poseIsStale_ = true;
    for (const auto& child : children_) child->InvalidatePose();
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& added = *components_.emplace_back(std::move(component));
    // The node and its cached parts are set before the world admits the component.
    added.node_ = this;
    NoteParts();
    World::current().Admit(added);
}

void Node::Remove(Component& component) {
    const auto place = std::ranges::find(components_, &component, &std::unique_ptr<Component>::get);
    // The component must belong to this node, as the result of the search is not checked. It
    // leaves the list before NoteParts looks again, and lives until this method returns.
    const std::unique_ptr<Component> leaving = std::move(*place);
    components_.erase(place);
    NoteParts();
    leaving->Expire();
}

// Hands ownership to the caller and leaves parent_ as it was.
std::unique_ptr<Node> Node::Detach() {
    auto& siblings = parent_->children_;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Node>::get);
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    return self;
}

void Node::NoteParts() {
    widget_ = First<Widget>();
    panel_ = First<Panel>();
    collider_ = First<Collider>();
}

}  // namespace gorvex
