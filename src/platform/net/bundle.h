// A downloaded set of named pictures. A picture that was taken from it lives on without it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/bytes.h"
#include "platform/core/ordered_map.h"
#include "platform/graphics/texture.h"
#include "platform/scene/routine.h"

namespace gorvex {

class Bundle;
using BundlePtr = std::shared_ptr<const Bundle>;

class Bundle {
public:
    static constexpr size_t maxSize = 32 << 20;  // of the archive, and of its content

    struct Entry {
        std::string name;  // without its ending; never used as a path
        Bytes encoded;
    };
    enum class Check { Headers, EveryPixel };

    // Raises for anything but a zip of PNG and JPEG pictures within the bounds. Safe on any thread.
    static std::vector<Entry> Unpack(ByteSpan archive, Check check);

    explicit Bundle(std::vector<Entry> entries);

    // Null when there is none of that name.
    TexturePtr LoadAsset(std::string_view name) const;
    TexturePtr firstAsset() const { return pictures_.empty() ? nullptr : pictures_.begin()->second; }

    // Decodes the pictures in the background, so that showing them stalls no frame.
    static Routine Preload(BundlePtr bundle);

private:
    OrderedMap<std::string, TexturePtr> pictures_;
};

}  // namespace gorvex
