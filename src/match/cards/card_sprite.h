// One card on the table: its face or its back, perhaps dimmed, and the flights that it can take.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/gx_card.h"
#include "kit/my_tween.h"
#include "platform/scene/collider.h"
#include "platform/ui/sprite.h"

namespace gorvex {

// Animations that somebody waits for. One that has finished or is gone counts as done.
using TweenList = std::vector<Ref<MyTween>>;

class CardSprite : public Component {
public:
    static constexpr char spNameReverseDuo[] = "card_reverse";
    static constexpr char spNameReversePrime[] = "card00";
    static constexpr Color DARK_COLOR = Color::Grey(0.7f);

    static void Template(Node& root);

    // The back that all cards show.
    static const std::string& spNameReverse();
    static void SetSpNameReverse(std::string name);
    static std::string FaceName(GxCard card);

    // Raises while it has none.
    GxCard card() const { return card_.value(); }
    // Shows the face at once.
    void SetCard(GxCard card);
    bool reverse() const { return reverse_; }
    void SetReverse(bool reverse);
    bool dark() const { return dark_; }
    void SetDark(bool dark);
    int depth() const { return sprite->depth / layersPerCard; }
    void SetDepth(int depth) { sprite->depth = depth * layersPerCard; }
    // While it flies to another hand, ordinary moves are ignored.
    bool swaping() const { return swaping_; }
    bool isMoving() const { return tween_->enabled(); }

    void SetTouchable(bool touchable) { node().collider()->SetEnabled(touchable); }
    void ChangeParent(AnyNode parent) { node().SetParent(*parent); }

    MyTween& Move(Vec2 position, float duration, float delay = 0);
    MyTween& MoveAndRoll(Vec2 position, float angle, float duration, float delay = 0);
    // Both objects stay in their hands: each takes the other's card and flies home from the other's place.
    void Swap(CardSprite& fromSp, float duration, TweenList& tweens);
    MyTween& Watashi(const CardSprite& toSp, float duration);
    // Turns the move that has just been started under parentTo into a delayed flight there.
    MyTween& Tenpen(float duration, float delay, Node& parentTo, bool reverseTo);

    Ref<Sprite> sprite;
    Ref<Node> glow;  // around a chosen card

private:
    static constexpr int layersPerCard = 2;  // its shadow lies between it and the card below

    struct Look {
        GxCard card;
        bool reverse;
        Affine pose;
    };

    void Wake() override;
    Look look() const { return {card(), reverse_, node().pose()}; }
    MyTween& FlyHomeAs(const Look& other, float duration);
    void BeginFlight(bool reverseAtEnd);

    Ref<MyTween> tween_;
    std::optional<GxCard> card_;
    std::string spName_;
    bool reverse_ = false;
    bool dark_ = false;
    bool changedReverse_ = false;
    bool swaping_ = false;
};

using CardSprites = std::vector<Ref<CardSprite>>;

}  // namespace gorvex
