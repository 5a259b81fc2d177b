// Finding clips, and reading their lengths without a sound device.
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/audio/clip_backing.h"
#include "platform/core/device.h"
#include "platform/core/files.h"

namespace gorvex {
namespace {

// Weak pointers let a clip go with its last holder; the name stays behind as an expired entry, and
// the next Load fills it again.
PerRun<std::map<std::string, std::weak_ptr<AudioClip>>> loaded;

// A little-endian number of 32 bits at a fixed distance behind a mark.
float NumberBehind(std::string_view file, size_t mark, size_t distance) {
    constexpr size_t width = 4;
    // The test for npos comes first, because adding the distance to it would wrap around and could
    // pass the size check.
    if (mark == std::string_view::npos || mark + distance + width > file.size()) {
        throw std::runtime_error("a sound file is damaged");
    }
    uint32_t number = 0;
    // Runs from the highest byte down: 44 AC 00 00 (hex) gives 0xAC44, or 44100. The cast keeps
    // bytes above 127 from turning negative.
    for (size_t i = width; i-- > 0;) number = number << 8 | static_cast<uint8_t>(file[mark + distance + i]);
    return static_cast<float>(number);
}

float WaveLength(std::string_view file) {
    // The size of the data follows its four-letter tag: 352800 bytes at 176400 bytes per second
    // last 2 s.
    const float bytes = NumberBehind(file, file.find("data"), 4);
    const float bytesPerSecond = NumberBehind(file, file.find("fmt "), 16);
    return bytes / bytesPerSecond;
}

float OggLength(std::string_view file) {
    // Each Ogg page carries a running sample position, so the last page holds the total; the low
    // 32 bits of it are read.
    const float samplesUpToLastPage = NumberBehind(file, file.rfind("OggS"), 6);
    const float samplesPerSecond = NumberBehind(file, file.find("\x01vorbis"), 12);
    return samplesUpToLastPage / samplesPerSecond;
}

}  // namespace

std::filesystem::path FindSoundFile(std::string_view name) {
    // The order matters: a wav wins over an ogg of the same name.
    for (const char* ending : {"wav", "ogg"}) {
        auto path = Device::current().assetsPath() / fmt::format("sounds/{}.{}", name, ending);
        if (Files::Exists(path)) return path;
    }
    return {};
}

AudioClipPtr AudioClip::Load(std::string_view name) {
    std::weak_ptr<AudioClip>& known = (*loaded)[std::string(name)];
    if (AudioClipPtr clip = known.lock()) return clip;

    auto backing = std::make_unique<Backing>(FindSoundFile(name));
    if (backing->file.empty()) throw std::invalid_argument(fmt::format("there is no sound \"{}\"", name));
    const std::string file = Files::ReadText(backing->file);
    backing->length = backing->file.extension() == ".wav" ? WaveLength(file) : OggLength(file);
    auto clip = std::make_shared<AudioClip>(std::string(name), std::move(backing));
    // Recorded only once the clip is complete, so after a failed load the next call tries again.
    known = clip;
    return clip;
}

AudioClip::AudioClip(std::string name, std::unique_ptr<Backing> backing)
    : name_(std::move(name)), backing_(std::move(backing)) {}

AudioClip::~AudioClip() = default;

float AudioClip::length() const {
    return backing_->length;
}

}  // namespace gorvex
