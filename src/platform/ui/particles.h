// A spray of small sprites: sparkles, confetti, dust. The particles live in the space of the widget's node.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/atlas.h"
#include "platform/scene/widget.h"

namespace gorvex {

// Each particle draws its own value from the span.
struct Span {
    Span(float value) : min(value), max(value) {}
    Span(float min, float max) : min(min), max(max) {}

    float min;
    float max;
};

struct ParticleSpec {
    std::string name = "Particles";
    Vec2 at{0, 0};
    std::string atlas = "common";
    std::vector<std::string> sprites{"sparkle"};  // each particle takes one of these, and one of the colours
    std::vector<Color> colors{Color{}};
    Blend blend = Blend::Add;

    int burst = 0;       // made at once by Play
    float rate = 0;      // made a second while it plays
    float duration = 0;  // of the playing; 0 for no end
    bool playOnEnable = true;

    Vec2 area{0, 0};  // the box around the node in which they are born
    Span life = 1;
    Span size = 32;  // the width
    Span speed = 0;
    Span direction{0, 360};
    Span angle = 0;
    Span spin = 0;  // degrees a second
    Vec2 gravity{0, 0};
    float drag = 0;  // the share of its speed that a particle loses a second

    float endScale = 1;
    float fadeIn = 0.15f;  // shares of the life
    float fadeOut = 0.5f;
    int depth = 0;
    bool active = true;
};

class ParticleSystem : public Widget {
public:
    explicit ParticleSystem(ParticleSpec spec);

    void Play();
    // Those that are there live on.
    void Stop() { playing_ = false; }
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool IsAlive() const { return playing_ || !particles_.empty(); }

    void Draw(DrawList& list, Color tint) override;

    ParticleSpec spec;  // changes hold for the particles made afterwards
    float timeScale = 1;

private:
    struct Particle {
        const AtlasSprite* sprite;
        Color color;
        Vec2 position;
        Vec2 velocity;
        float angle;
        float spin;
        float size;
        float life;
        float age = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Wakeup NextWork() override { return IsAlive() ? Wakeup::Now() : Wakeup::Never(); }

    AtlasPtr atlas_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0;
    float owed_ = 0;
};

namespace ui {
Ref<ParticleSystem> Particles(AnyNode parent, const ParticleSpec& spec);
}

}  // namespace gorvex
