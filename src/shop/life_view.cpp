/*
 * Shows the heart count, the wait for the next heart, a running event and clock trouble.
 * UpdateView runs once a second and sets all the labels; when the number of hearts differs from
 * the one shown, it starts AnimeLife, which counts up to it. Meanwhile suspendUpdateLife holds the
 * refresh back.
 */
#include "shop/life_view.h"

#include <fmt/format.h>

#include "progress/heart_event.h"
#include "progress/life.h"
#include "server/server_time.h"
#include "shop/button_ad_movie.h"

namespace gorvex {
namespace {

constexpr double refreshPeriod = 1;
constexpr double countDelay = 0.1;
constexpr double newCaseDelay = 0.5;
constexpr double longestStep = 0.1;
constexpr double longestCount = 1;

std::string EventEndText(DateTime end) {
    // The end is the first instant after the event.
    if (end.minute() == 0) end = end.AddMinutes(-1);
    // An end at midnight on May 4 has become 23:59 on May 3, so it shows as a time on May 3 and as
    // that date before.
    return end.ToString(end.date() == ServerTime::GetTimeNowJP().date() ? "HH時mm分まで" : "M月d日まで");
}

const char* ClockStateText(const ServerTime& serverTime) {
    // Asked first, because a running check has already cleared the invalid flag.
    if (serverTime.isConnecting()) return "時刻を取得中";
    return serverTime.isInvalidTime() ? "時刻が合いません" : "通信エラー";
}

}  // namespace

Ref<LifeView> LifeView::FindShown() {
    for (const Ref<LifeView>& view : World::current().root().GetAllInChildren<LifeView>()) {
        if (view->isLive()) return view;
    }
    return nullptr;
}

void LifeView::Start() {
    // First, so that a check that is only about to begin does not show as a failed one.
    ServerTime::instance()->ConnectRecovery();
    // Shows the current number at once, so that only later changes are counted up.
    SetLifeNum(Life::instance().num());
    UpdateView();
    InvokeRepeating(refreshPeriod, refreshPeriod, [this] { UpdateView(); });
}

void LifeView::OnDisable() {
    // Hiding ends the count, which would otherwise leave the refresh suspended for good.
    if (std::exchange(isCounting_, false)) suspendUpdateLife = false;
}

void LifeView::SetLifeNum(int lifeNum) {
    lifeNumView_ = lifeNum;
    caseNumView_ = Life::instance().heartCase.num;
    if (lifeNumLabel) lifeNumLabel->SetText(fmt::format("{0}/{1}", lifeNumView_, caseNumView_));
}

void LifeView::UpdateView() {
    if (suspendUpdateLife || !activeInHierarchy()) return;
    Life& life = Life::instance();
    const bool isClockSound = ServerTime::instance()->isSuccess();
    const bool isEventOpen = HeartEvent::instance().IsOpen();
    if (lifeRoot) lifeRoot->SetActive(!isEventOpen);
    UpdateEventLabel(isEventOpen);

    if (!isEventOpen) {
        // Comes before the comparison, so that a change updateTime makes to the number shows in
        // the same pass.
        if (isClockSound && !life.IsFullFree()) life.updateTime();
        if (life.num() != lifeNumView_) StartRoutine(AnimeLife());
    }
    // Timer and error exclude each other, and both are hidden during an event or when no heart is
    // awaited.
    const bool awaitsHeart = !isEventOpen && !life.IsFullFree();
    UpdateTimerLabel(awaitsHeart && isClockSound);
    UpdateErrorLabel(awaitsHeart && !isClockSound);
    if (buttonAdMovie) buttonAdMovie->UpdateButtonEnabled();
}

void LifeView::UpdateEventLabel(bool isOpen) const {
    if (!eventLabel) return;
    eventLabel->SetActive(isOpen);
    const HeartEvent& event = HeartEvent::instance();
    if (isOpen) eventLabel->SetText(event.title() + " " + EventEndText(event.time()->end));
}

void LifeView::UpdateTimerLabel(bool isShown) const {
    if (!timerLabel) return;
    timerLabel->SetActive(isShown);
    const DateTime wait = Life::instance().getTimeNokori();
    // The wait comes as a DateTime whose ticks are the time left: 59:59 shows without hours, and
    // from one hour on they are added.
    const bool hasHours = wait.ticks() >= TimeSpan::TicksPerHour;
    if (isShown) timerLabel->SetText(fmt::format("C{0}", wait.ToString(hasHours ? "HH:mm:ss" : "mm:ss")));
    if (isAdjustLifePos && lifeRoot && lifeNumLabel) {
        lifeRoot->SetLocalPosition(Vec2{isShown ? 0 : lifeNumLabel->width(), 0});
    }
}

void LifeView::UpdateErrorLabel(bool isShown) const {
    if (!errorLabel) return;
    errorLabel->SetActive(isShown);
    if (isShown) errorLabel->SetText(ClockStateText(*ServerTime::instance()));
}

Routine LifeView::AnimeLife() {
    // A later call raises the turn. The older count then leaves its loop and does not touch the
    // flags, which belong to the newer one.
    const int turn = ++animeTurn_;
    // isCounting_ marks the suspension as the count's own, so OnDisable lifts no other.
    suspendUpdateLife = isCounting_ = true;
    co_await Seconds(countDelay);
    // A changed number of cases is shown first, beside the old number of hearts.
    if (caseNumView_ != Life::instance().heartCase.num) {
        SetLifeNum(lifeNumView_);
        co_await Seconds(newCaseDelay);
    }

    const int from = lifeNumView_;
    // Read after the waits, so hearts gained or spent during them are included.
    const int target = Life::instance().num();
    // A gain of 5 takes 0.1 s a heart, a gain of 50 takes 0.02 s, 1 s in all. The lower bound of 1
    // keeps the divisor positive when hearts were lost.
    const double step = std::min(longestStep, longestCount / std::max(target - from, 1));
    // By the clock, so that a gain of more hearts than there are frames takes no longer.
    for (const double start = Time::now(); turn == animeTurn_ && lifeNumView_ != target;) {
        // A loss is not counted down: from 5 to 3 the minimum gives 3 at once.
        SetLifeNum(static_cast<int>(std::min<double>(from + 1 + (Time::now() - start) / step, target)));
        co_await NextFrame();
    }
    if (turn == animeTurn_) suspendUpdateLife = isCounting_ = false;
}

}  // namespace gorvex
