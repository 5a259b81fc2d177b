// The noises of cards, paper and clockwork, built from strokes of filtered noise and of sine tones.
#pragma once

#include "core/row.h"
#include "sound/wave.h"

namespace gorvex::baker {

// The rows of assets/sounds/foley.json that belong to one sound; docs/assets.md lists their values.
Wave PlayFoley(const std::vector<Row>& strokes);

}  // namespace gorvex::baker
