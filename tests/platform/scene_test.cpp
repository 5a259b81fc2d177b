// The life of nodes, components and routines, and the way of a touch.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/device/test_device.h"

namespace gorvex {
namespace {

using Trace = std::vector<std::string>;

// Notes the end of a routine's frame, however it comes.
struct Farewell {
    // Refers to the fixture's trace, which must outlive the routine's frame.
    Trace& trace;
    ~Farewell() { trace.emplace_back("unwound"); }
};

// Notes each step of its life in a shared trace under its label, so that a test can compare the
// order of events across several components.
class Probe : public Component {
public:
    Probe(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}

    // The farewell lives in the routine's frame: "lingered" then "unwound" means that it ran to
    // its end, "unwound" alone that it was dropped while waiting.
    Routine Linger() {
        const Farewell farewell{trace_};
        co_await Seconds(1);
        Note("lingered");
    }
    // Hiding ends the routine at its next wait, not in the middle of a step: "hid" is noted and
    // "outlived hiding" never should be.
    Routine HideSelf() {
        co_await NextFrame();
        SetActive(false);
        Note("hid");
        co_await NextFrame();
        Note("outlived hiding");
    }
    Routine Fail() {
        co_await NextFrame();
        throw std::runtime_error("broken");
    }
    // Runs the other routine as a part of itself, so an exception in it passes through here and
    // skips the note.
    Routine After(Routine other) {
        co_await std::move(other);
        Note("went on");
    }
    // Waits for a routine that was started on its own, and goes on however that one ended.
    Routine Join(RoutineHandle other) {
        co_await other;
        Note("released");
    }

private:
    void Wake() override { Note("wake"); }
    void Start() override { Note("start"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& what) { trace_.push_back(label_ + " " + what); }

    Trace& trace_;
    std::string label_;
};

class Scene : public ::testing::Test {
protected:
    Scene() {
        // An empty screen to change to, for tests in which the old one must go.
        world.AddScreen("Empty", [](Node&) {});
    }

