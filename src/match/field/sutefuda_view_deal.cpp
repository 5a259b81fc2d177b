// The deal, and the cards that are kept out of it.
#include <ranges>

#include "kit/sound_manager.h"
#include "match/field/sutefuda_view.h"
#include "match/popups/popup_view.h"
#include "match/seats/player_info_view.h"

namespace gorvex {
namespace {

constexpr float dealTime = 1;
// The wait grows with a card's place in the hand: the 13th card starts after 12 * 0.06 = 0.72 s.
// Timed halves the flight time at high speed but not these waits.
constexpr float cardStagger = 0.06f;
constexpr double seatStagger = 0.015;
constexpr double blindPopupTime = 1;
constexpr double blindPause = 0.3;

}  // namespace

// The lists are taken by value because the coroutine still reads them after its waits.
Routine SutefudaView::Deal(bool onLoad, std::vector<GxPlayer*> players, std::vector<Ref<PlayerInfoView>> playerInfos,
                           CardList blindCards) {
    dealing_ = true;
    int depth = 0;
    std::vector<CardSprites> hands;
    // One depth counter runs through every hand and on into the blind cards, so no two cards get
    // the same number.
    for (const GxPlayer* player : players) hands.push_back(CreateCardSprites(player->hand(), true, depth));

    if (!onLoad) {
        if (!blindCards.empty()) co_await RemoveBlindCards(blindCards, depth);
        SoundManager::PlaySe(seDeal);
    }

    TweenList lastCards;
    for (size_t seat = 0; seat < hands.size(); ++seat) {
        // An empty hand has no last card to wait for.
        if (hands[seat].empty()) continue;
        lastCards.push_back(DealHand(hands[seat], *playerInfos.at(seat), onLoad));
        if (!onLoad) co_await Seconds(seatStagger);
    }
    // An earlier seat with a card more lands later than the last seat.
    for (const auto& tween : lastCards) {
        // With onLoad DealHand starts no flight and returns null, so there is nothing to wait for.
        if (tween) co_await tween->Finished();
    }
    dealing_ = false;
}

Ref<MyTween> SutefudaView::DealHand(const CardSprites& sprites, PlayerInfoView& panel, bool onLoad) {
    TefudaView& hand = *panel.tefuda;
    for (const auto& sprite : sprites) sprite->ChangeParent(hand);
    hand.Add(sprites);
    if (hand.shuffle) hand.Shuffle();
    // This has to come before the flights, because FlyToSlot takes the place where a card stands
    // as its target.
    hand.ResetPosition(true);

    Ref<MyTween> last;
    float delay = 0;
    // The hand's own list is used, not sprites, so the cards fly in the order left by the shuffle.
    for (const auto& card : hand.cards()) {
        if (onLoad) {
            card->SetReverse(!panel.isUser);
        } else {
            last = FlyToSlot(*card, node().position(), delay, panel.isUser);
            delay += cardStagger;
        }
    }
    return last;
}

MyTween& SutefudaView::FlyToSlot(CardSprite& card, Vec3 deck, float delay, bool turnUp) {
    Node& object = card.node();
    const Vec2 slot = object.localPosition();
    const float angle = object.localAngles().z;
    object.SetPosition(deck);
    object.SetLocalAngle(0);
    // Gives the card the size of the deck whatever its new parent's scale: a deck at 0.5 under a
    // parent at 2 needs 0.25. The tween then brings it to 1.
    object.SetLocalScale(node().pose().scale().x / object.parent()->pose().scale().x);

    MyTween& tween = card.MoveAndRoll(slot, angle, Timed(dealTime), delay).Scale(1);
    if (turnUp) tween.OnStart.Add([&card] { card.SetReverse(false); });
    return tween;
}

Routine SutefudaView::RemoveBlindCards(CardList blindCards, int depth) {
    popupView->AddBlindCard();
    co_await Seconds(blindPopupTime);

    const CardSprites sprites = CreateCardSprites(blindCards, true, depth);
    Ref<MyTween> last;
    // A single card needs no row and goes straight to its removal.
    if (sprites.size() > 1) {
        for (size_t i = 0; i < sprites.size(); ++i) last = MoveIntoRow(*sprites[i], i, sprites.size(), Timed(layTime));
        co_await last->Finished();
    }

    // The cards leave without their own sound, and one sound is played below for all of them.
    // Without sprites last stays null, hence the check before the wait.
    for (const auto& sprite : sprites | std::views::reverse) last = Remove(*sprite, 0, false);
    co_await NextFrame();
    SoundManager::PlaySe(seRemove);
    if (last) co_await last->Finished();
    co_await Seconds(blindPause);
}

}  // namespace gorvex
