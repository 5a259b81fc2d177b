/*
 * Plays the game in random steps and journals each one, so that the next process on the same home
 * can judge what a kill left behind. A step's "begin" line, with the state before it, is on the
 * disk before the step acts, and its "commit" line follows once the result has passed. A new start
 * reads this history, checks the files, settles on the title and compares the state it finds with
 * the last committed one. Allows holds the rules for both comparisons: a finished step and one cut
 * short may each have changed just what that step can change.
 */
#include "kill/player.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "kill/flows.h"
#include "kill/journal.h"
#include "kit/global_data.h"
#include "platform/core/home_folder.h"
#include "platform/ui/controls.h"
#include "progress/game_progress.h"
#include "progress/life.h"
#include "shop/shop_manager.h"
#include "support/game/table_player.h"
#include "sync/connection_sned_game_data.h"

namespace gorvex::kill {
namespace {

using Progress = GameProgress::Progress;
using test::GameDriver;
using test::TablePlayer;

constexpr char packId[] = "hearttier1_v2";
constexpr int64_t ticksPerSecond = test::TestDevice::ticksPerSecond;
// Time passes between a kill and the next start.
constexpr int64_t downTime = 60 * ticksPerSecond;

// The hearts that come with an answer to the title's question.
constexpr int surveyGift = 5;

// A name's position is the number of its Action, and ActionNamed and NameOf cast between the two,
// so both lists must keep the same order.
constexpr std::array actionNames{"buy", "video", "restore", "start", "round", "next", "leave"};

// Where the game stands between steps.
enum class Place { Title, Table, Result };

// A step as its "begin" line tells it; the state before it is what a cut-off step is judged
// against.
struct Step {
    int number = 0;
    Action action = Action::Buy;
    Snapshot before;
};

// What the journal says: the last state that the player saw, and the step begun after it, if it never ended.
struct History {
    std::optional<Snapshot> committed;
    std::optional<Step> open;
    int nextStep = 1;
    // The latest time in any line, from which the next start's clock goes on.
    int64_t clock = 0;
};

class Failure : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::optional<Action> ActionNamed(std::string_view name) {
    for (size_t i = 0; i < actionNames.size(); ++i) {
        if (name == actionNames[i]) return static_cast<Action>(i);
    }
    return std::nullopt;
}

// A resume file means nothing while the marker says that there is no match.
Snapshot Canonical(Snapshot snapshot) {
    // With one fixed text in its place, two states without a match compare equal whatever their
    // files hold.
    if (snapshot.marker == static_cast<int>(Progress::None)) snapshot.resume = "*";
    return snapshot;
}

bool IsPlaying(const Snapshot& snapshot) {
    return snapshot.marker == static_cast<int>(Progress::InRound) ||
           snapshot.marker == static_cast<int>(Progress::Result);
}

// begin <step> <action> <clock> | <snapshot>, commit <step> <clock> | <snapshot>
History ReadHistory(const Journal& journal) {
    History history;
    for (const std::string& line : journal.Lines()) {
        const size_t bar = line.find(" | ");
        // Lines such as "checked" and "fail" carry no state and are passed over.
        if (bar == std::string::npos || !(line.starts_with("begin ") || line.starts_with("commit "))) continue;
        const std::optional<Snapshot> snapshot = Snapshot::Parse(line.substr(bar + 3));
        std::istringstream head(line.substr(0, bar));
        std::string kind;
        int number = 0;
        head >> kind >> number;
        if (!snapshot) throw Failure("the journal is unreadable: " + line);
        if (kind == "begin") {
            std::string name;
            int64_t clock = 0;
            head >> name >> clock;
            const std::optional<Action> action = ActionNamed(name);
            if (!action) throw Failure("the journal names no action: " + line);
            // A later "begin" replaces an open step. That happens when a kill left no trace of the
            // step and the next start went on from the committed state.
            history.open = Step{.number = number, .action = *action, .before = *snapshot};
            history.clock = std::max(history.clock, clock);
        } else if (kind == "commit") {
            int64_t clock = 0;
            head >> clock;
            history.committed = *snapshot;
            history.clock = std::max(history.clock, clock);
            // Only its own number closes a step: after "begin 7", "commit 7" leaves nothing open,
            // while without it step 7 stays open for the next start to judge.
            if (history.open && history.open->number == number) history.open.reset();
        }
        // Numbers go on over kills: if the highest is 7, the next step is 8.
        history.nextStep = std::max(history.nextStep, number + 1);
    }
    return history;
}

// Tells whether the step can lead from one state to the other, wholly, in part or not at all. It
// builds each state that the step may leave and looks for an exact match, so a change in any other
// field is refused.
bool AllowsStep(Action action, const Snapshot& before, const Snapshot& after) {
    const Snapshot was = Canonical(before);
    const Snapshot is = Canonical(after);
    // A step cut short before it saved anything leaves the state as it was, so this holds for all
    // actions.
    if (is == was) return true;
    const auto matches = [&is](Snapshot expected) { return Canonical(expected) == is; };
    // The file that a step writes for the table can hold anything that the engine writes.
    Snapshot next = before;
    // Taken from the state found, so that the file's content can never be the reason for a
    // mismatch.
    next.resume = after.resume;
    // A round costs one heart, and paid ones go first: 2 paid and 5 free become 1 and 5, while 0
    // and 5 become 0 and 4.
    const auto paidRound = [&] {
        Snapshot paid = next;
        paid.marker = static_cast<int>(Progress::InRound);
        (paid.paid > 0 ? paid.paid : paid.free) -= 1;
        return paid;
    };
    // The next round is marked but its heart is not yet taken, which a kill between the two can
    // leave.
    const auto unpaidRound = [&] {
        Snapshot prepared = next;
        prepared.marker = static_cast<int>(Progress::NextRound);
        return prepared;
    };
    switch (action) {
        case Action::Buy:
            // A purchase does not touch the table, so the file must be the old one again; the same
            // goes for a video.
            next = before;
            next.paid += ShopManager::HeartsOf(ShopManager::GetProduct(packId));
            next.payments += 1;
            return matches(next);
        case Action::Video:
            next = before;
            next.free += 1;
            return matches(next);
        // The copy restored is this same game, so the one right result is no change, which was
        // accepted above.
        case Action::Restore: return false;
        case Action::Start:
            // A match under way goes on as it was saved.
            if (IsPlaying(before)) return false;
            return matches(unpaidRound()) || matches(paidRound());
        case Action::Next: return matches(unpaidRound()) || matches(paidRound());
        case Action::Round:
            // The round is saved at each of the player's turns, so a kill may leave it under way with a newer file.
            if (matches(next)) return true;
            next.marker = static_cast<int>(Progress::Result);
            // A round either adds one to the streak or ends it: from 3, it may be 4 or 0.
            for (const int streak : {before.streak + 1, 0}) {
                next.streak = streak;
                if (matches(next)) return true;
            }
            return false;
        case Action::Leave: return matches(next);
    }
    return false;
}

// Without ever leaving free hearts below the case's size, where they would come back by the clock.
bool CanPay(const Snapshot& snapshot) {
    // With a case of 5 and nothing paid, 5 free hearts cannot pay for a round but 6 can.
    return snapshot.paid > 0 || snapshot.free > snapshot.heartCase;
}

// The steps that end by settling on the title.
bool PassesTitle(Action action) {
    return action == Action::Buy || action == Action::Video || action == Action::Restore || action == Action::Leave;
}

void Expect(bool isTrue, const std::string& what) {
    if (!isTrue) throw Failure(what);
}

// One process's share of the play. Run adds the screen to any error, and Play checks what the last
// run left before it takes steps of its own.
class Player {
public:
    // The journal is declared before the history, so it is ready when the history is read from it.
    explicit Player(const PlayOptions& options)
        : options_(options), journal_(options.journal), history_(ReadHistory(journal_)) {}

