// Cards on their way between the hands, the pile and the edge of the table.
#include "kit/global_data.h"
#include "match/control/game_control.h"

namespace gorvex {
namespace {

constexpr float swapTime = 0.8f;
constexpr float watashiTime = 0.4f;
constexpr float tenpenTime = 0.8f;
constexpr float tenpenStagger = 0.06f;

// The setting is read at each call, so a change counts from the next animation. With hispeed on, a
// swap of 0.8 seconds takes 0.4.
float Timed(float seconds) {
    return GlobalData::instance().config.hispeed ? seconds / 2 : seconds;
}

}  // namespace

void GameControl::Meld(const GxMeld& meld) {
    // A revolution that needs confirming comes here twice: ConfirmKakumei lays the cards down
    // before it asks, and the MELD event follows once the engine has the move. The second call
    // must not take them from the hand again.
    if (table.sutefuda->Exists(meld)) return;
    const CardSprites sprites = HandOf(*game_.playerCurrent).Remove(meld);
    if (!sprites.empty()) animeTweens_.emplace_back(table.sutefuda->Add(meld, sprites));
}

void GameControl::RemoveCards(const CardSprites& sprites, bool se) {
    for (const auto& sprite : sprites) sprite->ChangeParent(table.sutefuda);
    table.sutefuda->Remove(sprites, animeTweens_, se);
}

void GameControl::ResetPosition(const PlayerInfoView& view) {
    if (view.isUser) {
        table.userInput->ResetPosition();
    } else {
        view.tefuda->ResetPosition();
    }
}

void GameControl::ResetPositionAll() {
    for (const auto& view : playerViews_) ResetPosition(*view);
}

void GameControl::OnSwap(GxPlayer& player1, GxPlayer& player2, const CardList& cards1, const CardList& cards2) {
    table.dialogInfomation->Close();
    const CardSprites sprites1 = HandOf(player1).GetCards(cards1);
    const CardSprites sprites2 = HandOf(player2).GetCards(cards2);
    // The cards are paired by index, so cards2 must yield at least as many sprites as cards1; at()
    // throws otherwise.
    for (size_t i = 0; i < sprites1.size(); ++i) sprites1[i]->Swap(*sprites2.at(i), Timed(swapTime), animeTweens_);
    onAnimeFinish_.Add([this] { ResetPositionAll(); });
    Push(Phase::ANIME);
}

void GameControl::OnWatashi(GxPlayer& playerFrom, GxPlayer& playerTo, const CardList& cards) {
    table.dialogInfomation->Close();
    TefudaView& from = HandOf(playerFrom);
    TefudaView& to = HandOf(playerTo);
    const CardSprites sprites = from.GetCards(cards);
    if (sprites.empty()) return;

    // The cards fly to the middle of the receiving hand, index 2 of five. The target is picked
    // before the new cards are added, and at() throws if the receiver holds none.
    const CardSprite& target = *to.cards().at(to.cards().size() / 2);
    for (const auto& sprite : sprites) {
        MyTween& flight = sprite->Watashi(target, Timed(watashiTime));
        // They land in one frame but in no fixed order, and a card that still flies ignores the new layout.
        flight.OnFinish.Add(*this, [this] { ResetPositionAll(); });
        animeTweens_.emplace_back(flight);
    }
    // The hands take on their new contents while the cards are still in the air, so the layout on
    // landing already counts the moved cards in the right hand.
    from.Remove(sprites);
    to.Add(sprites);
    Push(Phase::ANIME);
}

void GameControl::OnSute(GxPlayer& player, const CardList& cards) {
    TefudaView& hand = HandOf(player);
    const CardSprites sprites = hand.GetCards(cards);
    // OnBomber calls this for each number and seat, even where the seat loses no card of that
    // number. Such a call must not push a phase.
    if (sprites.empty()) return;

    hand.Remove(sprites);
    RemoveCards(sprites, true);
    animeTweens_.back()->OnFinish.Add(*this, [this] { ResetPositionAll(); });
    Push(Phase::ANIME);
}

void GameControl::OnBomber(const std::vector<GxCard::Number>& numbers, const std::vector<GxBombedHand>& dic) {
    table.popup->AddBomber(numbers, [this, dic](GxCard::Number number) {
        // The popup calls back later, so dic is captured by value. A seat that loses two 3s and an
        // 8 drops the 3s when the number is 3, and the 8 when it is 8.
        for (const auto& [player, lost] : dic) OnSute(*player, (CardSet(lost) & CardSet::Of(number)).ToList());
    });
    Push(Phase::ANIME);
}

void GameControl::Tenpen() {
    const auto rich = GetPlayerInfoView(game_.FindPlayerZenkai(GxRank::GORVEX));
    const auto poor = GetPlayerInfoView(game_.FindPlayerZenkai(GxRank::DAIHINMIN));
    // Both hands are emptied before either is filled; otherwise the second RemoveAll would also
    // pick up the cards just received.
    const CardSprites richCards = rich->tefuda->RemoveAll();
    const CardSprites poorCards = poor->tefuda->RemoveAll();
    rich->tefuda->Add(poorCards);
    poor->tefuda->Add(richCards);
    FlyTenpen(*rich);
    FlyTenpen(*poor);
}

void GameControl::FlyTenpen(const PlayerInfoView& receiver) {
    TefudaView& hand = *receiver.tefuda;
    if (hand.cards().empty()) return;

    // Laying the cards out in their new hand starts their moves. Each then waits in the old hand for its turn.
    Node& oldHand = *hand.cards().front()->node().parent();
    for (const auto& card : hand.cards()) card->ChangeParent(hand);
    ResetPosition(receiver);

    float delay = 0;
    for (const auto& card : hand.cards()) {
        card->ChangeParent(oldHand);
        card->node().SetLocalScale(1);
        animeTweens_.emplace_back(card->Tenpen(tenpenTime, delay, hand.node(), !receiver.isUser));
        // The cards leave one after another: the first has no delay, the third 0.12 seconds.
        delay += tenpenStagger;
    }
}

}  // namespace gorvex
