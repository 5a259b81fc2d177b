/*
 * Runs the scene frame by frame. Step moves the clocks, then calls components and routines in a
 * fixed order and takes what is doomed out of the tree at the end. Components come in through
 * Admit, wait while a layout builds around them, get Start from StartComponents and leave through
 * Retire. Callbacks may start or doom more while a frame runs: such work goes into lists like
 * unstarted_ and doomedNodes_, which are swapped out before they are walked. One world exists at a
 * time, and the functions in Time read from it.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/device.h"
#include "platform/graphics/resources.h"
#include "platform/scene/task.h"

namespace gorvex {
namespace {

// After a stall the game goes on where it was, instead of skipping the animations that the player missed.
constexpr double longestFrame = 1.0 / 3;

World* running = nullptr;

}  // namespace

World::World() : root_(std::make_unique<Node>("", nullptr)) {
    if (running) throw std::logic_error("a world is already running");
    const ScreenSize screen = Device::current().screen();
    screenSize_ = {screen.width, screen.height};
    // The larger of the two ratios makes the whole design area fit, and the other side shows more.
    // On 1536 by 2048 pixels they are 0.417 and 0.555, so the view is 852 by 1136 units.
    unitsPerPixel_ = std::max(designSize.x / screenSize_.x, designSize.y / screenSize_.y);
    running = this;
}

World::~World() {
    quitting_ = true;
    for (const auto& component : AwakeComponents()) LogFailure([&] { component->OnQuit(); });
    // A farewell may put new nodes at the top level, so both rounds repeat until none is left.
    while (!root_->children().empty()) {
        DestroyTopLevel(false);
        DestroyTopLevel(true);
    }
    tasks_.clear();
    root_.reset();
    // Cleared last, since whatever runs during the teardown may still ask for World::current().
    running = nullptr;
}

World& World::current() {
    if (!running) throw std::logic_error("no world is running");
    return *running;
}

bool World::exists() {
    return running != nullptr;
}

void World::Step(double seconds, double rested) {
    rested = std::clamp(rested, 0.0, seconds);
    // What falls due as a rest ends, or what the input that ended it begins, gets a frame's time for its first frame,
    // not the whole rest: the rest but for a frame goes on the clock in a step of its own, with the input held back.
    const double kept = std::min(rested, 1.0 / std::max(targetFrameRate, 1));
    // At 60 frames a second, 2 s of which 1.9 were rested become a step of about 1.883 s without
    // input, then one of about 0.117 s with 0.017 of it rested.
    if (rested > kept) {
        StepOnce(rested - kept, rested - kept, false);
        seconds -= rested - kept;
        rested = kept;
    }
    StepOnce(seconds, rested, true);
}

void World::StepOnce(double seconds, double rested, bool deliversInput) {
    AdvanceClocks(seconds, rested);
    if (pendingScreen_) SwitchScreen();
    StartComponents();
    if (deliversInput) input_.Deliver();
    // What the input has just created must start here to be reached in this frame, as CallEach
    // passes over components that have not started.
    StartComponents();
    StepPhysics();
    CallEach(&Component::hasUpdate_, &Component::calledUpdate_, &Component::Update);
    StepRoutines();
    StartComponents();
    CallEach(&Component::hasLateUpdate_, &Component::calledLateUpdate_, &Component::LateUpdate);
    DestroyDoomed();
    std::erase_if(updated_, [](const Ref<Component>& component) {
        const Component* c = component.get();
        return !c || !(c->hasPhysicsStep_ || c->hasUpdate_ || c->hasLateUpdate_);
    });
}

Wakeup World::NextWork() {
    if (pendingScreen_ || !unstarted_.empty() || !doomedNodes_.empty() || !doomedComponents_.empty()) {
        return Wakeup::Now();
    }
    Wakeup next;
    for (const auto& task : tasks_) next |= task->NextWork();
    for (const auto& each : updated_) {
        Component* component = each.get();
        if (!component || !component->live_ || !component->started_) continue;
        // A per-frame call that has not been made yet is due at once, except a physics step while
        // the clock is held, since no debt builds up then. After that the component's own NextWork
        // decides.
        if ((component->hasPhysicsStep_ && !component->calledPhysicsStep_ && !isClockHeld()) ||
            (component->hasUpdate_ && !component->calledUpdate_) ||
            (component->hasLateUpdate_ && !component->calledLateUpdate_)) {
            next |= Wakeup::Now();
        } else if (component->hasPhysicsStep_ || component->hasUpdate_ || component->hasLateUpdate_) {
            next |= component->NextWork();
        }
    }
    return next;
}

void World::SetPaused(bool paused) {
    if (std::exchange(paused_, paused) == paused) return;
    for (const auto& component : AwakeComponents()) {
        if (component->activeInHierarchy()) LogFailure([&] { component->OnPause(paused); });
    }
}

void World::AddScreen(std::string name, Layout layout) {
    screens_.insert_or_assign(std::move(name), std::move(layout));
}

void World::LoadScreen(const std::string& name) {
    if (!screens_.contains(name)) throw std::invalid_argument("unknown screen " + name);
    pendingScreen_ = name;
}

Ref<Node> World::FindWithTag(std::string_view tag) {
    Ref<Node> found;
    root_->Visit([&](Node& node) {
        if (node.tag == tag && node.activeInHierarchy() && !found) found = node;
    });
    return found;
}

void World::Admit(Component& component) {
    component.serial_ = nextSerial_++;
    updated_.emplace_back(component);
    // Only what a layout is building waits for it; a manager that the layout asks for wakes at once.
    component.held_ = std::ranges::any_of(building_, [&](Node* node) { return component.node().IsInside(*node); });
    if (component.held_) {
        held_.emplace_back(component);
    } else {
        component.Refresh();
    }
}

void World::Build(Node& node, const Layout& layout) {
    // A layout may build further nodes inside its own. Their components stay held when the inner
    // build ends, and the end of the outer one wakes them, so that they do not wake in a
    // half-built tree.
    const bool nested = std::ranges::any_of(building_, [&](Node* outer) { return node.IsInside(*outer); });
    building_.push_back(&node);
    try {
        layout(node);
    } catch (...) {
        building_.pop_back();
        node.SetActive(false);
        node.Destroy();
        throw;
    }
    building_.pop_back();
    if (nested) return;

    std::vector<Ref<Component>> built;
    std::erase_if(held_, [&](const Ref<Component>& component) {
        if (!component) return true;
        if (std::ranges::any_of(building_, [&](Node* outer) { return component->node().IsInside(*outer); }))
            return false;
        component->held_ = false;
        built.push_back(component);
        return true;
    });
    // Woken only after held_ has been gone through, because a component that wakes may build
    // something and so change held_.
    for (const auto& component : built) component->Refresh();
}

void World::AdvanceClocks(double seconds, double rested) {
    // Only the unrested part is capped. With the clock running, a stall of 2 s adds 2 to realNow_,
    // but a third of a second to now_, to the physics debt and to both delta times.
    const double busy = std::min(seconds - rested, longestFrame);
    const double gameSeconds = *clockHolds_ > 0 ? 0 : busy + rested;
    ++frameCount_;
    realNow_ += seconds;
    realDeltaTime_ = static_cast<float>(busy + rested);
    now_ += gameSeconds;
    deltaTime_ = static_cast<float>(gameSeconds);
    if (*clockHolds_ == 0) physicsDebt_ += busy;
}

void World::SwitchScreen() {
    // Emptied before anything goes, so that a LoadScreen call made during the switch stands for
    // the next frame.
    const std::string name = *std::exchange(pendingScreen_, std::nullopt);
    DestroyTopLevel(false);
    screenName_ = name;
    LogFailure([&] { root_->Instantiate(name, screens_.at(name)); });
    // The last screen's pictures go before the new screen's are decoded, so that the two are never held at once.
    Resources::ReleaseUnused();
    onScreenLoaded();
}

void World::StartComponents() {
    while (!unstarted_.empty()) {
        auto batch = std::exchange(unstarted_, {});
        std::erase_if(batch, [](const auto& component) { return !component; });
        std::ranges::sort(batch, {}, [](const auto& component) { return component->serial_; });
        for (const auto& component : batch) {
            // The order of the test matters: a component that is not live keeps started_ false,
            // and one that is listed twice starts once.
            if (!component->live_ || std::exchange(component->started_, true)) continue;
            LogFailure([&] { component->Start(); });
        }
    }
}

void World::StepPhysics() {
    // During the fixed steps Time::deltaTime() gives the length of a step. A debt of 0.05 s pays
    // for two steps and leaves 0.01 for a later frame.
    const float frameTime = std::exchange(deltaTime_, Time::physicsStep);
    for (; physicsDebt_ >= Time::physicsStep; physicsDebt_ -= Time::physicsStep) {
        CallEach(&Component::hasPhysicsStep_, &Component::calledPhysicsStep_, &Component::PhysicsStep);
        onPhysicsStep();
    }
    deltaTime_ = frameTime;
}

void World::CallEach(bool Component::* wanted, bool Component::* called, void (Component::*call)()) {
    // By index: the list grows when a call adds components.
    for (size_t i = 0; i < updated_.size(); ++i) {
        Component* component = updated_[i].get();
        if (component && component->live_ && component->started_ && component->*wanted) {
            // Marked before the call, so that NextWork counts it as made even when it fails.
            component->*called = true;
            LogFailure([&] { (component->*call)(); });
        }
    }
}

void World::StepRoutines() {
    for (size_t i = 0; i < tasks_.size(); ++i) tasks_[i]->Poll();
    // Whoever waits for a routine goes on in the frame in which that one ends.
    for (bool moved = true; moved;) {
        // Say A waits for B and B for C, listed in that order. When C has ended, the first pass
        // moves B; if B ends there, the second moves A, and a pass that moves nobody ends the
        // loop.
        moved = false;
        for (size_t i = 0; i < tasks_.size(); ++i) moved |= tasks_[i]->PollJoin();
    }
    std::erase_if(tasks_, [](const auto& task) { return !task->isRunning(); });
}

void World::DestroyTopLevel(bool keptAcrossScreens) {
    for (const auto& node : root_->children()) {
        if (node->keptAcrossScreens_ == keptAcrossScreens) node->Destroy();
    }
    DestroyDoomed();
}

void World::DestroyDoomed() {
    // What a farewell dooms lands in the emptied lists and gets a round of its own before this
    // returns.
    while (!doomedNodes_.empty() || !doomedComponents_.empty()) {
        const auto nodes = std::exchange(doomedNodes_, {});
        const auto lone = std::exchange(doomedComponents_, {});
        // A farewell may add components to a doomed node; they get theirs too.
        for (;;) {
            std::vector<Ref<Component>> leaving = lone;
            for (const auto& node : nodes) {
                if (node) std::ranges::copy(node->GetAllInChildren<Component>(), std::back_inserter(leaving));
            }
            std::erase_if(leaving, [](const auto& component) { return !component || component->retired_; });
            if (leaving.empty()) break;
            Retire(leaving);
        }
        for (const auto& component : lone) {
            if (component) component->node().Remove(*component);
        }
        for (const auto& node : nodes) {
            if (node) node->Detach();
        }
    }
}

// All routines end before any component is told, and all are told before any goes.
void World::Retire(const std::vector<Ref<Component>>& components) {
    std::vector<Component*> leaving;
    for (const auto& component : components) {
        // A component that was doomed by itself and also sits under a doomed node comes twice; the
        // flag lets it through once, so it gets one OnDestroy.
        if (!std::exchange(component->retired_, true)) leaving.push_back(component.get());
    }
    for (Component* component : leaving) component->StopTasks(true, true);
    for (Component* component : leaving) {
        component->Refresh();
        if (component->awake_) LogFailure([&] { component->OnDestroy(); });
    }
}

std::vector<Ref<Component>> World::AwakeComponents() {
    // A list of its own, in order of creation, so that the callbacks may change the tree while a
    // caller walks it.
    auto all = root_->GetAllInChildren<Component>();
    std::erase_if(all, [](const auto& component) { return !component->awake_; });
    std::ranges::sort(all, {}, [](const auto& component) { return component->serial_; });
    return all;
}

namespace Time {

double now() {
    return World::current().now_;
}

float deltaTime() {
    return World::current().deltaTime_;
}

double realNow() {
    return World::current().realNow_;
}

float realDeltaTime() {
    return World::current().realDeltaTime_;
}

int64_t frameCount() {
    return World::current().frameCount_;
}

// Shares the counter with the world, so a hold that outlives the world still has a number to take
// back. Holds add up: with two alive, the clock goes on once both have ended.
Hold::Hold() : holds_(World::current().clockHolds_) {
    ++*holds_;
}

Hold::~Hold() {
    --*holds_;
}

}  // namespace Time
}  // namespace gorvex