    void Run() {
        try {
            Play();
        } catch (const std::exception& error) {
            // Without a running game there is no screen to describe, so the error goes on as it
            // is.
            if (!game_ || !Device::exists()) throw;
            throw Failure(fmt::format("{}\non the screen {}: {}", error.what(), game().world().screenName(),
                                      fmt::join(game().Texts(), " | ")));
        }
    }

private:
    void Play() {
        // Checked before the game starts on this home, so they are judged as the last run left
        // them.
        for (const std::string& problem : CheckDatabases(options_.home)) throw Failure("unsound: " + problem);
        test::TestDevice::syncsFiles = true;
        game_.emplace(DeviceOptions{.home = options_.home, .seed = options_.seed});
        game_->frameSeconds = 0.1;
        table_.emplace(*game_);
        // Goes on a minute after the last journaled time, so that the clock does not run backwards
        // from one start to the next.
        if (history_.clock > 0) game_->device.utcTicks = history_.clock + downTime;
        for (const std::string& problem : CheckFiles(options_.home)) throw Failure("unsound: " + problem);
        GlobalData::instance().config.gacha = false;
        SettleOnTitle(game());
        ExpectNoErrors("the start");
        CheckWhatTheLastRunLeft();

        std::mt19937 dice(options_.seed);
        // A negative count plays on until the process is killed or a check fails; 0 does no more
        // than the start's check.
        for (int done = 0; options_.steps < 0 || done < options_.steps; ++done) {
            const Action action = Choose(dice);
            const Step step{.number = history_.nextStep++, .action = action, .before = Snapshot::Take()};
            // Must be on the disk before the step acts. Otherwise a kill could leave a changed
            // state with no step to explain it.
            journal_.Append(
                fmt::format("begin {} {} {} | {}", step.number, NameOf(action), clock(), step.before.ToText()));
            Perform(action);
            ExpectNoErrors(NameOf(action));
            const Snapshot after = Snapshot::Take();
            // A finished step passes the same rules as one cut short, so a step that changed
            // nothing is accepted here too.
            Expect(Allows(action, step.before, after, PassesTitle(action)),
                   fmt::format("step {} ({}) went from {} to {}", step.number, NameOf(action), step.before.ToText(),
                               after.ToText()));
            Commit(step.number, after);
        }
    }

