// A random player over the whole game: it taps buttons and anything else, drags, swipes, scrolls, presses the back
// key, types, and pauses and relaunches the app, all drawn from one seed. After each of its events it checks that
// nothing was logged, and now and then that the title can still be reached by back keys and close buttons.
//
//     GameDriver game(Monkey::DeviceFor(seed));
//     const MonkeyReport report = Monkey(game, {.seed = seed, .events = 2000}).Run();
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "support/game/game_driver.h"

namespace gorvex::test {

struct MonkeyOptions {
    uint64_t seed = 1;
    int64_t events = 1000;
    int64_t eventsBetweenWalksHome = 300;
    int walkHomeActions = 40;  // taps and key strokes that a walk back to the title may take
    bool keepsGoing = false;   // after a fault, starts the app afresh and plays on
    // After each walk home that reached the title, for a long run to show how far it has come.
    std::function<void(const struct MonkeyReport&)> onHome;
    // Hears every event as it is played, for following a seed's way to its fault.
    std::function<void(const std::string& event)> onEvent;
};

struct MonkeyReport {
    int64_t events = 0;
    std::map<std::string, int64_t> eventsOnScreen;  // by the screen that each event began on
    std::map<std::string, int64_t> arrivals;        // how often each screen was entered
    std::map<std::string, int64_t> windowsSeen;     // dialogs and windows, by how often an event found them open
    std::map<std::string, int64_t> kinds;           // events by kind
    int64_t walksHome = 0;
    int64_t relaunches = 0;
    int64_t steeredErrors = 0;  // errors that the debug buttons are meant to cause
    double gameSeconds = 0;
    struct Fault {
        std::string what;                // with the seed and the event, and for a stuck screen what it shows
        std::vector<std::string> trail;  // the events that led to it
    };
    std::vector<Fault> faults;
    std::deque<std::string> trail;
};

class Monkey {
public:
    enum class Kind {
        TapButton,
        TapCollider,
        TapAnywhere,
        LongPress,
        Drag,
        Swipe,
        Wheel,
        Back,
        Type,
        Wait,
        Pause,
        Relaunch
    };

    // The device of a seed: the seed picks the screen, the build's flags and the length of a frame.
    static DeviceOptions DeviceFor(uint64_t seed);
    static double FrameSecondsFor(uint64_t seed);

    Monkey(GameDriver& game, MonkeyOptions options);

    // Plays until the events are done or a fault is found. A thrown exception is a fault as well.
    MonkeyReport Run();

private:
    void PlayOne();
    void Play(Kind kind);
    void Check();
    void Judge(const std::string& error);
    static std::string AddedPart(const std::string& before, const std::string& now);
    [[nodiscard]] bool WalkHome();
    void TakeWayHome(int action);
    bool IsAtTitle();
    void Settle(double limit);
    void Relaunch();
    void FollowQuit();
    void Note(std::string what);
    void NoteScreen();
    void NoteWindows();
    std::string DescribeScene();

    struct Target {
        Ref<Node> node;
        Vec2 point;
    };
    std::optional<Target> PickTappable(bool buttonsOnly);
    std::optional<Vec2> OpenPoint(Node& node);
    static bool IsDead(const Button& button);
    Vec2 AnyPoint();
    void TypeSomething();
    bool TapFirst(std::initializer_list<std::string_view> names);

    template <class T>
    T Uniform(T low, T high) {
        if constexpr (std::is_integral_v<T>)
            return std::uniform_int_distribution<T>(low, high)(chance_);
        else
            return std::uniform_real_distribution<T>(low, high)(chance_);
    }
    bool OneIn(int n) { return Uniform(1, n) == 1; }

    GameDriver& game_;
    MonkeyOptions options_;
    MonkeyReport report_;
    std::mt19937_64 chance_;
    std::string screen_;
    std::string fault_;               // found by the event under way
    bool cataclysmForced_ = false;    // the debug switch, as it stood after the last event
    bool cataclysmSwitched_ = false;  // at any time in this run
    std::string errorLog_;            // as it was last read
    // On the walk home: the way off the table has just been offered, or leaving has just been asked for.
    enum class WayOff { None, Offered, Asked };
    WayOff wayOff_ = WayOff::None;
    std::vector<Ref<Node>> walkTaps_;  // on the walk under way
};

// Several lines: the events, the time, the screens, the windows and the fault, for a person to read.
std::string Describe(const MonkeyReport& report);

}  // namespace gorvex::test
