// Plays a scene without a window: a throw-away device, a world on a stepped clock, and a finger that goes through
// the real hit test. Positions are world units. What cannot be done raises, which fails the test with the reason;
// so does an error that was logged and not taken by the end.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/world.h"
#include "support/device/test_device.h"

namespace gorvex::test {

class SceneDriver {
public:
    using Condition = std::function<bool()>;
    using Where = std::source_location;

    static constexpr double defaultLimit = 60;  // seconds on the stepped clock

    explicit SceneDriver(DeviceOptions options = {});
    virtual ~SceneDriver();

    World& world() { return *world_; }
    Node& root() { return world_->root(); }
    // Makes the layout the current screen, and steps once so that it has started.
    Node& Show(const Layout& layout, const std::string& name = "Test");
    std::vector<std::string> TakeErrors() { return device.TakeErrors(); }

    // Time. The UTC clock moves along; device.AdvanceClock moves it alone.
    void Step(int frames = 1);
    void Run(double seconds);
    void RunUntil(const Condition& isDone, double limit = defaultLimit, Where where = Where::current());
    [[nodiscard]] bool TryRunUntil(const Condition& isDone, double limit = defaultLimit);
    // The routine runs on a node that outlives changes of screen.
    RoutineHandle StartRoutine(Routine routine);
    void RunRoutine(Routine routine, double limit = defaultLimit, Where where = Where::current());

    // Looking. A name is that of a shown node, after any of its ancestors' names: "Yes" or "Dialog/Yes".
    std::vector<Ref<Node>> FindAll(std::string_view name);
    Node& Find(std::string_view name);
    bool IsShown(std::string_view name) { return !FindAll(name).empty(); }
    // The first live component of a type, or none.
    template <class T>
    Ref<T> FindComponent() {
        for (const Ref<T>& component : root().GetAllInChildren<T>()) {
            if (component->isLive()) return component;
        }
        return nullptr;
    }
    // Of the visible labels, in tree order: all of them, or those at and below a node.
    std::vector<std::string> Texts();
    std::vector<std::string> Texts(AnyNode below);
    bool ShowsText(std::string_view part);

    // The finger. Each call steps as many frames as it needs to be delivered.
    // These aim at an uncovered point of the node's collider, or else of the first collider below it.
    void Tap(std::string_view name);
    void Tap(AnyNode node);
    bool CanTap(std::string_view name);
    bool CanTap(AnyNode node) { return OpenPoint(*node).has_value(); }
    void TapWhenReady(std::string_view name, double limit = defaultLimit, Where where = Where::current());
    Vec2 PointOn(AnyNode node);
    // These touch whatever is there.
    void TapAt(Vec2 point);
    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release();
    void Drag(Vec2 from, Vec2 to, double seconds = 0.2);
    void Wheel(Vec2 point, float notches);

    // The keys.
    void PressKey(Key key);
    void Back() { PressKey(Key::Escape); }
    void Type(std::string text);

    // The app's life. The home folder and the UTC clock carry over from run to run.
    void Pause() { world_->SetPaused(true); }
    void Resume() { world_->SetPaused(false); }
    void Stop();  // a pause, then a quit, as when the window is closed
    void Start();
    void Restart();
    // Starts again as after a crash: nothing that the end of the run would have saved is there.
    void Kill();

    void Screenshot(const std::filesystem::path& path, float scale = 1);
    // Writes <name>.png into the folder that GORVEX_SHOTS names, or does nothing without it.
    void Shot(std::string_view name, float scale = 1);

    TestDevice device;
    double frameSeconds = 1.0 / 60;
    // Before a frame, gives transfers under way a moment of real time, so that the stepped clock does not outrun them.
    bool waitsForTransfers = true;

private:
    virtual void OnRunStart() {}

    std::optional<Vec2> OpenPoint(Node& node);
    std::string WhyNotTappable(Node& node);
    void Post(Input::Report report);
    void WaitForTransfers();

    std::optional<World> world_;
    Ref<Component> routineHost_;
    Vec2 finger_{0, 0};
};

}  // namespace gorvex::test
