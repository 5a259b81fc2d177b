// The unseeded chance of a run: scatter, draws and seeds. Tests fix it through DeviceOptions::seed.
#pragma once

#include <random>

#include <glm/vec2.hpp>

namespace gorvex::Chance {

std::mt19937& generator();

// From min up to but not including max; min when the range is empty.
int Range(int min, int max);
float Range(float min, float max);
glm::vec2 InsideUnitCircle();

}  // namespace gorvex::Chance
