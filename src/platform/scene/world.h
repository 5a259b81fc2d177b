// The running scene: the tree of nodes, the screens that fill it, the clocks, and the frame that moves it all.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/input.h"
#include "platform/scene/wakeup.h"
#include "platform/scene/widget.h"

namespace gorvex {

inline constexpr Vec2 designSize{640, 1136};

namespace Time {

inline constexpr float physicsStep = 0.02f;

// The game clock, in seconds since the run began. It stands still while it is held and skips long stalls.
double now();
float deltaTime();
// These go on while the game clock is held.
double realNow();
float realDeltaTime();
int64_t frameCount();

// Holds the game clock for as long as it lives, as a sheet of the system does on a phone.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    std::shared_ptr<int> holds_;
};

}  // namespace Time

class World {
public:
    // Needs a running Device, and must end before it.
    World();
    // The quit notice, then the screen goes, then what was kept across screens.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // A frame: a pending screen, input, physics, updates, routines, late updates, destruction. Of those seconds, the
    // host may have rested some on purpose because nothing was due: they count in full on the game clock, where a
    // stall counts only up to a third of a second, and give the physics nothing to catch up on. All of the rest but
    // a frame goes by in a step before the frame, so that what falls due then or what the input begins starts anew.
    void Step(double seconds, double rested = 0);
    void Draw(DrawList& list);
    // When the scene next has work, asked between frames: a pending screen, routines, delayed calls, and what the live
    // components' per-frame calls say of themselves.
    Wakeup NextWork();

    void SetPaused(bool paused);
    bool isPaused() const { return paused_; }
    // Asks the host to end the app after this frame, which it says with the reason of the first request.
    void RequestQuit(std::string_view why = "as it was asked to") {
        if (!std::exchange(quitRequested_, true)) quitReason_ = why;
    }
    bool isQuitRequested() const { return quitRequested_; }
    const std::string& quitReason() const { return quitReason_; }
    bool isQuitting() const { return quitting_; }
    bool isClockHeld() const { return *clockHolds_ > 0; }

    // A screen's layout fills one fresh top-level node that is named after the screen.
    void AddScreen(std::string name, Layout layout);
    // Replaces the current screen at the start of the next frame; raises for an unknown name.
    void LoadScreen(const std::string& name);
    const std::string& screenName() const { return screenName_; }

    // The parent of the top-level nodes.
    Node& root() { return *root_; }
    // The first shown node with the tag.
    Ref<Node> FindWithTag(std::string_view tag);
    Input& input() { return input_; }

    // The screen in world units: at least the design size, and wider or taller as the device is.
    Vec2 viewSize() const { return screenSize_ * unitsPerPixel_; }
    void SetViewHeight(float units) { unitsPerPixel_ = units / screenSize_.y; }
    Vec2 screenSize() const { return screenSize_; }
    float unitsPerPixel() const { return unitsPerPixel_; }
    Vec2 ScreenToWorld(Vec2 pixels) const { return (pixels - screenSize_ * 0.5f) * unitsPerPixel_; }
    Vec2 WorldToScreen(Vec2 world) const { return world / unitsPerPixel_ + screenSize_ * 0.5f; }

    // The topmost live collider at a screen position.
    Ref<Collider> HitTest(Vec2 screenPosition);

    // After the new screen has woken, before it starts.
    Event<> onScreenLoaded;
    // After the components' own physics step.
    Event<> onPhysicsStep;

    int targetFrameRate = 60;
    bool keepsScreenAwake = false;

private:
    friend class Component;
    friend class Node;
    friend class Time::Hold;
    friend double Time::now();
    friend float Time::deltaTime();
    friend double Time::realNow();
    friend float Time::realDeltaTime();
    friend int64_t Time::frameCount();

    // Where a widget or collider lies in the picture, and what it inherits from above.
    struct Placement {
        int panelDepth = 0;
        int panelOrder = 0;
        int depth = 0;
        int treeOrder = 0;
        float alpha = 1;
        std::optional<Rect> clip;
        Node* node = nullptr;

        bool IsBehind(const Placement& other) const;
    };

    void Admit(Component& component);
    void Build(Node& node, const Layout& layout);
    void StepOnce(double seconds, double rested, bool deliversInput);
    void AdvanceClocks(double seconds, double rested);
    void SwitchScreen();
    void StartComponents();
    void StepPhysics();
    void CallEach(bool Component::* wanted, bool Component::* called, void (Component::*call)());
    void StepRoutines();
    void DestroyTopLevel(bool keptAcrossScreens);
    void DestroyDoomed();
    void Retire(const std::vector<Ref<Component>>& components);
    std::vector<Ref<Component>> AwakeComponents();
    template <class Visitor>
    void Place(Node& node, Placement place, int& order, Visitor& visitor);

    std::unique_ptr<Node> root_;
    Input input_;
    std::map<std::string, Layout> screens_;
    std::string screenName_;
    std::optional<std::string> pendingScreen_;

    std::vector<Ref<Component>> updated_;  // in order of creation
    std::vector<Ref<Component>> unstarted_;
    std::vector<Ref<Component>> held_;
    std::vector<std::shared_ptr<Task>> tasks_;
    std::vector<Ref<Node>> doomedNodes_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<Node*> building_;
    std::vector<Placement> placements_;
    uint64_t nextSerial_ = 0;

    Vec2 screenSize_;
    float unitsPerPixel_;
    double now_ = 0;
    double realNow_ = 0;
    double physicsDebt_ = 0;
    float deltaTime_ = 0;
    float realDeltaTime_ = 0;
    int64_t frameCount_ = 0;
    std::shared_ptr<int> clockHolds_ = std::make_shared<int>(0);
    bool paused_ = false;
    bool quitRequested_ = false;
    std::string quitReason_;
    bool quitting_ = false;
};

}  // namespace gorvex
