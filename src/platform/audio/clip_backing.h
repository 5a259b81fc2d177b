// What stands behind a clip. Only the audio folder looks here.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio/audio.h"

struct Mix_Chunk;

namespace gorvex {

struct AudioClip::Backing {
    std::filesystem::path file;
    float length = 0;
    std::shared_ptr<Mix_Chunk> samples;  // read when it is first played as an effect
};

// Empty when no sound has the name.
std::filesystem::path FindSoundFile(std::string_view name);

}  // namespace gorvex