    int64_t clock() const { return game_->device.utcTicks; }
    GameDriver& game() { return *game_; }

    // Journal first, then memory, so that what this process takes as committed is also on the
    // disk.
    void Commit(int number, const Snapshot& snapshot) {
        journal_.Append(fmt::format("commit {} {} | {}", number, clock(), snapshot.ToText()));
        history_.committed = snapshot;
    }

    void ExpectNoErrors(std::string_view during) {
        const std::vector<std::string> errors = game().TakeErrors();
        Expect(errors.empty(), fmt::format("logged during {}: {}", during, fmt::join(errors, " / ")));
    }

    // Accepts one of four findings: a first start, the committed state, a change made by the
    // title's question alone, or the work of the open step. Anything else is a failure.
    void CheckWhatTheLastRunLeft() {
        const Snapshot now = Snapshot::Take();
        // A home without a commit has nothing to be compared with, so the state found becomes the
        // base for later starts.
        if (!history_.committed) {
            Commit(history_.nextStep++, now);
            return;
        }
        const Snapshot& committed = *history_.committed;
        // A step that was open left no trace. It gets no commit and is not taken up again.
        if (Canonical(now) == Canonical(committed)) {
            journal_.Append("checked");
            return;
        }
        // The start has passed the title.
        const std::optional<Step>& open = history_.open;
        if (!open && Allows(std::nullopt, committed, now, true)) {
            Commit(history_.nextStep++, now);
            journal_.Append("checked");
            return;
        }
        Expect(open && Allows(open->action, open->before, now, true),
               fmt::format("after a kill {} found {} where {} was", open ? NameOf(open->action) : "nothing",
                           now.ToText(), committed.ToText()));
        // The step that the kill cut short had done its work.
        Commit(open->number, now);
        journal_.Append("checked");
    }

    // Picks a step that is possible where the game stands. At the table it is the round, and after
    // a round that can be paid for it is the next one two times in three.
    Action Choose(std::mt19937& dice) {
        const Snapshot now = Snapshot::Take();
        switch (place_) {
            case Place::Table: return Action::Round;
            case Place::Result: return CanPay(now) && dice() % 3 != 0 ? Action::Next : Action::Leave;
            case Place::Title: break;
        }
        // With no heart to spend, a purchase is what makes the next start possible.
        if (!CanPay(now)) return Action::Buy;
        // Videos and purchases stop well before the limits of the stock.
        const bool hasRoom = now.free + now.paid < 90;
        // With room, five in eight are starts and the other three are one each of video, restore
        // and purchase. At 90 hearts or more, video and purchase turn into starts too, which use
        // hearts up.
        switch (dice() % 8) {
            case 0: return hasRoom ? Action::Video : Action::Start;
            case 1: return Action::Restore;
            case 2: return hasRoom ? Action::Buy : Action::Start;
            default: return Action::Start;
        }
    }

    void Perform(Action action) {
        switch (action) {
            case Action::Buy: return Buy(game(), packId);
            case Action::Video: return WatchVideo(game());
            case Action::Restore: return Restore();
            case Action::Start:
                game().StartMatch();
                table_->WaitForQuestion();
                // A saved match may come back at the result of its last round, where there is no
                // round to play.
                place_ = table_->isResultShown() ? Place::Result : Place::Table;
                return;
            case Action::Round:
                table_->PlayRound();
                place_ = Place::Result;
                return;
            case Action::Next:
                game().Tap("RoundResult/Next");
                table_->WaitForQuestion();
                place_ = table_->isResultShown() ? Place::Result : Place::Table;
                return;
            case Action::Leave:
                game().Tap("RoundResult/Title");
                game().TapWhenReady("Yes");
                SettleOnTitle(game());
                place_ = Place::Title;
                return;
        }
    }

