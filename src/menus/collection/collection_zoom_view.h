// Lifts a copy of a picture out of its frame until it fills the screen; a tap sends it back.
#pragma once

#include "kit/my_tween.h"
#include "platform/ui/sprite.h"

namespace gorvex {

// On the copy's sprite.
class ZoomItem : public Component {
public:
    void CopyItem(const Sprite& sprite);
    void SetZoom();
    MyTween& ZoomIn();
    MyTween& ZoomOut();

    Sprite& item() const { return *item_; }

    std::string seZoomIn = "se_zoom_in";
    std::string seZoomOut = "se_zoom_out";

private:
    void Wake() override { item_ = Get<Sprite>(); }
    MyTween& Fly(float time, Vec3 position, Vec3 scale, float angle);

    Ref<Sprite> item_;
    Vec3 posDefault_{0, 0, 0};
    Vec3 scaleDefault_{1, 1, 1};
    Vec3 posZoom_{0, 0, 0};
    Vec3 scaleZoom_{1, 1, 1};
    bool isRotate_ = false;  // a clearly wide picture is shown on its side
};

class CollectionZoomView : public Component {
public:
    void Open(const Ref<Sprite>& sprite);
    void OnTap();
    void Close();
    bool isOpen() const { return activeSelf(); }

    Ref<Node> bg;
    Ref<ZoomItem> zoomItem;

private:
    Routine ZoomIn();

    Ref<Sprite> itemOrg_;
    Ref<MyTween> tween_;
};

}  // namespace gorvex
