// A still screen sleeps until its next work is due: what the scene knows of that work, how long the window's loop
// waits for it, and what cuts the wait short.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/main_thread.h"
#include "platform/scene/world.h"
#include "platform/window/frame_pace.h"
#include "support/device/test_device.h"

namespace gorvex {
namespace {

constexpr double frame = 1.0 / 60;
constexpr double slack = 1e-3;

// Per-frame work that says nothing of itself.
class Looker : public Component {
    // Overriding Update without overriding NextWork is what counts here: the scene then has to
    // look each frame, though the body does nothing.
    void Update() override {}
};

class PhysicsCounter : public Component {
public:
    int steps = 0;

private:
    void PhysicsStep() override { ++steps; }
    // Reports no work of its own, so the counter doesn't keep the scene awake and its steps show
    // only what the clock drives.
    Wakeup NextWork() override { return Wakeup::Never(); }
};

class Waiter : public Component {
public:
    // Notes the delta in the very frame that resumes the routine, so a test can tell how much of a
    // sleep was handed to that frame.
    Routine For(double seconds) {
        co_await Seconds(seconds);
        done = true;
        deltaWhenDone = Time::deltaTime();
    }
    Routine ForReal(double seconds) { co_await RealSeconds(seconds); }
    // No test lowers the flag, so this routine goes on looking until StopAllRoutines() ends it.
    Routine WhileRaised() {
        co_await While([this] { return raised; });
    }
    Routine EachFrame() {
        for (;;) co_await NextFrame();
    }
    Routine Join(RoutineHandle other) { co_await other; }

    bool raised = true;
    bool done = false;
    float deltaWhenDone = 0;
};

// Notes the frame's time when the back key is pressed, as an animation that the key starts would take it.
class KeyWatcher : public Component {
public:
    float deltaWhenPressed = 0;

private:
    void Update() override {
        if (Input::current().WasPressed(Key::Escape)) deltaWhenPressed = Time::deltaTime();
    }
    Wakeup NextWork() override { return Wakeup::Never(); }
};

// The device is declared before the world, so it is built first and is still there while the world
// is destroyed.
class StillScreen : public testing::Test {
protected:
    StillScreen() {
        world.AddScreen("Empty", [](Node&) {});
    }

    template <class T>
    T& Make(const std::string& name) {
        return world.root().AddChild(name).Add<T>();
    }
    // Each step is one plain frame without a rest, so Run(60) moves the clock by one second.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(frame);
    }

