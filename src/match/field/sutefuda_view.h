// The centre of the table. It keeps the store of card objects, deals them, lays each play on the pile and sweeps cards
// away, which is the only way back into the store. A finger may push a play aside to look beneath it.
#pragma once

#include <optional>

#include "engine/gx_player.h"
#include "match/cards/card_sprite.h"
#include "platform/audio/audio.h"
#include "platform/scene/collider.h"

namespace gorvex {

class PlayerInfoView;
class PopupView;

class SutefudaView : public Component {
public:
    // The panels are in the order of the seats. With onLoad the hands stand at once.
    Routine Deal(bool onLoad, std::vector<GxPlayer*> players, std::vector<Ref<PlayerInfoView>> playerInfos,
                 CardList blindCards);
    Routine RemoveBlindCards(CardList blindCards, int depth);
    bool dealing() const { return dealing_; }

    // Lays the cards down as one play, and returns the tween to wait for.
    MyTween& Add(const std::optional<GxMeld>& meld, CardSprites cardSprites, bool onLoad = false);
    void OnLoad(const MeldList& melds);
    bool Exists(const GxMeld& meld) const;
    // Oldest first.
    const CardSprites& sutefudas() const { return sutefudas_; }

    // Takes the objects from the store, and counts depth up by one for each.
    CardSprites CreateCardSprites(const CardList& cards, bool reverse, int& depth);
    MyTween& Remove(CardSprite& sp, float delay, bool se);
    void Remove(const CardSprites& sps, TweenList& tweens, bool se);
    void RemoveAll(TweenList& tweens, bool se);

    CardSprites cardCache;  // a hidden one is free
    AudioClipPtr seDeal;
    AudioClipPtr seMeld;
    AudioClipPtr seRemove;
    float offsetDistance = 50;  // from the centre towards the seat that played
    float randomRange = 100;
    float cardPitchX = 40;
    float cardAngleRange = 10;
    Ref<Node> spotlight;
    Ref<PopupView> popupView;
    Ref<Node> removePosOutside;
    bool hiSpeed = false;

private:
    static constexpr float layTime = 0.6f;

    void Wake() override;
    float Timed(float seconds) const { return hiSpeed ? seconds / 2 : seconds; }

    Ref<MyTween> DealHand(const CardSprites& sprites, PlayerInfoView& panel, bool onLoad);
    MyTween& FlyToSlot(CardSprite& card, Vec3 deck, float delay, bool turnUp);
    MyTween& MoveIntoRow(CardSprite& card, size_t index, size_t count, float duration);
    Node& TakeGroup();
    Vec2 LandingPoint(Vec2 from, bool onLoad) const;
    void OnFingerDown(const FingerEvent& finger);

    CardSprites sutefudas_;
    std::vector<Ref<Node>> sutefudaGroups_;  // a hidden one is free
    Vec2 removePos_{0, 0};
    Ref<Node> dragGroup_;
    bool dealing_ = false;
};

}  // namespace gorvex
