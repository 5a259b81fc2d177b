/*
 * Decides when the review request is due and runs it as a chain of dialogs. Open asks the survey,
 * gives the hearts and, if the player finds the game fun, goes on to the request; a cycle whose
 * survey is done starts at the request. The button handlers write the next date and close the
 * dialog, which lets the waiting routine go on. The date, the count of agreed reviews and the
 * survey flag are kept in preferences, so a cycle can stretch over several runs.
 */
#include "menus/title/dialog_please_review.h"

#include <algorithm>

#include <fmt/format.h>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_yn.h"
#include "platform/core/files.h"
#include "platform/services/desktop.h"
#include "progress/life.h"
#include "server/build_const.h"
#include "server/server_time.h"
#include "server/url_definition.h"
#include "shop/life_view.h"

namespace gorvex {
namespace {

constexpr int giftHearts = 5;
constexpr int hoursUntilLater = 12;

// Raised by OnButtonYes; from 1 on, the request uses the repeated wording and pictures.
const PrefsValueInt reviewCount{"xCw6b8n87DEwmkWK", 0};
const PrefsValueBool dispPresent2{"Ts6UAgCzx2DWkV7p", false};  // the survey and its gift are done for this cycle

constexpr char firstRequest[] =
    "★レビューのお願い★\n\nまだ遊んでいない人達に向けて\nアプリのレビューをお願いします。\n\n"
    "たくさんの人達が遊ぶと\n[FFFF00][ゴルヴェクスPrime][FFFFFF]が\nもっと楽しくなります！";
constexpr char repeatedRequest[] =
    "★再レビューのお願い★\n\nレビューは、直近のものを重視して\n評価が計算されるようになっています\n"
    "評価が上がれば、\nたくさんの人に遊んでいただけます\n\nお手数ですが、再レビューをお願いします";

// Keeps the time of day and moves 29 February to the 28th, since the next year has no 29th:
// 2024-02-29 15:30 becomes 2025-02-28 15:30.
DateTime AYearAfter(DateTime time) {
    const int day = time.month() == 2 ? std::min(time.day(), 28) : time.day();
    return DateTime(time.year() + 1, time.month(), day) + (time - time.date());
}

}  // namespace

const PrefsValueDate DialogPleaseReview::reviewDate{"6NGAebGSui5D0I3J", DateTime::MinValue()};

bool DialogPleaseReview::CanDisp() {
    // MinValue means that no date was ever set. The timer then moves 12 hours ahead, so this same
    // call answers false.
    if (reviewDate.value() == DateTime::MinValue()) SetTimerLater();
    const DateTime now = ServerTime::GetTimeNowJP();
    Log::Debug(
        fmt::format("reviewDate={0},ServerTime.GetTimeNowJP()={1}", reviewDate.value().ToString(), now.ToString()));
    return reviewDate.value() < now;
}

// Starts a new cycle: the request rests for a year, and clearing the flag brings the survey and
// its gift back with it.
void DialogPleaseReview::SetTimerNext() {
    reviewDate.SetValue(AYearAfter(ServerTime::GetTimeNowJP()));
    dispPresent2.SetValue(false);
}

// Leaves the survey flag alone, so a player who chose later goes straight to the request next
// time, with no second gift.
void DialogPleaseReview::SetTimerLater() {
    reviewDate.SetValue(ServerTime::GetTimeNowJP().AddHours(hoursUntilLater));
}

Routine DialogPleaseReview::Open(Ref<LifeView> lifeView) {
    SetActive(true);
    for (const auto& dialog : {dialogRecovery, dialogReview, dialogConfirm}) dialog->SetActive(false);

    if (!dispPresent2.value()) {
        const auto survey = CreateTemplate::CreateFromResources<DialogYN>();
        survey->skipAnimeYes = true;
        survey->skipAnimeNo = true;
        co_await survey->Open("★ちょこっとアンケート★\r\n\r\n「ゴルヴェクスPrime」は楽しいですか？");
        const bool isFun = survey->result();
        survey->node().Destroy();

        co_await GiveHearts(isFun, lifeView);
        // GiveHearts has already put the next date a year ahead for this answer.
        if (!isFun) co_return;
    }
    co_await Request();
}

Routine DialogPleaseReview::GiveHearts(bool isFun, Ref<LifeView> lifeView) {
    messageRecovery->SetText(isFun ? "ありがとうございます！\r\n\r\n「ゴルヴェクスPrime」をもっと楽しんで\r\n"
                                     "いただくためにハートを５個\r\nプレゼントさせていただきます。"
                                   : "残念です。\r\n\r\n「ゴルヴェクスPrime」を楽しんで\r\n"
                                     "いただくためにハートを５個\r\nプレゼントさせていただきます。");
    co_await dialogRecovery->Open(true);

    // Noted only once the hearts are there, and with them: an app that ends at the dialog asks again, and one that
    // ends as they are given does not give them twice.
    Files::Together([isFun] {
        Life::instance().AddReview(giftHearts);
        if (isFun) {
            dispPresent2.SetValue(true);
        } else {
            SetTimerNext();
        }
    });
    co_await lifeView->AnimeLife();
}

Routine DialogPleaseReview::Request() {
    DressRequest();
    // Only OnButtonYes sets this, so any other way of closing the dialog ends the routine before
    // the store opens.
    reviewYes_ = false;
    co_await dialogReview->Open();
    if (!reviewYes_) co_return;
    co_await dialogConfirm->Open();
    Desktop::current().OpenUrl(URLDefinition::STORE_URL());
}

void DialogPleaseReview::DressRequest() {
    Node& request = dialogReview->node();
    const bool isFirst = reviewCount.value() < 1;
    const auto label = request.Find("Window/Label")->Get<Label>();
    // The repeated text has more lines and gets the smaller size.
    label->SetStyle(label->style().Sized(isFirst ? 32 : 30));
    label->SetText(isFirst ? firstRequest : repeatedRequest);

    for (const auto& [button, answer] :
         {std::pair{"00-ButtonYes", "B"}, {"01-ButtonAtode", "C"}, {"02-ButtonNo", "D"}}) {
        const auto face = request.Find(fmt::format("Window/Buttons/{}/Text", button))->Get<Sprite>();
        // The yes button shows b_review_answer_B on the first request and b_review_answer_B2 on
        // later ones.
        face->SetSpriteName(fmt::format("b_review_answer_{}{}", answer, isFirst ? "" : "2"));
        face->FitNaturalSize();
    }
    request.Find(_dev_ButtonRoot)->SetActive(BuildConst::APP_DEBUG());
    ShowReviewCount();
}

void DialogPleaseReview::ShowReviewCount() {
    const auto label = dialogReview->node().Find(_dev_ButtonRoot)->Find("Label")->Get<Label>();
    label->SetText(fmt::format(_dev_ButtonTextFormat, reviewCount.value()));
}

void DialogPleaseReview::OnButtonYes() {
    // Set before Close, because Request reads it as soon as its wait on the dialog ends. The count
    // rises on the press, whether or not a review is written.
    reviewYes_ = true;
    reviewCount.SetValue(reviewCount.value() + 1);
    SetTimerNext();
    dialogReview->Close();
}

void DialogPleaseReview::OnButtonAtode() {
    SetTimerLater();
    dialogReview->Close();
}

void DialogPleaseReview::OnButtonNo() {
    // Waits a year like a yes but leaves the count as it is, so the next wording does not change.
    SetTimerNext();
    dialogReview->Close();
}

void DialogPleaseReview::OnButton_Debug_CountReset() {
    reviewCount.SetValue(0);
    ShowReviewCount();
}

}  // namespace gorvex
