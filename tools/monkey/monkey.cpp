#include "monkey/monkey.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "kit/transition_scene.h"
#include "menus/title/title_control.h"
#include "options/rows/config_field_debug_tenpenchii.h"
#include "platform/services/system_sheet.h"
#include "platform/ui/controls.h"
#include "storage/bug_reporter.h"

namespace gorvex::test {
namespace {

constexpr size_t trailLength = 40;
constexpr int triesForATarget = 12;
constexpr double walkActionSeconds = 3;

using Kind = Monkey::Kind;

struct Weighted {
    Kind kind;
    int weight;
    const char* name;
};

// Out of a thousand. Relaunches are rare because each one plays the start-up again.
constexpr std::array weights{
    Weighted{Kind::TapButton, 340, "tap a button"},
    Weighted{Kind::TapCollider, 130, "tap a collider"},
    Weighted{Kind::TapAnywhere, 100, "tap anywhere"},
    Weighted{Kind::LongPress, 30, "long press"},
    Weighted{Kind::Drag, 70, "drag"},
    Weighted{Kind::Swipe, 70, "swipe"},
    Weighted{Kind::Wheel, 50, "wheel"},
    Weighted{Kind::Back, 70, "back key"},
    Weighted{Kind::Type, 20, "type"},
    Weighted{Kind::Wait, 90, "wait"},
    Weighted{Kind::Pause, 27, "pause"},
    Weighted{Kind::Relaunch, 3, "relaunch"},
};

// What the game puts in its log on purpose. Any touch may have pressed the button, so these hold whatever the path.
constexpr std::array steeredErrors{
    std::string_view("Send by Config"),  // the player's own problem report
    // The broken match that the debug button saves, when it is opened in this run or a later one.
    std::string_view("ATULrCo4AQ9IQnBEMAD6yZMBAAAAAAAAAAAAAQEBAQIAAQL/AQIAAQX/AQ=="),
};
// The debug button that raises it.
constexpr std::string_view thrownOnPurpose = "test";
// A round that the debug switch forced into a cataclysm replays only while the switch stands.
constexpr std::string_view brokenResume = "error in InitGame()";

// Buttons that lead to a screen or window that few ways reach, so that it is visited more than a fair draw would.
constexpr std::array<std::string_view, 5> rareDoors{"AdTest", "Tutorial", "Hikitugi", "Gacha", "Ranking"};

constexpr std::array typedTexts{
    "a",   "花子", "[FF0000]赤", "１２３４５６７８９０", "😀👍",   "e\u0301", "%s%n{}{0}",
    "   ", "ﾃｽﾄ",  "\u202etxet", "line\nbreak\ttab",     "\"'<>&", "ＡＢＣ",  "0123456789abcdefghijklmnopqrstuvwxyz",
};
constexpr std::array editingKeys{Key::Backspace, Key::Delete, Key::Left, Key::Right, Key::Home, Key::End};

}  // namespace

DeviceOptions Monkey::DeviceFor(uint64_t seed) {
    static constexpr std::array screens{ScreenSize{640, 1136}, ScreenSize{1080, 2340}, ScreenSize{768, 1024}};
    return {.screen = screens.at(seed % screens.size()),
            .debugBuild = seed % 4 != 3,
            .appDebug = seed % 2 == 1,
            .seed = static_cast<uint32_t>(seed)};
}

double Monkey::FrameSecondsFor(uint64_t seed) {
    static constexpr std::array frames{1.0 / 30, 1.0 / 60, 0.05};
    return frames.at((seed / 3) % frames.size());
}

Monkey::Monkey(GameDriver& game, MonkeyOptions options) : game_(game), options_(options), chance_(options.seed) {
    game_.frameSeconds = FrameSecondsFor(options.seed);
}

MonkeyReport Monkey::Run() {
    const int64_t startTicks = game_.device.utcTicks;
    game_.Step();
    NoteScreen();
    while (report_.events < options_.events) {
        try {
            PlayOne();
            ++report_.events;
            Check();
            if (fault_.empty() && report_.events % options_.eventsBetweenWalksHome == 0) (void)WalkHome();
            if (fault_.empty() && report_.events == options_.events) (void)WalkHome();
        } catch (const std::exception& error) {
            Note(fmt::format("raised: {}", error.what()));
            if (fault_.empty()) fault_ = fmt::format("raised: {}", error.what());
        }
        if (fault_.empty()) continue;
        report_.faults.push_back({fmt::format("seed {}, event {}, on \"{}\": {}", options_.seed, report_.events,
                                              game_.world().screenName(), std::exchange(fault_, {})),
                                  {report_.trail.begin(), report_.trail.end()}});
        if (!options_.keepsGoing) break;
        // Afresh, as after a crash, so that one fault does not hide the next.
        Relaunch();
    }
    report_.gameSeconds = static_cast<double>(game_.device.utcTicks - startTicks) / TestDevice::ticksPerSecond;
    return std::move(report_);
}

void Monkey::PlayOne() {
    NoteWindows();
    ++report_.eventsOnScreen[game_.world().screenName()];
    if (game_.world().input().textFocus && OneIn(2)) {
        ++report_.kinds["type"];
        return Play(Kind::Type);
    }
    int draw = Uniform(0, 999);
    for (const Weighted& entry : weights) {
        if ((draw -= entry.weight) < 0) {
            ++report_.kinds[entry.name];
            return Play(entry.kind);
        }
    }
}

void Monkey::Play(Kind kind) {
    switch (kind) {
        case Kind::TapButton:
        case Kind::TapCollider:
            if (const auto target = PickTappable(kind == Kind::TapButton)) {
                Note(fmt::format("tap {} at ({:.0f}, {:.0f})", target->node->path(), target->point.x, target->point.y));
                if (const auto button = target->node->Get<Button>(); button && IsDead(*button)) {
                    fault_ = fmt::format("{} answers no tap", target->node->path());
                }
                return game_.TapAt(target->point);
            }
            return Play(Kind::TapAnywhere);
        case Kind::TapAnywhere: {
            const Vec2 point = AnyPoint();
            Note(fmt::format("tap at ({:.0f}, {:.0f})", point.x, point.y));
            return game_.TapAt(point);
        }
        case Kind::LongPress: {
            const Vec2 point = AnyPoint();
            const double seconds = Uniform(0.3, 2.0);
            Note(fmt::format("press at ({:.0f}, {:.0f}) for {:.1f} s", point.x, point.y, seconds));
            game_.Press(point);
            game_.Run(seconds);
            return game_.Release();
        }
        case Kind::Drag:
        case Kind::Swipe: {
            const Vec2 from = AnyPoint();
            const Vec2 to =
                kind == Kind::Drag ? AnyPoint() : from + Vec2{Uniform(-600.f, 600.f), Uniform(-600.f, 600.f)};
            const double seconds = kind == Kind::Drag ? Uniform(0.05, 1.2) : game_.frameSeconds * Uniform(1, 3);
            Note(fmt::format("{} from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) in {:.2f} s",
                             kind == Kind::Drag ? "drag" : "swipe", from.x, from.y, to.x, to.y, seconds));
            return game_.Drag(from, to, seconds);
        }
        case Kind::Wheel: {
            const Vec2 point = AnyPoint();
            const auto notches = static_cast<float>(Uniform(-8, 8));
            Note(fmt::format("wheel {} at ({:.0f}, {:.0f})", notches, point.x, point.y));
            return game_.Wheel(point, notches);
        }
        case Kind::Back: Note("back key"); return game_.Back();
        case Kind::Type: return TypeSomething();
        case Kind::Wait: {
            const double seconds = Uniform(0.05, 2.0);
            Note(fmt::format("wait {:.2f} s", seconds));
            return game_.Run(seconds);
        }
        case Kind::Pause: {
            static constexpr std::array away{2.0, 40.0, 15 * 60.0, 3 * 3600.0, 2 * 86400.0};
            const double seconds = away.at(Uniform<size_t>(0, away.size() - 1));
            Note(fmt::format("pause for {} s", seconds));
            game_.Pause();
            game_.device.AdvanceClock(seconds);
            game_.Resume();
            return game_.Step();
        }
        case Kind::Relaunch: return Relaunch();
    }
}

void Monkey::TypeSomething() {
    if (!game_.world().input().textFocus) {
        Note("back key, with nothing to type into");
        return game_.Back();
    }
    switch (Uniform(0, 3)) {
        case 0:
        case 1: {
            const std::string text = typedTexts.at(Uniform<size_t>(0, typedTexts.size() - 1));
            Note(fmt::format("type \"{}\"", text));
            return game_.Type(text);
        }
        case 2: Note("editing key"); return game_.PressKey(editingKeys.at(Uniform<size_t>(0, editingKeys.size() - 1)));
        default: Note("enter"); return game_.PressKey(Key::Enter);
    }
}

std::optional<Monkey::Target> Monkey::PickTappable(bool buttonsOnly) {
    std::vector<Ref<Node>> nodes;
    if (buttonsOnly) {
        for (const Ref<Button>& button : game_.root().GetAllInChildren<Button>()) {
            if (button->isLive()) nodes.emplace_back(button->node());
        }
    } else {
        for (const Ref<Collider>& collider : game_.root().GetAllInChildren<Collider>()) {
            if (collider->isLive()) nodes.emplace_back(collider->node());
        }
    }
    std::ranges::shuffle(nodes, chance_);
    if (buttonsOnly && OneIn(3)) {
        std::ranges::stable_partition(nodes, [](const Ref<Node>& node) {
            return std::ranges::find(rareDoors, std::string_view(node->name)) != rareDoors.end();
        });
    }
    if (nodes.size() > triesForATarget) nodes.resize(triesForATarget);
    for (const Ref<Node>& node : nodes) {
        if (const auto point = OpenPoint(*node)) return Target{node, *point};
    }
    return std::nullopt;
}

// Coarser than the driver's search, which matters when most of the screen lies under a window: a hit test walks
// the whole tree.
std::optional<Vec2> Monkey::OpenPoint(Node& node) {
    Ref<Collider> collider = node.collider();
    if (!collider) {
        for (const Ref<Collider>& below : node.GetAllInChildren<Collider>()) {
            if (below->isLive()) {
                collider = below;
                break;
            }
        }
    }
    if (!collider || !collider->isLive()) return std::nullopt;
    World& world = game_.world();
    const Rect view = Rect::Around({0, 0}, world.viewSize());
    const Rect box = collider->localRect();
    static constexpr std::array shares{Vec2{0.5f, 0.5f},   Vec2{0.25f, 0.25f}, Vec2{0.75f, 0.25f},
                                       Vec2{0.25f, 0.75f}, Vec2{0.75f, 0.75f}, Vec2{0.1f, 0.5f}};
    for (const Vec2 share : shares) {
        // A backdrop larger than the screen is touched where it is seen.
        const Vec2 seen = collider->node().pose().Flat(box.min + box.size() * share);
        const Vec2 point{std::clamp(seen.x, view.min.x + 1, view.max.x - 1),
                         std::clamp(seen.y, view.min.y + 1, view.max.y - 1)};
        if (world.HitTest(world.WorldToScreen(point)) == collider) return point;
    }
    return std::nullopt;
}

// A button that looks ready and takes the finger, but that nobody listens to.
bool Monkey::IsDead(const Button& button) {
    return button.interactable() && button.onClick.empty();
}

Vec2 Monkey::AnyPoint() {
    const Vec2 half = game_.world().viewSize() / 2.f;
    return {Uniform(-half.x, half.x), Uniform(-half.y, half.y)};
}

void Monkey::Relaunch() {
    if (OneIn(2)) {
        Note("close and start again");
        game_.Restart();
    } else {
        Note("crash and start again");
        game_.Kill();
    }
    ++report_.relaunches;
    game_.Step();
}

// The window's host ends the app when it asks to quit; the player starts it again.
void Monkey::FollowQuit() {
    if (!game_.world().isQuitRequested()) return;
    Note("the app quit; start again");
    ++report_.relaunches;
    game_.Restart();
    game_.Step();
}

void Monkey::Check() {
    FollowQuit();
    NoteScreen();
    const bool forced = ConfigFieldDebugTenpenchii::isForceTenpen();
    cataclysmSwitched_ |= forced != std::exchange(cataclysmForced_, forced);
    const std::vector<std::string> errors = game_.TakeErrors();
    for (const std::string& error : errors) Judge(error);

    // The error log also takes entries that were never logged, from the table and the computer players.
    const std::string& errorLog = BugReporter::instance().logBuffer();
    const std::string added = AddedPart(errorLog_, errorLog);
    errorLog_ = errorLog;
    const std::string end = fmt::format("ver{}\n", AppVersionName());
    for (size_t from = 0; from < added.size();) {
        const size_t to = std::min(added.find(end, from), added.size());
        const std::string entry = added.substr(from, to - from);
        from = to + end.size();
        const bool wasLogged =
            std::ranges::any_of(errors, [&entry](const std::string& error) { return entry.find(error) != entry.npos; });
        if (!wasLogged) Judge("in the error log: " + entry);
    }
}

void Monkey::Judge(const std::string& error) {
    const bool isSteered =
        error == thrownOnPurpose ||
        std::ranges::any_of(steeredErrors,
                            [&error](std::string_view part) { return error.find(part) != error.npos; }) ||
        (cataclysmSwitched_ && error.find(brokenResume) != error.npos);
    if (isSteered) {
        ++report_.steeredErrors;
        return;
    }
    Note(fmt::format("logged: {}", error));
    if (fault_.empty()) fault_ = fmt::format("logged: {}", error);
}

// What the error log gained since it was last read. Delivering it to the server removes what it had then.
std::string Monkey::AddedPart(const std::string& before, const std::string& now) {
    for (size_t kept = 0; kept <= before.size(); ++kept) {
        const std::string_view rest = std::string_view(before).substr(kept);
        if (now.starts_with(rest)) return now.substr(rest.size());
    }
    return now;
}

bool Monkey::IsAtTitle() {
    const auto title = game_.FindComponent<TitleControl>();
    if (!title || !title->initlized() || TransitionScene::isRunning()) return false;
    const auto start = game_.FindAll("Menu/Start");
    return !start.empty() && OpenPoint(*start.front());
}

void Monkey::Settle(double limit) {
    // Looking for an open point is dear, so not in every frame.
    constexpr int framesBetweenLooks = 6;
    int frame = 0;
    (void)game_.TryRunUntil([&] { return frame++ % framesBetweenLooks == 0 && IsAtTitle(); }, limit);
}

bool Monkey::WalkHome() {
    ++report_.walksHome;
    const std::string from = game_.world().screenName();
    Note(fmt::format("walk home from \"{}\"", from));
    wayOff_ = WayOff::None;
    walkTaps_.clear();
    for (int action = 0;; ++action) {
        Settle(walkActionSeconds);
        Check();
        if (!fault_.empty()) return false;
        if (IsAtTitle()) {
            if (options_.onHome) options_.onHome(report_);
            return true;
        }
        if (action == options_.walkHomeActions) break;
        TakeWayHome(action);
    }
    fault_ = fmt::format("cannot get back to the title from \"{}\" by {} taps and back keys\n{}", from,
                         options_.walkHomeActions, DescribeScene());
    return false;
}

// One tap or key stroke towards the title: what leaving asked for, else closing what is open, else the back key or,
// on the table, its settings window, which has the way off.
void Monkey::TakeWayHome(int action) {
    const WayOff wayOff = std::exchange(wayOff_, WayOff::None);
    if (game_.world().screenName() == "Boot" && TapFirst({"Window/Yes"})) return;  // its refusal ends the app
    if (wayOff == WayOff::Asked && TapFirst({"Window/Yes", "DialogYN/Yes", "Yes"})) return;
    if (wayOff == WayOff::Offered && TapFirst({"Suspend", "Exit"})) {
        wayOff_ = WayOff::Asked;
        return;
    }
    // A rule's open choice list covers the screen, and a tap on it outside its items closes it.
    if (TapFirst({"DropdownList", "AdClose", "Window/Close", "Window/No", "DialogYN/No", "01-ButtonAtode",
                  "02-ButtonNo", "Close", "Cancel", "No", "Back"})) {
        return;
    }
    // The prize machine waits for its lever, which a player pulls to the right, and then offers the way back.
    if (game_.world().screenName() == "Gacha") {
        for (const Ref<Node>& lever : game_.FindAll("Lever")) {
            const auto point = OpenPoint(*lever);
            if (!point) continue;
            Note("walk: pull the lever");
            game_.Drag(*point, *point + Vec2{260, 0}, 0.6);
            return;
        }
        if (TapFirst({"Title"})) return;
    }
    if (action % 2 == 1 && TapFirst({"RoundResult/Title"})) {
        wayOff_ = WayOff::Asked;
        return;
    }
    if (action % 2 == 1 && TapFirst({"Corners/Config"})) {
        wayOff_ = WayOff::Offered;
        return;
    }
    Note("walk: back key");
    game_.Back();
}

bool Monkey::TapFirst(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        for (const Ref<Node>& node : game_.FindAll(name)) {
            // A button that stays where it was after two taps leads nowhere on this walk.
            if (std::ranges::count(walkTaps_, node) >= 2) continue;
            const auto point = OpenPoint(*node);
            if (!point) continue;
            Note(fmt::format("walk: tap {}", node->path()));
            walkTaps_.push_back(node);
            game_.TapAt(*point);
            return true;
        }
    }
    return false;
}

