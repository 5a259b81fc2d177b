/*
 * Draws all numbers of a run from one shared generator, so under a fixed seed the results depend
 * on the order of calls.
 */
#include "platform/core/chance.h"

#include <cmath>
#include <numbers>

#include "platform/core/device.h"

namespace gorvex::Chance {
namespace {

struct Source {
    std::mt19937 generator{Device::current().options().seed.value_or(std::random_device{}())};
};

PerRun<Source> source;

}  // namespace

std::mt19937& generator() {
    return source->generator;
}

int Range(int min, int max) {
    return max <= min ? min : std::uniform_int_distribution(min, max - 1)(generator());
}

float Range(float min, float max) {
    return min + (max - min) * std::uniform_real_distribution<float>()(generator());
}

glm::vec2 InsideUnitCircle() {
    // Area grows with the square of the radius; without the root, points would crowd at the
    // centre.
    const float radius = std::sqrt(Range(0.f, 1.f));
    const float angle = Range(0.f, 2 * std::numbers::pi_v<float>);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace gorvex::Chance
