// Keeps a widget drawn with a material of its own: here, the part of another picture that lies under it, masked.
#pragma once

#include "platform/ui/mesh.h"

namespace gorvex {

class WidgetCustomShader : public Component {
public:
    // The picture is drawn anew from the widgets every frame, so a changed material needs no further notice.
    virtual void UpdateView() {}

private:
    void LateUpdate() override { UpdateView(); }
    Wakeup NextWork() override { return Wakeup::Never(); }
};

// On a node with a MaskedPicture, whose own texture becomes the mask.
class WidgetMaskTexture : public WidgetCustomShader {
public:
    void SetTexture(TexturePtr texture);
    void UpdateViewRect();
    void UpdateView() override { UpdateViewRect(); }

    Ref<Picture> targetTexture;  // a sibling

private:
    void Wake() override;

    Ref<MaskedPicture> selfTexture_;
};

}  // namespace gorvex