void Monkey::Note(std::string what) {
    std::string line = fmt::format("#{} {}: {}", report_.events, game_.world().screenName(), what);
    if (options_.onEvent) options_.onEvent(line);
    // A walk home that finds nothing to tap presses the back key over and over.
    if (!report_.trail.empty() && report_.trail.back().starts_with(line)) {
        std::string& last = report_.trail.back();
        const size_t times = last.size() > line.size() ? std::stoul(last.substr(line.size() + 3)) : 1;
        last = fmt::format("{} x {}", line, times + 1);
        return;
    }
    report_.trail.push_back(std::move(line));
    if (report_.trail.size() > trailLength) report_.trail.pop_front();
}

// What a person needs to see of a screen that the walk home could not leave: its texts, and its buttons with what
// covers each of them.
std::string Monkey::DescribeScene() {
    std::string text = fmt::format("texts: {}\nbuttons:\n", fmt::join(game_.Texts(), " | "));
    World& world = game_.world();
    for (const Ref<Button>& button : game_.root().GetAllInChildren<Button>()) {
        if (!button->isLive()) continue;
        const Collider* collider = button->node().collider();
        std::string state = "no collider";
        if (collider) {
            const Vec2 centre = button->node().pose().Flat(collider->localRect().centre());
            const Ref<Collider> cover = world.HitTest(world.WorldToScreen(centre));
            state = cover.get() == collider ? "open" : cover ? "under " + cover->node().path() : "off the screen";
        }
        text += fmt::format("  {}: {}\n", button->node().path(), state);
    }
    return text;
}