    // Uploads this game, restores it through the option screen and starts the app again. The state
    // must come out unchanged, which Play checks after the step.
    void Restore() {
        // The back end's copy must be this game, or the restore would bring back another.
        game().RunRoutine(ConnectionSnedGameData::Run(game().root().AddChild("Upload")));
        game().TapWhenReady("Menu/Option");
        game().RunUntilScreen("Option");
        // The button may lie outside the visible part of the list, where it could not be tapped.
        game().FindComponent<ScrollView>()->Reveal(game().Find("Hikitugi").widget()->worldRect());
        game().TapWhenReady("Hikitugi");
        game().TapWhenReady("Restore");
        game().TapWhenReady("Window/Yes");
        game().RunUntil([this] { return game().CanTap("DialogCommon/Close"); });
        // Read while the dialog is still open, to give the reason should the app not ask to quit.
        const std::string message = game().Texts(game().Find("DialogCommon/Message")).front();
        game().Tap("DialogCommon/Close");
        Expect(game().TryRunUntil([this] { return game().world().isQuitRequested(); }, 5),
               "a restore that did not end the app: " + message);
        game().Restart();
        GlobalData::instance().config.gacha = false;
        SettleOnTitle(game());
    }

    PlayOptions options_;
    Journal journal_;
    History history_;
    // Empty until Play has checked the databases. The table player is built on this game and,
    // being declared after it, is destroyed first.
    std::optional<GameDriver> game_;
    std::optional<TablePlayer> table_;
    Place place_ = Place::Title;
};

// A killed player cannot remove its temporary folders, so they go beside the journal, and each player removes what
// the one before it left there.
void KeepTemporaryFolders(const std::filesystem::path& journal) {
    namespace fs = std::filesystem;
    const fs::path folder = journal.parent_path() / "tmp";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The standard library's temp_directory_path reads TMPDIR; the 1 replaces a value that is
    // already set.
    setenv("TMPDIR", folder.c_str(), 1);
}

}  // namespace

std::string_view NameOf(Action action) {
    // A number without a name raises out_of_range instead of reading past the list.
    return actionNames.at(static_cast<size_t>(action));
}

// Adds the title's question to the rules of AllowsStep. Without an action, nothing but that
// question may have changed the state.
bool Allows(std::optional<Action> action, const Snapshot& before, const Snapshot& after, bool passesTitle) {
    const auto allowsStep = [&action](const Snapshot& from, const Snapshot& to) {
        return action ? AllowsStep(*action, from, to) : Canonical(from) == Canonical(to);
    };
    if (after.survey == before.survey) return allowsStep(before, after);
    // The question is put on the title, so its date cannot have moved in a step that does not end
    // there.
    if (!passesTitle) return false;
    // The question moves its date on, and its hearts land with the date or not at all.
    for (const int gift : {0, surveyGift}) {
        // Applies the question first and the step on top. From 3 free hearts, a video may thus end
        // at 4, or at 9 with the gift.
        Snapshot asked = before;
        asked.survey = after.survey;
        asked.free += gift;
        if (allowsStep(asked, after)) return true;
    }
    return false;
}

int Play(const PlayOptions& options) {
    try {
        // As the game does, before it reads anything.
        std::optional<HomeLock> lock;
        // The lock is declared outside this block and so is held until the play ends. A refusal
        // has a status of its own, which the killing side tells apart from a fault.
        try {
            lock.emplace(options.home);
        } catch (const HomeInUse& refusal) {
            fmt::print(stderr, "gorvex-kill: {}\n", refusal.what());
            return refusedStatus;
        }
        // Done under the lock, since it deletes a folder that another player on the same home
        // could be using.
        KeepTemporaryFolders(std::filesystem::absolute(options.journal));
        Player(options).Run();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "gorvex-kill: {}\n", error.what());
        // A journal that cannot be written must not hide the first error, which is already
        // printed; the status stays 1.
        try {
            std::string reason = error.what();
            // The journal holds one entry per line, and messages from Run contain a line break
            // before the screen's name.
            std::ranges::replace(reason, '\n', ' ');
            Journal(options.journal).Append("fail " + reason);
        } catch (const std::exception&) {
        }
        return 1;
    }
}

}  // namespace gorvex::kill
