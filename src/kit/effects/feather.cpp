/*
 * Plays one feather from fade-in to removal. Template builds the model, its clip and two puffs to
 * choose from; Wake finds the model, and Start runs Live, which awaits the steps one after another
 * and then destroys the node. The root turns while the clip moves the model below it, so the two
 * motions add up. FeatherManager makes the feathers and sets their places.
 */
#include "kit/effects/feather.h"

#include <algorithm>

#include <fmt/format.h>

#include "kit/create_template.h"
#include "platform/core/chance.h"
#include "platform/ui/build.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/particles.h"

namespace gorvex {
namespace {

constexpr char modelName[] = "feather_anim_model";
constexpr char dropClip[] = "feather_drop_anim";
// Both the clip's last key and the turning loop in Drop use this, so that fall and turn end
// together.
constexpr float dropTime = 0.69f;
constexpr int columns = 5;

Layout DriftingPuff(float direction, float spin) {
    // Captured by value, because the layout runs in Puff, long after this call has returned.
    return [=](Node& root) {
        root.Add<ParticleSystem>(ParticleSpec{.sprites = {"feather"},
                                              .blend = Blend::Alpha,
                                              .life = 2.5f,
                                              .speed = 70,
                                              .direction = direction,
                                              .spin = spin,
                                              .gravity = {0, -40},
                                              .fadeIn = 0});
    };
}

}  // namespace

Routine FadeFeather(Ref<Node> model, float from, float to, float speed) {
    const auto widget = model->Get<Widget>();
    const float direction = to > from ? 1 : -1;
    // The exact comparison works because clamp yields exactly 0 or 1 at the ends, so the target
    // has to be one of these and the speed above 0. From 0 to 1 takes about 3.3 s at speed 0.3.
    for (float alpha = from; alpha != to;) {
        alpha = std::clamp(alpha + direction * Time::deltaTime() * speed, 0.f, 1.f);
        widget->SetAlpha(alpha);
        co_await NextFrame();
    }
}

void PlaceFeather(Node& feather, int index, Vec2 pitch, Vec2 origin) {
    const int column = index % columns;
    feather.name = fmt::format("feather_{:03}", index);
    // Index 7 gives column 2, which is a high one: with pitch (100, 60) and origin (-200, 190) it
    // lands at (0, 250). Index 12 lands on the same spot.
    feather.SetLocalPosition(Vec3{origin + pitch * Vec2{column, (column + 1) % 2}, 0});
}

void Feather::Template(Node& root) {
    const auto model =
        ui::Sprite(root, {.name = modelName, .at = {0, 120}, .sprite = "feather", .color = {1, 1, 1, 0}});
    auto& feather = root.Add<Feather>();
    feather.rotation = 25;
    // Replaces the default by the model's width, so that the puff's particle matches the feather.
    feather.particleSize = model->width();
    feather.particleTemplates = {DriftingPuff(-60, 30), DriftingPuff(-120, -30)};
    // The first key repeats the sprite's place, so the model does not jump. The last is
    // particleOffset, where Puff puts its particle.
    const Track fall{.node = model->node(),
                     .position = {{0, {0, 120}}, {dropTime, Vec2(feather.particleOffset), Ease::In}}};
    model->node().Add<ClipPlayer>().Add({.name = dropClip, .tracks = {fall}});
}

void Feather::Wake() {
    child_ = node().Find(modelName);
}

void Feather::Start() {
    StartRoutine(Live());
}

Routine Feather::Live() {
    co_await FadeFeather(child_, 0, 1, fadeSpeed);
    co_await Drop();
    co_await Puff();
    node().Destroy();
}

Routine Feather::Drop() {
    child_->Get<ClipPlayer>()->Play(dropClip);
    for (float time = 0; time < dropTime; time += Time::deltaTime()) {
        // Halfway, at 0.345 s, a rotation of 25 has reached 12.5.
        node().SetAngles({0, rotation * time / dropTime, 0});
        co_await NextFrame();
    }
    // The loop's last frame falls short of dropTime, so the full angle is set here.
    node().SetAngles({0, rotation, 0});
}

Routine Feather::Puff() {
    // The list must not be empty, since at throws for an index outside it.
    const Layout& chosen = particleTemplates.at(Chance::Range(0, static_cast<int>(particleTemplates.size())));
    const auto ps = CreateTemplate::Create<ParticleSystem>(node(), chosen);
    ps->node().SetLocalPosition(particleOffset);
    ps->spec.angle = rotation;
    ps->spec.size = particleSize * node().localScale().x;
    ps->Emit(1);
    // No wait lies between Emit and this, so particle and model change places within one frame.
    child_->SetActive(false);
    co_await While([ps] { return ps->IsAlive(); });
    ps->node().Destroy();
}

void FeatherManager::Spawn(int index) {
    const Ref<Node> feather = CreateTemplate::AddChild(node(), featherTemplate, false);
    PlaceFeather(*feather, index, {100, 60}, {-200, 190});
    // The entry outlasts its feather, which destroys itself at the end of Live; test it before
    // use.
    feathers.push_back(feather->Get<Feather>());
}

}  // namespace gorvex
