/*
 * Flies a copy of a picture from its frame to the middle of the screen and back. CopyItem has to
 * run before SetZoom, which works out the target from the copied size and scale. The original is
 * hidden for the flight back and shows again once the copy has landed.
 */
#include "menus/collection/collection_zoom_view.h"

#include "kit/sound_manager.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr float zoomInTime = 0.8f;
constexpr float zoomOutTime = 0.5f;
constexpr float turnedFromAspect = 1.1f;
constexpr float turnedAngle = -90;

}  // namespace

void ZoomItem::CopyItem(const Sprite& sprite) {
    item_->SetAtlas(sprite.atlas());
    item_->SetSpriteName(sprite.spriteName());
    item_->SetSize(sprite.size());
    node().SetPosition(sprite.node().position());
    // Dividing by the parent's scale gives the local scale at which the copy looks as large as the
    // original.
    node().SetLocalScale(sprite.node().pose().scale() / node().parent()->pose().scale());
    node().SetLocalAngles(sprite.node().localAngles());
    posDefault_ = node().localPosition();
    scaleDefault_ = node().localScale();
}

void ZoomItem::SetZoom() {
    Vec2 size = item_->size();
    isRotate_ = size.x > turnedFromAspect * size.y;
    if (isRotate_) std::swap(size.x, size.y);
    posZoom_ = node().parent()->ToLocal({0, 0, 0});
    const Vec2 screen = World::current().viewSize() / node().pose().scale().y;
    // A 400x300 picture is turned, as 400 > 330, and counts as 300x400. At a world scale of 0.5 a
    // 720x1280 view measures 1440x2560 in its units, and the smaller ratio, 4.8, keeps the whole
    // picture on screen.
    scaleZoom_ = scaleDefault_ * std::min(screen.x / size.x, screen.y / size.y);
}

MyTween& ZoomItem::ZoomIn() {
    SoundManager::PlaySe(seZoomIn);
    return Fly(zoomInTime, posZoom_, scaleZoom_, turnedAngle);
}

MyTween& ZoomItem::ZoomOut() {
    SoundManager::PlaySe(seZoomOut);
    return Fly(zoomOutTime, posDefault_, scaleDefault_, 0);
}

MyTween& ZoomItem::Fly(float time, Vec3 position, Vec3 scale, float angle) {
    MyTween& tween = MyTween::Add(node(), time).Move(position).Scale(scale);
    if (!isRotate_) return tween;
    // The easing stops a hair short, which shows as steps along the picture's edges.
    tween.OnFinish.Add(*this, [this, angle] { node().SetLocalAngle(angle); });
    return tween.Rotate(angle);
}

void CollectionZoomView::Open(const Ref<Sprite>& sprite) {
    itemOrg_ = sprite;
    SetActive(true);
    StartRoutine(ZoomIn());
}

Routine CollectionZoomView::ZoomIn() {
    zoomItem->CopyItem(*itemOrg_);
    zoomItem->SetZoom();
    tween_ = zoomItem->ZoomIn();
    co_await NextFrame();
    bg->SetActive(true);
}

void CollectionZoomView::OnTap() {
    // A tap during either flight is ignored, so a running tween is not cut short.
    if (!tween_ || !tween_->enabled()) Close();
}

void CollectionZoomView::Close() {
    itemOrg_->SetActive(false);
    bg->SetActive(false);
    tween_ = zoomItem->ZoomOut();
    tween_->OnFinish.Add(*this, [this] {
        zoomItem->item().SetAtlas(nullptr);
        // Clears the reference and shows the original in one step.
        std::exchange(itemOrg_, nullptr)->SetActive(true);
        SetActive(false);
    });
}

}  // namespace gorvex
