// One large picture in its frame, which can fly out of another frame and onto one.
#pragma once

#include <string>

#include "kit/my_tween.h"
#include "platform/ui/sprite.h"

namespace gorvex {

// A gilt frame of any size. The size is that of the moulding; the carved leaves reach beyond it.
class PictureFrame : public Widget {
public:
    void SetSize(Vec2 size) override;

    Ref<Sprite> carving;
    Ref<Sprite> shadow;
    Ref<Node> crest;
};

class CollectionDetailItemView : public Component {
public:
    static constexpr Vec2 gakuSizeOffset{38, 38};

    void SetItemSprite(AtlasPtr atlas, std::string spriteName);
    // To the resting place: out of that frame, or without one from where the picture is.
    MyTween& ZoomFrom(const Ref<Widget>& frame, float time);
    MyTween& ZoomTo(const Ref<Widget>& frame, float time);

    Ref<Node> itemRoot;
    Ref<Sprite> item;
    Ref<Widget> gaku;
    Vec2 sizeLimit{380, 360};

private:
    void Wake() override;

    Vec3 posDefault_{0, 0, 0};
    Vec3 scaleDefault_{1, 1, 1};
};

}  // namespace gorvex
