// The start of the screen, the main loop, and the buttons.
#include "match/control/game_control.h"

#include <stdexcept>

#include "ads/ad_manager_app.h"
#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/global_data.h"
#include "kit/transition_scene.h"
#include "kit/utility.h"
#include "match/control/seat_change_memo.h"
#include "options/bgm_in_game.h"
#include "options/windows/window_config.h"
#include "options/windows/window_rule.h"
#include "platform/core/base64.h"
#include "storage/array_util.h"
#include "storage/bug_reporter.h"

namespace gorvex {
namespace {

// An engine that takes this many steps without a pause is going round in circles.
constexpr int stepLimit = 1002;

constexpr char adviceText[] =
    "\n\r\n進行不能になった場合には\r\n「オプション」より\r\n「対戦情報の初期化」を\r\nお試しください。";

// There is no stack to print, but an error may carry the one that caused it.
std::string CauseOf(const std::exception& error) {
    try {
        // Does nothing when the error carries no cause, which ends the recursion. Otherwise the
        // causes are joined from the outermost to the innermost.
        std::rethrow_if_nested(error);
    } catch (const std::exception& cause) {
        return fmt::format("{} {}", cause.what(), CauseOf(cause));
    }
    return "";
}

}  // namespace

void GameControl::PlayBGM(bool resetClip) {
    BgmInGame::PlayBGM(resetClip);
}

void GameControl::Wake() {
    loadTime_ = Time::now();
    debugFlags_ = Get<GameControlDebug>();
    gameCenter_ = Get<GameCenterInGame>();
    const bool isDuo = GlobalData::instance().config.layoutDUO;
    // Done in Wake, before Start builds the match, because a card reads the name of its back only
    // when it is turned.
    CardSprite::SetSpNameReverse(isDuo ? CardSprite::spNameReverseDuo : CardSprite::spNameReversePrime);
}

void GameControl::Start() {
    AdManagerApp::instance()->SetVisible(true);
    SetHiSpeed(GlobalData::instance().config.hispeed);
    try {
        InitGame();
    } catch (const std::exception& error) {
        // This empties the phase stack, so Update stays idle behind the dialog. The save data goes
        // only when the dialog is answered.
        StopOnError("InitGame", error);
        const std::string message =
            std::string("中断データの読み込みに失敗しました\nゲームを最初から開始します") + adviceText;
        DialogBase::RunOnUiRoot(CreateTemplate::CreateFromResources<DialogCommon>()->Open(message, false, [this] {
            DeleteSaveData();
            TransitionScene::LoadLevel("Title", false);
        }));
    }
}

void GameControl::InitGame() {
    const bool isResume = InitGxGame();
    if (!isResume) SeatChangeMemo::Undo();
    SetPlayers();
    CreatePlayerInfos();
    CreatePlayerViews();
    winCount->UpdateCount();
    PlayBGM(true);

    // A match resumed after its round has ended goes to the result routine instead of the main
    // loop, so no phase is pushed here.
    const bool isResult = isResume && GameProgress::isResult() && game_.isFinishRound();
    if (isResume) OnResume(isResult);
    // An error in the steps above skips this line, and StopOnError then keeps saving disabled.
    disableSave_ = false;
    if (isResult) {
        StartRoutine(RoundResult());
        return;
    }
    if (!isResume && !GameProgress::isInRound()) {
        UpdateNpc();
        UserLife();
    }
    StartLoop();
}

GxRuleNew GameControl::GetRule() {
    if (IsDevelopmentRun()) {
        // Each call draws a new random rule in this mode, so two calls need not agree.
        if (debugFlags_->agingTest) debugFlags_->SetRuleRandom();
        if (debugFlags_->agingTest || debugFlags_->changeRule) return debugFlags_->rule;
    }
    return GlobalData::instance().rule;
}

void GameControl::StartLoop() {
    // The last entry runs first: animations that the setup has queued play out before the engine
    // takes its first step.
    phaseStack_ = {Phase::LOOP, Phase::ANIME};
}

std::optional<GameControl::Phase> GameControl::phase() const {
    return phaseStack_.empty() ? std::nullopt : std::optional(phaseStack_.back());
}

// The player's answer comes from a tap, or from a dialog that a tap closed: both in frames of their own.
Wakeup GameControl::NextWork() {
    if (phaseStack_.empty() || phaseStack_.back() == Phase::INPUT_ACTION) return Wakeup::Never();
    return Wakeup::Now();
}

void GameControl::Update() {
    if (phaseStack_.empty()) return;
    const Phase top = phaseStack_.back();
    // The phase is taken off before it runs, so one that has to go on must push itself again.
    phaseStack_.pop_back();
    if (top != Phase::ANIME) phaseBack_ = top;

    switch (top) {
        case Phase::LOOP: Loop(); break;
        case Phase::ANIME: UpdateAnime(); break;
        case Phase::INPUT_ACTION:
            // Once the answer is in, nothing is pushed and the phase below, normally LOOP, comes
            // to the top.
            if (table.userInput->isWaitInput()) Push(Phase::INPUT_ACTION);
            break;
    }
}

void GameControl::Loop() {
    // Pushed before the engine runs, so that whatever a step pushes lies above it. That ends the
    // for loop, and the main loop resumes when the upper phases are gone.
    Push(Phase::LOOP);
    try {
        for (int steps = 1; phase() == Phase::LOOP; ++steps) {
            const GxPhase processed = game_.process();
            // The count starts anew with each run, so only steps without an animation or a wait
            // for input between them add up.
            if (steps == stepLimit) {
                throw std::runtime_error(fmt::format("main loop cnt={},phase={}", steps, ToString(processed)));
            }
        }
    } catch (const std::exception& error) {
        StopOnError("Loop", error);
        DialogCommon::Create(std::string("エラーが発生しました。") + adviceText);
    }
}

void GameControl::StopOnError(std::string_view where, const std::exception& error) {
    disableSave_ = true;
    phaseStack_.clear();
    Log::Debug(error.what());
    BugReporter::instance().AddLog(fmt::format("error in {}() resumeStorage={},e.Message={},e.StackTrace={}", where,
                                               resumeStorage_.ToStringDebug(), error.what(), CauseOf(error)));
}

void GameControl::Animate(Action step) {
    chainAnimeQueue_.push_back(std::move(step));
    // Several calls in a row stack several ANIME entries. UpdateAnime strips the surplus when the
    // queue is done.
    Push(Phase::ANIME);
}

bool GameControl::IsAnimating() {
    // Tweens that are gone or switched off count as done, so only running ones hold up the queue.
    std::erase_if(animeTweens_, [](const Ref<MyTween>& tween) { return !tween || !tween->enabled(); });
    return !animeTweens_.empty() || table.popup->isPlaying() ||
           std::ranges::any_of(waitAnimeFuncs_, [](const auto& isWaiting) { return isWaiting(); });
}

void GameControl::UpdateAnime() {
    if (IsAnimating()) {
        Push(Phase::ANIME);
        return;
    }
    // The wait conditions belong to the step just finished; the next step adds its own.
    waitAnimeFuncs_.clear();

    if (!chainAnimeQueue_.empty()) {
        // Moved out and popped before the call, because a step may itself queue more. Only one
        // step starts per update, and the next waits until IsAnimating is false.
        const Action step = std::move(chainAnimeQueue_.front());
        chainAnimeQueue_.pop_front();
        step();
        Push(Phase::ANIME);
        return;
    }

    // Taken out before the call, so that handlers can touch onAnimeFinish_ without disturbing the
    // list being run. What they add to it is dropped by the Clear below.
    const Event<> handlers = std::exchange(onAnimeFinish_, {});
    handlers();
    onAnimeFinish_.Clear();
    // A handler that went straight on to the next round has queued its changes of seats, which precede the deal.
    if (!chainAnimeQueue_.empty()) return;
    while (phase() == Phase::ANIME) phaseStack_.pop_back();
}

void GameControl::SetHiSpeed(bool hiSpeed) {
    table.popup->SetHiSpeed(hiSpeed);
    table.sutefuda->hiSpeed = hiSpeed;
    for (const auto& view : table.playerViews) view->hiSpeed = hiSpeed;
}

void GameControl::OnButtonRule() {
    CreateTemplate::Create<WindowRule>(windowRuleTemplate)->Open();
}

void GameControl::OnButtonConfig() {
    CreateTemplate::Create<WindowConfig>(windowConfigTemplate)->Open();
}

void GameControl::OnButtonSkip() {
    table.buttonSkip->SetActive(false);
    if (phaseStack_.empty()) return;

    // The list is emptied first, so anything that a Stop sets off can add tweens without breaking
    // this loop.
    for (const auto& tween : std::exchange(animeTweens_, {})) {
        if (tween && tween->enabled()) tween->Stop();
    }
    table.popup->Stop();
    waitAnimeFuncs_.clear();
    // Queued steps show moves that the skip makes obsolete. They must go before Skip runs, so that
    // steps queued from then on survive.
    chainAnimeQueue_.clear();
    onAnimeFinish_.Clear();

    std::vector<GxAI*> ais;
    for (const auto& info : playerInfos_) ais.push_back(info->ai());
    game_.Skip(ais);

    for (const auto& view : playerViews_) {
        view->SetCursor(false);
        view->SetRank(game_, true);
        RemoveCards(view->tefuda->RemoveAll(), false);
    }
    // Passing animeTweens_ makes the loop wait for the pile to clear, since StartLoop puts ANIME
    // on top.
    table.sutefuda->RemoveAll(animeTweens_, false);
    // Replaces the whole stack, which also drops a pending wait for the player's input.
    StartLoop();
}

std::string GameControl::CreateBugReport(const std::string& message) {
    return message + " " + ToJson();
}

std::string GameControl::ToJson() const {
    const Bytes log = game_.CreateResumeData();
    // An empty log is written as the text null, so a report can be made even when there is no game
    // to encode.
    return Utility::JsonEncode({{"timeSinceLevelLoad", static_cast<float>(Time::now() - loadTime_)},
                                {"game", log.empty() ? std::string("null") : Base64::Encode(log)}});
}

std::string GameControl::ToStringPlayerViews() const {
    return ArrayUtil::ToString(playerViews_, [](const auto& view) { return "{" + view->ToStringDebug() + "}"; });
}

}  // namespace gorvex
