// The lesson's pointer, a child of what it points at. Over a card or the pass button it gives way to the finger, and
// comes back when the player hesitates.
#pragma once

#include "platform/ui/sprite.h"

namespace gorvex {

class TutorialArrow : public Component {
public:
    enum class Type { Card, ButtonPass, ButtonRule };

    static constexpr char clipDrag[] = "ArrowTutorialDrag";
    static constexpr char clipTap[] = "ArrowTutorialTap";

    static void Template(Node& root);

    void Init(Type type);

    Vec3 offsetCard{0, 0, 0};
    Vec3 offsetPass{0, 0, 0};
    Vec3 offsetRule{0, 0, 0};
    Ref<Node> rootArrow;
    Ref<Sprite> spriteArrow;

private:
    void Update() override;
    Wakeup NextWork() override;

    Type type_ = Type::Card;
    float timeNoInput_ = 0;
    bool initialized_ = false;
    bool isAnimated_ = false;
};

}  // namespace gorvex
