// The store, the pile and the sweep.
#include "match/field/sutefuda_view.h"

#include <cmath>
#include <stdexcept>

#include "kit/sound_manager.h"
#include "kit/utility.h"

namespace gorvex {
namespace {

constexpr float layOnLoadTime = 0.1f;
constexpr float sweepTime = 0.2f;
constexpr float sweepStagger = 0.05f;
constexpr float singleLean = 5;

}  // namespace

void SutefudaView::Wake() {
    // Stored in this node's coordinates. RemoveAll makes the cards children of this node before
    // they move there.
    removePos_ = node().ToLocal(removePosOutside->position());

    Input& input = Input::current();
    input.onFingerDown.Add(*this, [this](const FingerEvent& finger) { OnFingerDown(finger); });
    input.onFingerUp.Add(*this, [this](const FingerEvent&) { dragGroup_ = nullptr; });
    input.onFingerMove.Add(*this, [this](const FingerEvent& finger) {
        if (dragGroup_) dragGroup_->SetPosition({World::current().ScreenToWorld(finger.position), 0});
    });
}

// Only a card of the pile starts a drag, and it takes its whole group along, so a play moves as
// one.
void SutefudaView::OnFingerDown(const FingerEvent& finger) {
    const Ref<Node> touched = Utility::pickObject(finger.position);
    if (touched && std::ranges::count(sutefudas_, touched->Get<CardSprite>()) > 0) dragGroup_ = touched->parent();
}

// Takes hidden cards from cardCache and activates them, which also marks them as taken for the
// next search. A reused card still has the pose of its last use, so position, angle and scale are
// reset. The depth counter is the caller's and runs on across calls.
CardSprites SutefudaView::CreateCardSprites(const CardList& cards, bool reverse, int& depth) {
    CardSprites sprites;
    for (const GxCard card : cards) {
        const auto free = std::ranges::find_if(cardCache, [](const auto& sprite) { return !sprite->activeSelf(); });
        if (free == cardCache.end()) throw std::logic_error("no card object is free");
        CardSprite& sprite = **free;
        sprite.SetActive(true);
        sprite.node().SetLocalPosition(Vec2{0, 0});
        sprite.node().SetLocalAngle(0);
        sprite.node().SetLocalScale(1);
        sprite.SetTouchable(false);
        sprite.SetCard(card);
        sprite.SetReverse(reverse);
        sprite.SetDark(false);
        sprite.SetDepth(depth++);
        sprites.emplace_back(sprite);
    }
    return sprites;
}

// Reuses a group that RemoveAll has hidden and adds a new one only if all are in use.
Node& SutefudaView::TakeGroup() {
    for (const auto& group : sutefudaGroups_) {
        if (group->activeSelf()) continue;
        group->SetActive(true);
        return *group;
    }
    return *sutefudaGroups_.emplace_back(node().AddChild("Play"));
}

// Puts a play a little off the centre, on the side it came from. From (300, 400) the direction is
// (0.6, 0.8); with offsetDistance 50 that gives (30, 40) plus the random part. A play being
// loaded, or one from the exact centre, gets a random direction, which also avoids dividing by
// zero.
Vec2 SutefudaView::LandingPoint(Vec2 from, bool onLoad) const {
    const float distance = std::hypot(from.x, from.y);
    const Vec2 direction = onLoad || distance == 0 ? Chance::InsideUnitCircle() : from / distance;
    return direction * offsetDistance + Chance::InsideUnitCircle() * randomRange;
}

MyTween& SutefudaView::MoveIntoRow(CardSprite& card, size_t index, size_t count, float duration) {
    // One card has no gaps to divide by, so it lies in the middle with a slight random lean.
    if (count == 1) return card.MoveAndRoll({0, 0}, Chance::Range(-singleLean, singleLean), duration);
    const auto gaps = static_cast<float>(count - 1);
    // Runs from -0.5 for the first card to 0.5 for the last. With four cards the first lies 1.5
    // pitches to the left, turned by half of cardAngleRange, and the last mirrors it.
    const float fromMiddle = static_cast<float>(index) / gaps - 0.5f;
    return card.MoveAndRoll({cardPitchX * gaps * fromMiddle, 0}, -cardAngleRange * fromMiddle, duration);
}

// Lays a play on the pile and returns a tween to wait for: the last card's on loading, otherwise
// the spotlight's, which lasts as long. The list must not be empty. Leftover hands come without a
// meld and keep their order.
MyTween& SutefudaView::Add(const std::optional<GxMeld>& meld, CardSprites cardSprites, bool onLoad) {
    for (const auto& older : sutefudas_) older->SetDark(true);
    if (meld && meld->type == GxMeld::Type::SEQ) {
        // A joker is sorted by the card it stands for, so it lies inside the sequence.
        std::ranges::stable_sort(cardSprites, {}, [&](const auto& sp) { return meld->JkToCard(sp->card()).number(); });
    }

    // Read before the cards change parent and move, because the landing point and the spotlight
    // both start from here.
    const Vec3 from = cardSprites.at(cardSprites.size() / 2)->node().position();
    Node& group = TakeGroup();
    group.SetLocalPosition(LandingPoint(node().ToLocal(from), onLoad));

    const float duration = onLoad ? layOnLoadTime : Timed(layTime);
    Ref<MyTween> last;
    for (size_t i = 0; i < cardSprites.size(); ++i) {
        CardSprite& card = *cardSprites[i];
        card.ChangeParent(group);
        // The pile's size grows with each card, so a later card lies above all earlier ones.
        card.SetDepth(static_cast<int>(sutefudas_.size()));
        card.SetReverse(false);
        sutefudas_.emplace_back(card);
        last = MoveIntoRow(card, i, cardSprites.size(), duration).Scale(1);
        // A card can be touched, and so dragged, only after it has landed.
        last->OnFinish.Add([&card] { card.SetTouchable(true); });
    }
    if (onLoad) return *last;

    SoundManager::PlaySe(seMeld);
    spotlight->SetActive(true);
    spotlight->SetPosition(from);
    return MyTween::Move(spotlight, spotlight->parent()->ToLocal(group.position()), duration);
}

void SutefudaView::OnLoad(const MeldList& melds) {
    sutefudas_.clear();
    int depth = 0;
    for (const GxMeld& meld : melds) Add(meld, CreateCardSprites(meld.cards.ToList(), false, depth), true);
}

// True as soon as one card of the meld lies in the pile; the whole meld need not be there.
bool SutefudaView::Exists(const GxMeld& meld) const {
    return std::ranges::any_of(sutefudas_, [&](const auto& sprite) { return meld.cards.contains(sprite->card()); });
}

MyTween& SutefudaView::Remove(CardSprite& sp, float delay, bool se) {
    sp.SetTouchable(false);
    MyTween& tween = MyTween::Add(sp, Timed(sweepTime), delay).Move(removePos_, MyTween::EaseBackIn);
    if (se) tween.OnStart.Add(*this, [this] { SoundManager::PlaySe(seRemove); });
    // The card returns to the store only when it has left: hidden, it counts as free for
    // CreateCardSprites.
    tween.OnFinish.Add(*this, [this, &sp] {
        sp.ChangeParent(this);
        sp.SetActive(false);
    });
    return tween;
}

void SutefudaView::Remove(const CardSprites& sps, TweenList& tweens, bool se) {
    // The delay grows with the index, so the first card leaves first: three cards wait 0, 0.05 and
    // 0.1 seconds. An empty list adds no tweens.
    for (size_t i = sps.size(); i-- > 0;)
        tweens.emplace_back(Remove(*sps[i], static_cast<float>(i) * sweepStagger, se));
}

void SutefudaView::RemoveAll(TweenList& tweens, bool se) {
    // Cards have to leave their groups before these are hidden, or they would vanish with them
    // instead of flying off.
    for (const auto& sprite : sutefudas_) sprite->ChangeParent(this);
    for (const auto& group : sutefudaGroups_) group->SetActive(false);
    dragGroup_ = nullptr;
    // The pile is emptied at once, while its cards are still moving, so the next play starts again
    // at depth 0.
    Remove(std::exchange(sutefudas_, {}), tweens, se);
    // A hidden tween stands still, and whoever waits for it would wait for ever.
    MyTween::Stop(spotlight);
    spotlight->SetActive(false);
}

}  // namespace gorvex
