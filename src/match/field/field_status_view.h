// The badges of the lasting effects on the table, and the colour that a revolution gives it.
#pragma once

#include <vector>

#include "engine/gx_enums.h"
#include "platform/ui/arrange.h"
#include "platform/ui/sprite.h"

namespace gorvex {

class GxGame;

// One slot of the strip, which takes room while its badge is shown.
class FieldStatusOffset : public Component {
public:
    enum class Type { Normal, Reverse, Shibari };

    static constexpr Vec2 offsetNormal{84, -42};
    static constexpr Vec2 offsetReverse{104, -56};
    static constexpr Vec2 offsetShibari{84, -56};

    Vec2 GetOffset() const;
    bool IsActive() const { return activeTarget->activeSelf(); }

    Ref<Node> activeTarget;
    Type type = Type::Normal;
    std::vector<Ref<Node>> suitList;
};

class FieldStatusView : public Component {
public:
    static constexpr char spNameShibariSuit[] = "shibari";
    static constexpr char spNameShibariNumber[] = "kazushiba";
    static constexpr char spNameShibariGeki[] = "gekishiba";
    static constexpr char spNameJback[] = "jback";
    static constexpr char spNameJbackSuper[] = "jreturn";
    static constexpr char appearClip[] = "Appear";

    // A status without a badge is ignored.
    void Active(GxFieldStatus status, const GxGame& game, bool active, bool skip = false);
    // These two leave the remaining badges where they are.
    void Clear();
    void ClearOnTurn(const GxGame& game);
    void OnLoad(const GxGame& game);
    void ChangeBgColor(bool isKakumei);
    void SetCollision(bool collision);

    Ref<Sprite> jback;
    Ref<Sprite> kakumei;
    Ref<Sprite> shibari;
    Ref<Sprite> reverse;
    Ref<Sprite> _666;
    Ref<Node> suitS;
    Ref<Node> suitC;
    Ref<Node> suitH;
    Ref<Node> suitD;
    Ref<Grid> suitsGrid;
    Ref<Widget> bg;
    Color colorBgKakumei{1, 0, 0, 1};
    std::vector<Ref<FieldStatusOffset>> fieldStatusOffsets;
    bool isHorizontal = false;
    Ref<Node> centredRow;  // when set, the parent of the slots, which is moved to keep them around its own parent

private:
    void Wake() override;
    Ref<Sprite> PrepareBadge(GxFieldStatus status, const GxGame& game, bool active);
    void ShowLockedSuits(const GxGame& game);
    void HideLock();
    void CloseUp();

    Color colorBgNormal_;
    float suitsGridY_ = 0;
};

}  // namespace gorvex