void Monkey::NoteScreen() {
    const std::string& screen = game_.world().screenName();
    if (screen == screen_) return;
    screen_ = screen;
    ++report_.arrivals[screen];
}

void Monkey::NoteWindows() {
    for (const Ref<Node>& window : game_.FindAll("Window")) {
        if (window->parent()) ++report_.windowsSeen[window->parent()->name];
    }
    for (const Ref<SystemSheet>& sheet : game_.root().GetAllInChildren<SystemSheet>()) {
        if (sheet->isLive()) ++report_.windowsSeen[sheet->node().name];
    }
}

std::string Describe(const MonkeyReport& report) {
    std::string text = fmt::format("{} events, {:.0f} s on the stepped clock, {} walks home, {} relaunches\n",
                                   report.events, report.gameSeconds, report.walksHome, report.relaunches);
    const auto table = [&text](std::string_view heading, const std::map<std::string, int64_t>& counts) {
        std::vector<std::pair<std::string, int64_t>> rows(counts.begin(), counts.end());
        std::ranges::sort(rows, std::greater{}, &std::pair<std::string, int64_t>::second);
        text += fmt::format("{}:\n", heading);
        for (const auto& [name, count] : rows) text += fmt::format("  {:>10}  {}\n", count, name);
    };
    table("events by screen", report.eventsOnScreen);
    table("arrivals at each screen", report.arrivals);
    table("windows open at an event", report.windowsSeen);
    table("events by kind", report.kinds);
    if (report.steeredErrors)
        text += fmt::format("{} errors logged on purpose by debug buttons\n", report.steeredErrors);
    if (report.faults.empty()) return text + "no fault\n";
    for (const MonkeyReport::Fault& fault : report.faults) {
        text += fmt::format("FAULT: {}\nthe last events:\n", fault.what);
        for (const std::string& line : fault.trail) text += fmt::format("  {}\n", line);
    }
    return text;
}

}  // namespace gorvex::test
