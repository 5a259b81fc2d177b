// Saving the match, and rebuilding it.
#include "match/control/game_control.h"
#include "match/control/seat_change_memo.h"
#include "platform/core/base64.h"
#include "platform/core/files.h"

namespace gorvex {

void GameControl::OnPause(bool paused) {
    if (paused) Save();
}

// This is also the save on quitting.
void GameControl::OnDestroy() {
    LogFailure([this] { Save(); });
    game_.ClearReference();
}

void GameControl::Save() {
    if (disableSave_) return;
    resumeStorage_.saveData = game_.CreateResumeData();
    resumeStorage_.playerNumZenkai = playerNumZenkai_;
    resumeStorage_.Save();
}

// The marker says what the file holds, so the two land together. A full disk does not stop the match.
void GameControl::SaveAndMark(GameProgress::Progress progress) {
    LogFailure([&] {
        Files::Together([&] {
            Save();
            GameProgress::SetProgress(progress);
        });
    });
}

void GameControl::DeleteSaveData() {
    ResumeStorage::Delete();
    gameCenter_->Delete();
    SeatChangeMemo::Forget();
    GameProgress::SetProgress(GameProgress::Progress::None);
}

bool GameControl::InitGxGame() {
    GameControlDebug& debug = *debugFlags_;
    if (debug.start2R) {
        game_.init(GetRule(), *this);
        debug.SetGxGame2R(game_);
        playerNumZenkai_ = game_.rule().playerNum;
        return false;
    }

    // Without a marker there is no match to take up, also where a disk that cannot be written keeps the old file.
    const bool isNone = GameProgress::isNone();
    if (isNone) LogFailure([this] { DeleteSaveData(); });
    if (!isNone) resumeStorage_.Load();
    Bytes log = resumeStorage_.saveData.value_or(Bytes{});
    std::string version = resumeStorage_.saveDataVersion;
    if (!debug.resumeData.empty()) {
        log = Base64::Decode(std::exchange(debug.resumeData, {}));
        version = debug.saveDataVersion.empty() ? ResumeStorage::VERSION : debug.saveDataVersion;
    }

    if (log.empty()) {
        game_.init(GetRule(), *this);
        return false;
    }
    playerNumZenkai_ = resumeStorage_.playerNumZenkai;
    return game_.initOnResume(*this, log, version);
}

void GameControl::OnResume(bool isResult) {
    table.fieldStatus->Clear();
    table.userInput->Init();
    table.buttonSkip->SetActive(!playerUser().isAlive() && !game_.isFinishRound());
    if (!isResult) {
        StartRoutine(table.sutefuda->Deal(true, players_, playerViews_, game_.cardsBlind));
        table.sutefuda->OnLoad(game_.field);
        table.fieldStatus->OnLoad(game_);
    }
    for (const auto& view : playerViews_) view->OnStartRound();
}

}  // namespace gorvex
