/*
 * Shows a card by swapping sprite names and moves it with tweens. Ordinary moves go through Move
 * and MoveAndRoll; Swap, Watashi and Tenpen start flights, during which swaping_ makes further
 * moves do nothing but hand back the running tween. When a flight finishes, its handler settles
 * which side is up and frees the card again.
 */
#include "match/cards/card_sprite.h"

#include <cmath>

#include "platform/core/device.h"
#include "platform/ui/build.h"

namespace gorvex {
namespace {

constexpr char cardAtlas[] = "cards";
constexpr float dimTime = 0.3f;

struct CardBack {
    std::string name = CardSprite::spNameReverseDuo;
};
PerRun<CardBack> cardBack;

float Wrapped(float degrees) {
    // The result lies between -180 and 180: 350 becomes -10.
    return std::remainder(degrees, 360.f);
}

}  // namespace

void CardSprite::Template(Node& root) {
    const auto shadow = ui::Sprite(root, {.name = "Shadow", .atlas = cardAtlas, .sprite = "card_shadow", .depth = -1});
    const auto halo =
        ui::Sprite(root, {.name = "Glow", .atlas = cardAtlas, .sprite = "card_glow", .depth = -1, .active = false});

    auto& face = root.Add<Sprite>();
    face.SetAtlas(shadow->atlas());
    face.SetSpriteName(spNameReversePrime);
    face.FitNaturalSize();
    root.Add<Collider>().SetEnabled(false);

    auto& card = root.Add<CardSprite>();
    card.sprite = face;
    card.glow = halo->node();
}

const std::string& CardSprite::spNameReverse() {
    return cardBack->name;
}

void CardSprite::SetSpNameReverse(std::string name) {
    // Cards that already show a back keep the old one until their next SetReverse, which is where
    // the name is read.
    cardBack->name = std::move(name);
}

std::string CardSprite::FaceName(GxCard card) {
    if (card.isJK()) return "JK";
    return ToString(card.suit()).front() + std::string(ToString(card.number()).substr(1));
}

void CardSprite::Wake() {
    tween_ = node().GetOrAdd<MyTween>();
    tween_->SetEnabled(false);
}

void CardSprite::SetCard(GxCard card) {
    card_ = card;
    // The reverse_ flag is left alone, so a caller that wants the back must call SetReverse
    // afterwards, as FlyHomeAs does.
    spName_ = FaceName(card);
    sprite->SetSpriteName(spName_);
}

void CardSprite::SetReverse(bool reverse) {
    reverse_ = reverse;
    sprite->SetSpriteName(reverse ? spNameReverse() : spName_);
    changedReverse_ = true;
}

void CardSprite::SetDark(bool dark) {
    if (std::exchange(dark_, dark) != dark) ColorTween::Begin(this, dimTime, dark ? DARK_COLOR : Color{});
}

MyTween& CardSprite::Move(Vec2 position, float duration, float delay) {
    return swaping_ ? *tween_ : MyTween::Add(this, duration, delay).Move(position);
}

MyTween& CardSprite::MoveAndRoll(Vec2 position, float angle, float duration, float delay) {
    // Without this check the rotation and the finish handler below would be added to the flight's
    // tween.
    if (swaping_) return *tween_;
    const float now = node().localAngles().z;
    // Takes the short way round: from 350 to 10 the difference of -340 wraps to 20, so the tween
    // turns to 370, and the finish handler brings the angle back to 10.
    MyTween& tween = Move(position, duration, delay).Rotate(now + Wrapped(angle - now));
    tween.OnFinish.Add([this] { node().SetLocalAngle(Wrapped(node().localAngles().z)); });
    return tween;
}

void CardSprite::Swap(CardSprite& fromSp, float duration, TweenList& tweens) {
    // Both looks are taken before either card changes, since FlyHomeAs overwrites the card, side
    // and pose.
    const Look own = look();
    const Look other = fromSp.look();
    tweens.emplace_back(fromSp.FlyHomeAs(own, duration));
    tweens.emplace_back(FlyHomeAs(other, duration));
}

MyTween& CardSprite::FlyHomeAs(const Look& other, float duration) {
    const Vec2 home = node().localPosition();
    const float homeAngle = node().localAngles().z;
    const bool homeReverse = reverse_;

    node().SetPosition(other.pose.origin);
    node().SetAngles(other.pose.angles());
    // Converts a world scale to a local one: 0.5 under a parent of scale 2 gives 0.25.
    node().SetLocalScale(other.pose.scale().x / node().parent()->pose().scale().x);
    SetCard(other.card);
    // The back shows in flight only if both places hide their cards.
    SetReverse(other.reverse && homeReverse);

    MyTween& tween = MoveAndRoll(home, homeAngle, duration).Scale(1);
    // Must follow MoveAndRoll, which would be ignored once swaping_ is set.
    BeginFlight(homeReverse);
    return tween;
}

MyTween& CardSprite::Watashi(const CardSprite& toSp, float duration) {
    const Node& target = toSp.node();
    // Comes first because the target's position and angle are relative to its parent.
    ChangeParent(target.parent());
    MyTween& tween = MoveAndRoll(target.localPosition(), target.localAngles().z, duration).Scale(target.localScale());
    BeginFlight(toSp.reverse());
    return tween;
}

void CardSprite::BeginFlight(bool reverseAtEnd) {
    changedReverse_ = false;
    swaping_ = true;
    tween_->OnFinish.Add([this, reverseAtEnd] {
        // A SetReverse made during the flight wins over the planned side.
        if (!changedReverse_) SetReverse(reverseAtEnd);
        swaping_ = false;
    });
}

MyTween& CardSprite::Tenpen(float duration, float delay, Node& parentTo, bool reverseTo) {
    // Set at once, so that other moves are ignored during the delay too, while the card still
    // hangs under its old parent.
    swaping_ = true;
    tween_->SetDuration(duration);
    tween_->SetDelay(delay);
    tween_->OnStart.Add(parentTo, [this, &parentTo] {
        ChangeParent(parentTo);
        tween_->Scale(1);
    });
    tween_->OnFinish.Add([this, reverseTo] {
        SetReverse(reverseTo);
        swaping_ = false;
    });
    return *tween_;
}

}  // namespace gorvex
