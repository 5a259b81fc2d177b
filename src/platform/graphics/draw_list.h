// One frame as textured triangles in world units, batched in drawing order. Equal lists give equal pictures.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/geometry.h"

namespace gorvex {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

enum class Blend { Alpha, Add };

struct Vertex {
    Vec2 position;
    uint32_t rgba;  // the bytes red, green, blue, alpha in memory order; alpha is not premultiplied
    Vec2 uv;        // 0 to 1 from the texture's top left

    bool operator==(const Vertex&) const = default;
};

uint32_t Pack(Color color);

class DrawList {
public:
    struct Batch {
        TexturePtr texture;  // none: plain colour
        Blend blend = Blend::Alpha;
        std::optional<Rect> clip;
        int firstIndex = 0;
        int indexCount = 0;

        bool operator==(const Batch&) const = default;
    };

    void Clear();
    const std::optional<Rect>& clip() const { return clip_; }
    void SetClip(const std::optional<Rect>& clip) { clip_ = clip; }

    // uv.min is shown at the top left corner of the local rectangle and uv.max at the bottom right.
    void AddQuad(const TexturePtr& texture, const Affine& pose, const Rect& local, const Rect& uv, Color color,
                 Blend blend = Blend::Alpha);
    void AddTriangles(const TexturePtr& texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      Blend blend = Blend::Alpha);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

    bool operator==(const DrawList&) const = default;

    // Window pixels a world unit, for widgets that render their own picture. Clear keeps it.
    float pixelsPerUnit = 1;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    std::optional<Rect> clip_;
};

// Where two lists draw differently, in world units, so that only that part of the picture need be drawn again. The
// batches that stay alike at both ends are matched and left out; the area covers what lies between them in either
// list, each batch within its clip. Empty when the lists draw alike; none when they are drawn at other densities.
std::optional<Rect> ChangedArea(const DrawList& before, const DrawList& after);

}  // namespace gorvex
