/*
 * Shows the badges of the effects in force and packs them into a strip without gaps. Active
 * prepares a badge's sprite, switches it and then lays out the strip, since a slot's room depends
 * on what is visible. Colour changes of the background run as a tween apart from the badges, so
 * clearing the badges does not bring the normal colour back.
 */
#include "match/field/field_status_view.h"

#include <stdexcept>

#include "engine/gx_game.h"
#include "kit/utility.h"
#include "platform/ui/clip_player.h"

namespace gorvex {
namespace {

constexpr float tintTime = 0.5f;

}  // namespace

Vec2 FieldStatusOffset::GetOffset() const {
    switch (type) {
        case Type::Normal: return offsetNormal;
        case Type::Reverse: return offsetReverse;
        case Type::Shibari:
            // Shown suit marks make the slot deeper, 56 instead of 42 in a vertical strip; the
            // width stays 84.
            return std::ranges::any_of(suitList, [](const auto& suit) { return suit->activeSelf(); }) ? offsetShibari
                                                                                                      : offsetNormal;
    }
    throw std::invalid_argument(fmt::format("type={}", static_cast<int>(type)));
}

void FieldStatusView::Wake() {
    // The normal colour and the grid's height are taken from the scene before anything alters
    // them; later calls return to these values.
    colorBgNormal_ = bg->color;
    suitsGridY_ = suitsGrid->node().localPosition().y;
    Clear();
}

void FieldStatusView::Active(GxFieldStatus status, const GxGame& game, bool active, bool skip) {
    const Ref<Sprite> badge = PrepareBadge(status, game, active);
    if (!badge) return;
    badge->SetActive(active);
    if (active) {
        const auto appearance = badge->Get<ClipPlayer>();
        appearance->Play(appearClip);
        // Skipping takes the clip to its end, for badges that are restored and not newly earned.
        if (skip) appearance->Skip();
    }
    CloseUp();
}

// Returns the badge for a status, or null if it has none. JBACK and JRETURN share one badge, as do
// the two locks, and differ in the sprite.
Ref<Sprite> FieldStatusView::PrepareBadge(GxFieldStatus status, const GxGame& game, bool active) {
    using enum GxFieldStatus;
    switch (status) {
        case KAKUMEI: ChangeBgColor(active); return kakumei;
        case JBACK: jback->SetSpriteName(spNameJback); return jback;
        case JRETURN: jback->SetSpriteName(spNameJbackSuper); return jback;
        case SHIBARI_SUIT:
            if (!active) return shibari;
            ShowLockedSuits(game);
            // Each lock checks for the other, so both together give the gekishiba sprite whichever
            // is activated last.
            shibari->SetSpriteName(game.fieldStatus.contains(SHIBARI_NUMBER) ? spNameShibariGeki : spNameShibariSuit);
            return shibari;
        case SHIBARI_NUMBER:
            if (!active) return shibari;
            shibari->SetSpriteName(game.fieldStatus.contains(SHIBARI_SUIT) ? spNameShibariGeki : spNameShibariNumber);
            return shibari;
        case REVERSE: return reverse;
        case GxFieldStatus::_666: return this->_666;
        default: return nullptr;
    }
}

void FieldStatusView::ShowLockedSuits(const GxGame& game) {
    using enum GxCard::Suit;
    suitS->SetActive(game.shibariSuit.contains(SPADE));
    suitC->SetActive(game.shibariSuit.contains(CLUB));
    suitH->SetActive(game.shibariSuit.contains(HEART));
    suitD->SetActive(game.shibariSuit.contains(DIAMOND));

    suitsGrid->Reposition();
    // Shifts the row left by half its length to centre it. Three suits have two gaps, so with a
    // cell width of 30 the row starts at -30.
    const float gaps = static_cast<float>(game.shibariSuit.size()) - 1;
    suitsGrid->node().SetLocalPosition(Vec2{suitsGrid->cellWidth * gaps * -0.5f, suitsGridY_});
}

// Places each visible slot where the one before it ends. In a horizontal strip a Normal and then a
// Reverse slot stand at 0 and 84 and end at 188, so centredRow moves to -94.
void FieldStatusView::CloseUp() {
    const Vec2 axis = isHorizontal ? Vec2{1, 0} : Vec2{0, 1};
    Vec2 next{0, 0};
    for (const auto& slot : fieldStatusOffsets) {
        if (!slot->IsActive()) continue;
        slot->node().SetLocalPosition(next);
        next += slot->GetOffset() * axis;
    }
    if (centredRow) centredRow->SetLocalPosition(next * -0.5f);
}

void FieldStatusView::HideLock() {
    shibari->SetActive(false);
    for (const auto& suit : {suitS, suitC, suitH, suitD}) suit->SetActive(false);
}

void FieldStatusView::Clear() {
    for (const auto& badge : {jback, kakumei, reverse, _666}) badge->SetActive(false);
    HideLock();
}

// The jack badge stays while the game still reports an 11-back, and the lock goes. The revolution,
// reverse and 666 badges are not touched.
void FieldStatusView::ClearOnTurn(const GxGame& game) {
    jback->SetActive(game.is11Back());
    HideLock();
}

void FieldStatusView::OnLoad(const GxGame& game) {
    for (const GxFieldStatus status : game.fieldStatus) Active(status, game, true, true);
    // The colour follows isKakumei itself, so it is also set when the status list has no KAKUMEI
    // entry.
    if (game.isKakumei()) ChangeBgColor(true);
}

void FieldStatusView::ChangeBgColor(bool isKakumei) {
    ColorTween::Begin(bg, tintTime, isKakumei ? colorBgKakumei : colorBgNormal_);
}

void FieldStatusView::SetCollision(bool collision) {
    Utility::SetCollision(this, collision);
}

}  // namespace gorvex
