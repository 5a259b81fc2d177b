// How the engine's events are shown.
#include <stdexcept>

#include "kit/sound_manager.h"
#include "match/control/game_control.h"

namespace gorvex {

void GameControl::onEvent(GxEventId id) {
    const bool isUser = IsUser(game_.playerCurrent);
    gameCenter_->OnEvent(id, isUser, game_, playerUser());

    switch (id) {
        using enum GxEventId;
        case NONE:
        case KAIDAN_KAKUMEI: break;
        case INIT_ROUND: OnInitRound(); break;
        case START_ROUND: OnStartRound(); break;
        case START_SWAP: StartSwap(); break;
        case START_TURN: OnStartTurn(); break;
        case END_TURN: OnEndTurn(); break;
        case END_ROUND: EndRound(); break;

        case MELD:
            gameCenter_->Meld(game_.field.back(), isUser);
            Meld(game_.field.back());
            Push(Phase::ANIME);
            break;
        case PASS:
        case SKIP:
            // No phase is pushed here, so the engine does not wait for the sound or the sign.
            SoundManager::PlaySe(id == PASS ? sePass : seSkip);
            GetPlayerInfoView(game_.playerCurrent)
                ->SetSign(id == PASS ? PlayerInfoView::Sign::Pass : PlayerInfoView::Sign::Skip);
            break;
        case CLEAR_FIELD:
            table.sutefuda->RemoveAll(animeTweens_, true);
            // The status lights and pass signs stay until the cards have left the table.
            onAnimeFinish_.Add([this] { ClearFieldStatus(); });
            Push(Phase::ANIME);
            break;

        case _7WATASHI: AnnounceChoice(id, GxGetCardsType::_7WATASHI, game_._7WatashiNum); break;
        case _10SUTE: AnnounceChoice(id, GxGetCardsType::_10SUTE, game_._10SuteNum); break;
        case _12BOMBER: AnnounceChoice(id, GxGetCardsType::_12BOMBER, game_._12BomberNum); break;
        case TENPEN:
            // These are two steps so that the popup has ended before the hands change places.
            Animate([this] { table.popup->Add(TENPEN, false); });
            Animate([this] { Tenpen(); });
            break;

        case KAKUMEI:
        case KAKUMEI_GAESHI:
        case JBACK:
        case JRETURN:
        case SHIBARI_SUIT:
        case SHIBARI_NUMBER:
        case SHIBARI_GEKI:
        case _9REVERSE:
        case _12REVERSE:
        case _999:
        case _666:
        case _777: Animate([this, id] { AddPopupFieldStatus(id); }); break;

        default: Animate([this, id] { table.popup->Add(id, false); });
    }
}

void GameControl::OnInitRound() {
    SetPlayersRank(false);
    table.fieldStatus->Clear();
    Animate([this] {
        StartRoutine(table.sutefuda->Deal(false, players_, playerViews_, game_.cardsBlind));
        // The deal is a routine and not a tween, so the animation phase has to be told to wait for
        // it. The input is set up only after the last card is dealt.
        waitAnimeFuncs_.emplace_back([this] { return table.sutefuda->dealing(); });
        onAnimeFinish_.Add([this] { table.userInput->Init(); });
    });
}

void GameControl::OnStartRound() {
    // Nobody has had a turn in this round, so the first OnStartTurn gets no previous seat.
    playerInfoViewLast_ = nullptr;
    table.popup->Add(GxEventId::START_ROUND, false);
    for (const auto& view : playerViews_) view->OnStartRound();
    // A human who leads may choose cards while the popup still plays.
    if (!IsUser(game_.playerCurrent)) Push(Phase::ANIME);
}

void GameControl::OnStartTurn() {
    GetPlayerInfoView(game_.playerCurrent)->OnStartTurn(animeTweens_, playerInfoViewLast_);
    if (IsUser(game_.playerCurrent) && CanUserAction()) {
        // A crash or a kill leaves no time for the pause's save; the player's turns must not be lost with it.
        LogFailure([this] { Save(); });
        // The input phase goes on the stack first and ANIME on top of it, so the turn's animation
        // plays before the human is waited for. Swapping the two pushes would reverse that.
        StartInputAction();
    }
    Push(Phase::ANIME);
}

void GameControl::OnEndTurn() {
    // The view is kept for the next OnStartTurn, which is given the seat that played before.
    playerInfoViewLast_ = GetPlayerInfoView(game_.playerCurrent);
    playerInfoViewLast_->OnEndTurn(animeTweens_, game_.playerCurrent != game_.playerNext);
    Push(Phase::ANIME);
}

void GameControl::AnnounceChoice(GxEventId id, GxGetCardsType type, int num) {
    // The step runs later, so id, type and num are copied. playerCurrent is read only then, which
    // works because Animate holds the engine in the meantime.
    Animate([=, this] {
        table.popup->Add(id, false);
        // Only the human needs an input, and it opens after the popup. A computer seat answers
        // when the engine calls getCards.
        if (IsUser(game_.playerCurrent)) onAnimeFinish_.Add([=, this] { StartInputCards(type, num); });
    });
}

void GameControl::AddPopupFieldStatus(GxEventId id) {
    using Status = GxFieldStatus;
    // light always switches a status on. follow copies what the engine holds now, because the same
    // event can also end a status: when a second revolution cancels the first, fieldStatus no
    // longer contains KAKUMEI and the light goes out.
    const auto light = [this](Status status) { table.fieldStatus->Active(status, game_, true); };
    const auto follow = [this](Status status) {
        table.fieldStatus->Active(status, game_, game_.fieldStatus.contains(status));
    };

    switch (id) {
        using enum GxEventId;
        case KAKUMEI:
        case KAKUMEI_GAESHI:
        case _999:
        case _777: follow(Status::KAKUMEI); break;
        case _666:
            follow(Status::KAKUMEI);
            light(Status::_666);
            break;
        case JBACK: follow(Status::JBACK); break;
        case JRETURN: light(Status::JRETURN); break;
        case SHIBARI_SUIT: light(Status::SHIBARI_SUIT); break;
        case SHIBARI_NUMBER: light(Status::SHIBARI_NUMBER); break;
        case SHIBARI_GEKI:
            light(Status::SHIBARI_SUIT);
            light(Status::SHIBARI_NUMBER);
            break;
        case _9REVERSE:
        case _12REVERSE: follow(Status::REVERSE); break;
        // The events that onEvent sends here must each have a case above; one added only there
        // ends in this exception.
        default: throw std::invalid_argument("id=" + ToString(id));
    }
    table.popup->Add(id, game_.isKakumei());
}

void GameControl::onFinish(GxPlayer& player) {
    gameCenter_->OnFinish(player, IsUser(&player));
    // The steps run after this call has returned, so they hold the player by reference; it has to
    // stay in place until the queue has played.
    Animate([this, &player] {
        // The rank is handed to the popup as a callback, so the popup decides when it appears.
        const auto showRank = [this, &player] { GetPlayerInfoView(&player)->SetRank(game_, false); };
        table.popup->AddFinishPlayer(player, GetPlayerInfo(player)->icon(), showRank);
    });
    Animate([this, &player] {
        // This is checked when the step runs. Once the round is finished, the hand stays where it
        // is and no skip button is offered.
        if (game_.isFinishRound()) return;
        RemoveCards(HandOf(player).RemoveAll(), true);
        if (IsUser(&player)) table.buttonSkip->SetActive(true);
    });
}

void GameControl::OnSekigae() {
    // The notice ends before the seats start to move, as each step waits for the one before.
    Animate([this] { table.popup->AddSekigae(); });
    Animate([this] { Sekigae(); });
}

void GameControl::ClearPass() {
    for (const auto& view : playerViews_) view->SetSign(PlayerInfoView::Sign::None);
}

void GameControl::ClearFieldStatus() {
    table.fieldStatus->ClearOnTurn(game_);
    ClearPass();
}

}  // namespace gorvex
