#include "kit/parts/widget_mask_texture.h"

namespace gorvex {
namespace {

Rect RectInParent(const Widget& widget) {
    const Vec2 position(widget.node().localPosition());
    const Vec2 scale(widget.node().localScale());
    const Rect local = widget.localRect();
    return {position + local.min * scale, position + local.max * scale};
}

}  // namespace

void WidgetMaskTexture::Wake() {
    if (targetTexture) selfTexture_ = Get<MaskedPicture>();
    if (!selfTexture_) return SetEnabled(false);

    if (!selfTexture_->material) selfTexture_->material = MaskedPicture::Material{};
    MaskedPicture::Material& material = *selfTexture_->material;
    if (!material.maskTex) material.maskTex = selfTexture_->texture;
    selfTexture_->texture = nullptr;
    material.mainTex = targetTexture->texture;
}

void WidgetMaskTexture::SetTexture(TexturePtr texture) {
    if (selfTexture_) selfTexture_->material->mainTex = std::move(texture);
}

void WidgetMaskTexture::UpdateViewRect() {
    if (!selfTexture_ || !targetTexture) return;
    const Rect target = RectInParent(*targetTexture);
    const Rect own = RectInParent(*selfTexture_);
    if (target.size().x == 0 || target.size().y == 0) return;

    MaskedPicture::Material& material = *selfTexture_->material;
    material.offset = (own.min - target.min) / target.size();
    material.scale = own.size() / target.size();
    material.mainColor = selfTexture_->color;
}

}  // namespace gorvex
