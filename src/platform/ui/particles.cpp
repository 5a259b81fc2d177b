/*
 * Makes, moves and draws a spray of small sprites out of one atlas. Play makes the burst and
 * starts the steady flow; Update moves the particles, drops the expired ones and only then makes
 * new ones through Emit, so these start at age 0; Draw derives size and fade from the age and
 * changes no state.
 */
#include "platform/ui/particles.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/chance.h"
#include "platform/graphics/resources.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

float Pick(Span span) {
    return Chance::Range(span.min, span.max);
}

template <class Item>
const Item& Pick(const std::vector<Item>& items) {
    return items.at(Chance::Range(0, static_cast<int>(items.size())));
}

// The part of a sprite that has pixels, around its centre, for a width of 1.
Rect UnitRect(const AtlasSprite& sprite) {
    // The trim counts y downwards and the result upwards, hence the swapped max and min. Dividing
    // both axes by the width keeps the proportions: an untrimmed sprite of 40 by 20 gives x from
    // -0.5 to 0.5 and y from -0.25 to 0.25.
    const Vec2 half = sprite.size * 0.5f;
    return {Vec2{sprite.trim.min.x - half.x, half.y - sprite.trim.max.y} / sprite.size.x,
            Vec2{sprite.trim.max.x - half.x, half.y - sprite.trim.min.y} / sprite.size.x};
}

float Ramp(float value, float length) {
    return value < length ? value / length : 1;
}

}  // namespace

// The parameter has been moved from when the atlas loads, so this->spec must name the member. A
// later change to spec.atlas loads nothing.
ParticleSystem::ParticleSystem(ParticleSpec spec)
    : spec(std::move(spec)), atlas_(Resources::LoadAtlas(this->spec.atlas)) {}

void ParticleSystem::Play() {
    playing_ = spec.rate > 0;
    playTime_ = 0;
    Emit(spec.burst);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        const AtlasSprite* sprite = atlas_->Find(Pick(spec.sprites));
        if (!sprite) continue;
        const float direction = glm::radians(Pick(spec.direction));
        particles_.push_back({.sprite = sprite,
                              .color = Pick(spec.colors),
                              .position = spec.area * Vec2{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})},
                              .velocity = Vec2{std::cos(direction), std::sin(direction)} * Pick(spec.speed),
                              .angle = Pick(spec.angle),
                              .spin = Pick(spec.spin),
                              .size = Pick(spec.size),
                              .life = Pick(spec.life)});
    }
}

void ParticleSystem::OnEnable() {
    if (spec.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime() * timeScale;
    // The exponential makes the loss independent of the frame rate, as two half steps multiply to
    // one whole step. A drag of 1 leaves about 37 % of the speed after a second.
    const float keptSpeed = std::exp(-spec.drag * dt);
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity = (particle.velocity + spec.gravity * dt) * keptSpeed;
        particle.position += particle.velocity * dt;
        particle.angle += particle.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    if (!playing_) return;
    // Fractions carry over between frames: at a rate of 30 and steps of 0.02 s, 0.6 is owed, then
    // 1.2, of which one is made and 0.2 stays.
    owed_ += spec.rate * dt;
    const float whole = std::floor(owed_);
    owed_ -= whole;
    Emit(static_cast<int>(whole));
    playTime_ += dt;
    if (spec.duration > 0 && playTime_ >= spec.duration) Stop();
}

void ParticleSystem::Draw(DrawList& list, Color tint) {
    for (const Particle& particle : particles_) {
        const float t = particle.age / particle.life;
        const float size = particle.size * std::lerp(1.f, spec.endScale, t);
        const Affine local = Affine::From({particle.position, 0}, {0, 0, particle.angle}, {size, size, 1});
        Color shown = particle.color * tint;
        shown.a *= Ramp(t, spec.fadeIn) * Ramp(1 - t, spec.fadeOut);
        list.AddQuad(atlas_->texture, node().pose() * local, UnitRect(*particle.sprite), particle.sprite->uv, shown,
                     spec.blend);
    }
}

Ref<ParticleSystem> ui::Particles(AnyNode parent, const ParticleSpec& spec) {
    Node& node = parent->AddChild(spec.name, spec.at);
    node.SetActive(spec.active);
    auto& particles = node.Add<ParticleSystem>(spec);
    particles.depth = spec.depth;
    return particles;
}

}  // namespace gorvex
