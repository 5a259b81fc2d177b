/*
 * Shows unlocked achievements on a plaque that slides in at the top, stays for a while and slides
 * out again. Announce puts them in a queue and starts ShowAll if it is not running, so one routine
 * at a time empties the queue. Achievements that arrive during a notice are taken up when it has
 * gone.
 */
#include "platform/services/games/unlock_notice.h"

#include <fmt/format.h>

#include "platform/services/games/games_screens.h"
#include "platform/ui/build.h"

namespace gorvex {
namespace {

constexpr Vec2 noticeSize{520, 92};
constexpr double slideTime = 0.2;
constexpr double showTime = 2.2;
constexpr size_t longestQueue = 2;  // more than these, as after a first sign-in, share one notice

void NoticeLayout(Node& root, const GamesCatalogue::Achievement& achievement, size_t others) {
    root.Add<Panel>().depth = theme::layer::system + 1;
    ui::Sprite(root, {.size = noticeSize, .sprite = "plaque"});
    ui::Medal(root, {-206, 0}, achievement, true)->SetLocalScale(0.82f);
    ui::Label(root, {.at = {-156, 20},
                     .text = others == 0 ? "実績を解除しました" : fmt::format("実績を解除しました（ほか{}件）", others),
                     .style = theme::note.Colored(theme::gilt),
                     .pivot = Pivot::left});
    ui::Label(root, {.at = {-156, -13},
                     .text = achievement.name,
                     .style = theme::title.Sized(27),
                     .pivot = Pivot::left,
                     .maxSize = {396, 0}});
}

}  // namespace

void UnlockNotice::Announce(const GamesCatalogue::Achievement& achievement) {
    waiting_.push_back(achievement);
    if (!showing_.isRunning()) showing_ = StartRoutine(ShowAll());
}

Routine UnlockNotice::ShowAll() {
    co_await NextFrame();  // for the other unlocks of the same report
    while (!waiting_.empty()) {
        // Two waiting get a notice each. Of five, the first is named, the text counts four others,
        // and all five leave the queue together.
        const size_t others = waiting_.size() > longestQueue ? waiting_.size() - 1 : 0;
        const Ref<Node> notice =
            node().Instantiate("UnlockNotice", [&](Node& root) { NoticeLayout(root, waiting_.front(), others); });
        // Only after the layout has read the front of the queue.
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(others + 1));
        co_await Slide(notice, true);
        // Real time, by the same clock as Slide.
        co_await RealSeconds(showTime);
        co_await Slide(notice, false);
        notice->Destroy();
    }
}

Routine UnlockNotice::Slide(Ref<Node> notice, bool in) {
    const double start = Time::realNow();
    for (float done = 0; done < 1;) {
        // Capped at 1, so that the last step lands exactly on the end position and ends the loop.
        done = static_cast<float>(std::min((Time::realNow() - start) / slideTime, 1.0));
        const float away = in ? 1 - done : done;
        // Worked out in each frame, so a notice in motion follows a change of the view's size.
        const float rest = (World::current().viewSize().y - theme::bannerHeight) / 2;
        // Squaring makes it slow down on the way in and speed up on the way out. Halfway through,
        // it is a quarter of the banner height above its resting place.
        notice->SetLocalPosition(Vec2{0, rest + away * away * theme::bannerHeight});
        co_await NextFrame();
    }
}

}  // namespace gorvex