    test::TestDevice device;
    World world;
};

TEST_F(StillScreen, NothingIsDueOnAnEmptyOrSettledScreen) {
    Run(1);
    EXPECT_EQ(world.NextWork(), Wakeup::Never());
    world.LoadScreen("Empty");
    // The load is still pending here: it counts as work due at once until the next step carries it
    // out.
    EXPECT_EQ(world.NextWork(), Wakeup::Now());
    Run(1);
    Make<Waiter>("Idle");
    EXPECT_EQ(world.NextWork(), Wakeup::Now()) << "a component that has not started yet";
    // Its first update and physics step tell whether it has any per-frame work.
    Run(2);
    EXPECT_EQ(world.NextWork(), Wakeup::Never()) << "a component without per-frame work";
}

TEST_F(StillScreen, ATimedWaitIsDueWhenItEnds) {
    Waiter& waiter = Make<Waiter>("Waiter");
    Run(2);
    const std::pair<std::function<void()>, double> cases[] = {
        {[&] { waiter.StartRoutine(waiter.For(2)); }, 2},
        {[&] { waiter.StartRoutine(waiter.ForReal(0.5)); }, 0.5},
        {[&] { waiter.Invoke(0.12, [] {}); }, 0.12},
        // A countdown that ticks each second, 0.3 seconds after it began.
        {[&] {
             waiter.InvokeRepeating(1, 1, [] {});
             // 18 frames of 1/60 second are 0.3 seconds, which leaves 0.7 of the first second.
             Run(18);
         },
         0.7},
        // Whoever awaits a routine is due when that one is.
        {[&] { waiter.StartRoutine(waiter.Join(waiter.StartRoutine(waiter.For(2)))); }, 2},
    };
    for (const auto& [start, seconds] : cases) {
        // The work is read before any further step, so the whole wait is still ahead.
        start();
        const Wakeup work = world.NextWork();
        EXPECT_NEAR(work.seconds, seconds, slack);
        EXPECT_FALSE(work.polls);
        // Whatever is due soonest decides the answer, so each case has to clear its waits. The
        // repeating call, for one, would otherwise come due before the 2 seconds of the case after
        // it.
        waiter.StopAllRoutines();
        waiter.CancelInvoke();
        Run(1);
    }
}

TEST_F(StillScreen, AHeldClockPostponesOnlyWhatWaitsOnTheGameClock) {
    Waiter& waiter = Make<Waiter>("Waiter");
    Run(2);
    waiter.StartRoutine(waiter.For(1));
    {
        // The hold lasts until the end of this block. The wait on the game clock has no known end
        // meanwhile, while the one on real time keeps its 3 seconds.
        const Time::Hold hold;
        EXPECT_EQ(world.NextWork(), Wakeup::Never());
        waiter.StartRoutine(waiter.ForReal(3));
        EXPECT_NEAR(world.NextWork().seconds, 3, slack);
    }
    // No step was made during the hold, so the full second is left, and it now comes before the 3
    // real seconds.
    EXPECT_NEAR(world.NextWork().seconds, 1, slack);
}

TEST_F(StillScreen, LookingEachFrameBecomesPollingOnceItGoesOn) {
    Waiter& waiter = Make<Waiter>("Waiter");
    Run(2);
    const std::function<Routine()> lookers[] = {[&] { return waiter.WhileRaised(); },
                                                [&] { return waiter.EachFrame(); }};
    for (const auto& look : lookers) {
        waiter.StartRoutine(look());
        Run(1);
        EXPECT_EQ(world.NextWork(), Wakeup::Now()) << "an animation's step";
        // The same routine is an animation after 1 frame and a mere look after 61; the change from
        // one to the other lies somewhere between.
        Run(60);
        EXPECT_EQ(world.NextWork(), Wakeup::Poll()) << "a look for a flag";
        waiter.StopAllRoutines();
    }

    Make<Looker>("Looker");
    Run(2);
    EXPECT_EQ(world.NextWork(), Wakeup::Poll()) << "per-frame work that says nothing of itself";
    // The waiter's routines are stopped by now, so the looker alone kept the scene polling, and an
    // inactive node no longer counts.
    world.root().Find("Looker")->SetActive(false);
    EXPECT_EQ(world.NextWork(), Wakeup::Never());
}

TEST_F(StillScreen, ARestCountsInFullWhereAStallIsCutShort) {
    Waiter& waiter = Make<Waiter>("Waiter");
    PhysicsCounter& physics = Make<PhysicsCounter>("Physics");
    Run(2);
    waiter.StartRoutine(waiter.For(2));
    world.Step(2.1);
    EXPECT_FALSE(waiter.done) << "a stall of the program";
    // The second argument is the part of the step that the loop slept through. The same 2.1
    // seconds, now declared as rest, count in full and end the wait.
    world.Step(2.1, 2.1);
    EXPECT_TRUE(waiter.done) << "a sleep until the wait was over";

    const int before = physics.steps;
    world.Step(1, 1);
    EXPECT_EQ(physics.steps, before) << "nothing moved while the loop slept";
    world.Step(0.1);
    // Five steps belong to this tenth of a second alone. If the second of rest were still owed to
    // physics, more would be made up here.
    EXPECT_EQ(physics.steps, before + 5);
}

// The window's loop sleeps until the wait is due, or until a key cuts the sleep short; what either starts must not take
// the sleep for its first frame, or a fade that it begins is over before it is seen.
TEST_F(StillScreen, WhatARestEndsStartsWithAFrameOfItsOwn) {
    Waiter& waiter = Make<Waiter>("Waiter");
    KeyWatcher& keys = Make<KeyWatcher>("Keys");
    Run(2);
    constexpr double work = 0.004;  // of the frame before the sleep

    waiter.StartRoutine(waiter.For(1));
    const double before = Time::now();
    // The step lasts 1.004 seconds, of which 1 was slept. The clock moves by all of it, but the
    // frame's delta is one frame plus the work: 0.0167 + 0.004 = 0.0207.
    world.Step(1 + work, 1);
    EXPECT_TRUE(waiter.done) << "the wait is over when the sleep ends";
    EXPECT_NEAR(Time::now() - before, 1 + work, slack) << "the sleep counts in full on the clock";
    EXPECT_NEAR(waiter.deltaWhenDone, frame + work, slack);

    world.input().Post(Input::KeyChange{Key::Escape, true});
    world.Step(0.7 + work, 0.7);
    EXPECT_NEAR(keys.deltaWhenPressed, frame + work, slack);

    // The key is still down from before, so it has to go up first for the second change to be a
    // new press.
    world.input().Post(Input::KeyChange{Key::Escape, false});
    world.input().Post(Input::KeyChange{Key::Escape, true});
    // The rest of 0.008 is below a frame, so it is not stretched to one: 0.008 + 0.002 of work
    // gives 0.01, where a whole frame would give 0.0187.
    world.Step(0.01, 0.008);
    EXPECT_NEAR(keys.deltaWhenPressed, 0.01, slack) << "a rest shorter than a frame is the frame";
}

TEST(FramePace, WaitsForWhatIsDueAndAFrameAtLeast) {
    // Ten seconds without input leave that input no say in the wait; the polling case with 0.2
    // seconds shows that a recent one shortens it to a frame.
    const FrameOutlook still{.sinceInput = 10};
    const auto with = [&](auto change) {
        FrameOutlook outlook = still;
        change(outlook);
        return outlook;
    };
    // Each case changes a copy of the still outlook. A due time is kept between one frame and the
    // longest wait, so 0.001 becomes a frame and 60 is cut, while a change just drawn asks for the
    // next frame even with 2 seconds to go.
    const std::pair<FrameOutlook, double> cases[] = {
        {still, FramePace::longestWait},
        {with([](auto& o) { o.work = Wakeup::In(0.12); }), 0.12},
        {with([](auto& o) { o.work = Wakeup::In(2); }), 2},
        {with([](auto& o) { o.work = Wakeup::In(60); }), FramePace::longestWait},
        {with([](auto& o) { o.work = Wakeup::In(0.001); }), frame},
        {with([](auto& o) { o.work = Wakeup::In(2), o.drewChange = true; }), frame},
        {with([](auto& o) { o.work = Wakeup::Poll(); }), FramePace::lookPeriod},
        {with([](auto& o) { o.work = Wakeup::Poll(), o.sinceInput = 0.2; }), frame},
        {with([](auto& o) { o.isTransferring = true; }), FramePace::transferPeriod},
        {with([](auto& o) { o.isSoundOpening = true; }), FramePace::lookPeriod},
    };
    for (const auto& [outlook, seconds] : cases) EXPECT_NEAR(FramePace::Wait(outlook), seconds, 1e-9);
}

class Waking : public testing::Test {
protected:
    Waking() {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        // Events left in the queue would end the first sleep at once and turn up in TakeEvents().
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        FramePace::InstallWaker();
    }
    // The waker goes before the event subsystem does, since a wake travels as an SDL event.
    ~Waking() override {
        FramePace::RemoveWaker();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Empties the queue and gives one entry for each event, true for a wake. Comparing with a list
    // of one entry therefore checks the number of events as well as their kind.
    static std::vector<bool> TakeEvents() {
        std::vector<bool> wakes;
        for (SDL_Event event; SDL_PollEvent(&event);) wakes.push_back(FramePace::IsWake(event));
        return wakes;
    }
};

TEST_F(Waking, InputOrAnotherThreadsWorkEndsTheSleepAtOnce) {
    constexpr double longSleep = 5;
    constexpr double atOnce = 1;

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The key is queued before the sleep begins, and must still be in the queue afterwards:
    // Sleep() notices events but leaves them to the loop.
    SDL_PushEvent(&key);
    EXPECT_LT(FramePace::Sleep(longSleep), atOnce);
    EXPECT_EQ(TakeEvents(), std::vector{false});

    std::thread other([] {
        // The delay gives the main thread time to fall asleep, so that the wake has a running
        // sleep to end.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int i = 0; i < 3; ++i) MainThread::Wake();
    });
    EXPECT_LT(FramePace::Sleep(longSleep), atOnce);
    // Sleep() may return on the first of the three wakes. Joining before the queue is emptied
    // makes sure that the other two have been made and cannot arrive later.
    other.join();
    EXPECT_EQ(TakeEvents(), std::vector{true}) << "one wake for all that was left";

    MainThread::Wake();
    EXPECT_EQ(TakeEvents(), std::vector{true}) << "and another once that one was taken";
    // The event queue counts in whole milliseconds, so a sleep may end a little before its time, but not at once.
    EXPECT_GE(FramePace::Sleep(0.05), 0.04) << "nothing was left to end it";
}

}  // namespace
}  // namespace gorvex
