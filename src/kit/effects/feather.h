// The first generation of falling feathers: one a call, which fades in, drops, and ends in a puff.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace gorvex {

// Its child "feather_anim_model" has a widget and the clip "feather_drop_anim".
class Feather : public Component {
public:
    static void Template(Node& root);

    float fadeSpeed = 0.3f;
    float particleSize = 0.001725f;
    Vec3 particleOffset{0, 28, 0};
    std::vector<Layout> particleTemplates;  // each puts a ParticleSystem on its root
    float rotation = 0;                     // about the vertical axis

private:
    void Wake() override;
    void Start() override;
    Routine Live();
    Routine Drop();
    Routine Puff();

    Ref<Node> child_;
};

class FeatherManager : public Component {
public:
    void Spawn(int index);

    Layout featherTemplate = Feather::Template;
    std::vector<Ref<Feather>> feathers;
};

// Shared by both generations.
Routine FadeFeather(Ref<Node> model, float from, float to, float speed);
// Five columns, alternately high and low.
void PlaceFeather(Node& feather, int index, Vec2 pitch, Vec2 origin);

}  // namespace gorvex