    Probe& MakeProbe(const std::string& label) { return world.root().AddChild(label).Add<Probe>(trace, label); }
    void Run(int frames) {
        // Sixty steps make one second on the world's clock.
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
    // Runs a frame and hands over the trace, leaving it empty for the next check.
    Trace Settle() {
        Run(1);
        return std::exchange(trace, {});
    }
    Collider& MakeBox(Node& parent, const std::string& name, Vec2 size) {
        auto& box = parent.AddChild(name).Add<Collider>(size);
        box.onClick.Add([this, name] { trace.push_back(name + " click"); });
        box.onPress.Add([this, name](bool down) { trace.push_back(name + (down ? " down" : " up")); });
        return box;
    }
    // Both events wait for the next frame and no move lies between them, so press, travel and
    // release are handled in one step.
    void Stroke(Vec2 from, Vec2 to) {
        world.input().Post(Input::FingerDown{world.WorldToScreen(from)});
        world.input().Post(Input::FingerUp{world.WorldToScreen(to)});
    }
    std::string HitAt(Vec2 place) {
        const auto hit = world.HitTest(world.WorldToScreen(place));
        return hit ? hit->node().name : "";
    }

    test::TestDevice device;
    // Declared before world and so destroyed after it: nodes and routines that go with the world
    // still write their farewells here.
    Trace trace;
    World world;
};

TEST_F(Scene, ALayoutWakesWhenItStandsAndHiddenPartsWhenFirstShown) {
    Node& made = world.root().Instantiate("Made", [this](Node& root) {
        root.Add<Probe>(trace, "a");
        root.Instantiate("Inner", [this](Node& inner) { inner.Add<Probe>(trace, "b"); });
        Node& hidden = root.AddChild("Hidden");
        hidden.Add<Probe>(trace, "c");
        hidden.SetActive(false);
        MakeProbe("manager");
        trace.emplace_back("built");
    });
    // The manager was added outside the layout and wakes at once, while a and b wait until the
    // layout is built. Starts follow afterwards, and the hidden c has neither.
    EXPECT_EQ(Settle(), (Trace{"manager wake", "built", "a wake", "b wake", "a start", "b start", "manager start"}));
    made.Find("Inner/../Hidden")->SetActive(true);
    EXPECT_EQ(Settle(), (Trace{"c wake", "c start"}));
}

TEST_F(Scene, ARoutineEndsWithItsOwnerAndReleasesItsWaiter) {
    // Disabling a component leaves its routine running to the end; hiding the node, destroying it
    // or changing the screen drops it. In each case the waiter is released.
    const std::pair<std::function<void(Probe&)>, Trace> cases[] = {
        {[](Probe& owner) { owner.SetActive(false); }, {"unwound", "waiter released"}},
        {[](Probe& owner) { owner.node().Destroy(); }, {"unwound", "owner destroy", "waiter released"}},
        {[](Probe& owner) { owner.DestroyComponent(); }, {"unwound", "owner destroy", "waiter released"}},
        {[this](Probe&) { world.LoadScreen("Empty"); }, {"unwound", "owner destroy", "waiter released"}},
        {[](Probe& owner) { owner.SetEnabled(false); }, {"owner lingered", "unwound", "waiter released"}},
    };
    Probe& waiter = MakeProbe("waiter");
    // Otherwise the waiter would go with the first change of screen.
    waiter.node().KeepAcrossScreens();
    for (const auto& [interrupt, expected] : cases) {
        world.LoadScreen("Empty");
        Run(1);
        Probe& owner = MakeProbe("owner");
        waiter.StartRoutine(waiter.Join(owner.StartRoutine(owner.Linger())));
        // Lets the owner wake and start, and clears what the case before left in the trace.
        Settle();
        interrupt(owner);
        // A full second, enough for Linger to finish if nothing stops it.
        Run(60);
        EXPECT_EQ(trace, expected);
    }
}

TEST_F(Scene, ARoutineThatHidesItsOwnNodeFinishesItsStep) {
    Probe& waiter = MakeProbe("waiter");
    Probe& owner = MakeProbe("owner");
    Settle();
    waiter.StartRoutine(waiter.Join(owner.StartRoutine(owner.HideSelf())));
    Run(5);
    EXPECT_EQ(trace, (Trace{"owner hid", "waiter released"}));
}

TEST_F(Scene, ARoutineRunningElsewhereNeverOutlivesItsComponent) {
    Probe& host = MakeProbe("host");
    Probe& guest = MakeProbe("guest");
    Settle();
    // The host runs a routine that belongs to the guest. When the guest is destroyed its part is
    // dropped, but the host's own part goes on.
    host.StartRoutine(host.After(guest.Linger()));
    guest.node().Destroy();
    // Ninety frames are 1.5 seconds, so "lingered" would show if the wait of one second had
    // survived.
    Run(90);
    EXPECT_EQ(trace, (Trace{"guest destroy", "unwound", "host went on"}));
}

TEST_F(Scene, AFailureIsLoggedAndTheFrameGoesOn) {
    Probe& probe = MakeProbe("p");
    Settle();
    // The failure passes through After, hence no "p went on", and ends the started routine, which
    // releases Join.
    probe.StartRoutine(probe.Join(probe.StartRoutine(probe.After(probe.Fail()))));
    probe.Invoke(0, [] { Ref<Node>()->Destroy(); });
    EXPECT_EQ(Settle(), (Trace{"p released"}));
    EXPECT_EQ(device.TakeErrors(), (Trace{"broken", "the object is missing or has been destroyed"}));
}

TEST_F(Scene, RepeatedCallsDoNotDriftAndStandStillWithTheClock) {
    int calls = 0;
    MakeProbe("p").InvokeRepeating(0.11, 0.11, [&calls] { ++calls; });
    Run(660);
    // 660 frames are 11 seconds, and 11 / 0.11 = 100. An interval is 6.6 frames; counting each one
    // anew from the frame of the last call would take 7 and give just 94.
    EXPECT_EQ(calls, 100);
    // The clock stands still while this object lives, so another 60 frames bring no call.
    const Time::Hold hold;
    Run(60);
    EXPECT_EQ(calls, 100);
}

TEST_F(Scene, ReparentingKeepsThePose) {
    for (const Vec3 turn : {Vec3{0, 0, 170}, Vec3{20, -50, 30}}) {
        Node& from = world.root().AddChild("From", {10, 20});
        from.SetLocalAngles(turn);
        from.SetLocalScale(0.5f);
        Node& to = world.root().AddChild("To", {-100, 5});
        to.SetLocalAngle(-40);
        Node& card = from.AddChild("Card", {30, 40});
        card.SetLocalAngle(-12);
        // A point away from the card's origin shows a change of turn or scale as well as one of
        // place.
        const Vec3 before = card.ToWorld({7, 9, 0});
        card.SetParent(to);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(card.ToWorld({7, 9, 0})[axis], before[axis], 1e-3);
    }
}

TEST_F(Scene, TouchesHitTheTopmostTurnedAndClippedBox) {
    Node& dialog = world.root().AddChild("Dialog");
    auto& panel = dialog.Add<Panel>();
    panel.depth = 1;
    panel.clip = Rect::Around({0, 0}, {120, 120});
    MakeBox(dialog, "bar", {400, 20}).node().SetLocalAngle(45);
    // A depth of 99 in the widget does not lift the table above the dialog, whose panel has depth
    // 1: the panel counts first.
    MakeBox(world.root(), "table", {640, 1136}).node().Add<Widget>().depth = 99;

    // The bar runs along the rising diagonal, so (40, 40) lies on it and (40, -40) beside it.
    // (100, 100) is on the bar too, but outside the clip, which ends at 60.
    EXPECT_EQ(HitAt({40, 40}), "bar");
    EXPECT_EQ(HitAt({40, -40}), "table");
    EXPECT_EQ(HitAt({100, 100}), "table");
}

TEST_F(Scene, AListTakesADragAwayFromTheButtonInIt) {
    Collider& list = MakeBox(world.root(), "list", {600, 600});
    MakeBox(list.node(), "button", {200, 200});
    // The button reaches to 100 on each side: letting go at 50 is a click, at 250 it is not.
    Stroke({0, 0}, {0, 50});
    EXPECT_EQ(Settle(), (Trace{"button down", "button up", "button click"}));
    Stroke({0, 0}, {0, 250});
    EXPECT_EQ(Settle(), (Trace{"button down", "button up"}));

    float dragged = 0;
    // Once the list listens for drags, the same stroke of 50 belongs to it: the button is let go
    // without a click, and the list gets the full distance.
    list.onDrag.Add([&dragged](const DragEvent& drag) { dragged += drag.delta.y; });
    Stroke({0, 0}, {0, 50});
    EXPECT_EQ(Settle(), (Trace{"button down", "button up"}));
    EXPECT_FLOAT_EQ(dragged, 50);
}

TEST_F(Scene, ACancelledPressNeitherClicksNorDragsOn) {
    Collider& list = MakeBox(world.root(), "list", {600, 600});
    MakeBox(list.node(), "button", {200, 200});
    float dragged = 0;
    list.onDrag.Add([&dragged](const DragEvent& drag) { dragged += drag.delta.y; });
    // Cancelled at rest, and in the middle of a drag; the finger then moves and lifts as a mouse does after it.
    for (const float before : {0.f, 150.f}) {
        world.input().Post(Input::FingerDown{world.WorldToScreen({0, 0})});
        world.input().Post(Input::FingerMove{world.WorldToScreen({0, before})});
        world.input().Post(Input::FingerCancel{});
        world.input().Post(Input::FingerMove{world.WorldToScreen({0, 280})});
        // Lifts over the button, where a press that still held would click.
        world.input().Post(Input::FingerUp{world.WorldToScreen({0, 0})});
        EXPECT_EQ(Settle(), (Trace{"button down", "button up"}));
        // Only the way before the cancel counts: 0 in the first round and 150 in the second,
        // without the later move to 280.
        EXPECT_FLOAT_EQ(dragged, before);
        dragged = 0;
    }
}

}  // namespace
}  // namespace gorvex
