/*
 * Collects a frame's triangles into shared vertex and index arrays, and compares two such frames.
 * AddQuad turns a rectangle into two triangles for AddTriangles, which extends the last batch or
 * opens a new one under the current clip. ChangedArea matches batches from both ends with
 * DrawAlike and lets Area gather the bounds of the rest.
 */
#include "platform/graphics/draw_list.h"

#include <glm/common.hpp>

namespace gorvex {
namespace {

const Vertex& VertexAt(const DrawList& list, const DrawList::Batch& batch, int i) {
    return list.vertices()[list.indices()[batch.firstIndex + i]];
}

// Compares the vertices behind the indices, not the indices, so a batch still matches when earlier
// ones grew and shifted its place in the arrays.
bool DrawAlike(const DrawList& a, const DrawList::Batch& one, const DrawList& b, const DrawList::Batch& other) {
    if (one.texture != other.texture || one.blend != other.blend || one.clip != other.clip ||
        one.indexCount != other.indexCount) {
        return false;
    }
    for (int i = 0; i < one.indexCount; ++i) {
        if (!(VertexAt(a, one, i) == VertexAt(b, other, i))) return false;
    }
    return true;
}

// Grows to take in what batches cover.
class Area {
public:
    void Add(const DrawList& list, const DrawList::Batch& batch) {
        if (batch.indexCount == 0) return;
        Rect covered{VertexAt(list, batch, 0).position, VertexAt(list, batch, 0).position};
        for (int i = 1; i < batch.indexCount; ++i) {
            const Vec2 at = VertexAt(list, batch, i).position;
            covered = {glm::min(covered.min, at), glm::max(covered.max, at)};
        }
        if (batch.clip) covered = covered.Intersection(*batch.clip);
        // What is clipped away or has no extent must not stretch the area.
        if (covered.size().x <= 0 || covered.size().y <= 0) return;
        area_ = area_ ? Rect{glm::min(area_->min, covered.min), glm::max(area_->max, covered.max)} : covered;
    }

    Rect area() const { return area_.value_or(Rect{}); }

private:
    std::optional<Rect> area_;
};

}  // namespace

uint32_t Pack(Color color) {
    const auto byte = [](float value) {
        // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128. A NaN fails the comparison
        // and becomes 0.
        return static_cast<uint32_t>(value > 0 ? std::min(value, 1.f) * 255 + 0.5f : 0);
    };
    return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clip_.reset();
}

void DrawList::AddQuad(const TexturePtr& texture, const Affine& pose, const Rect& local, const Rect& uv, Color color,
                       Blend blend) {
    const uint32_t rgba = Pack(color);
    // Clockwise from the top left. Local y points up while uv runs down, so max.y goes with
    // uv.min.y.
    const Vertex corners[] = {
        {pose.Flat({local.min.x, local.max.y}), rgba, uv.min},
        {pose.Flat(local.max), rgba, {uv.max.x, uv.min.y}},
        {pose.Flat({local.max.x, local.min.y}), rgba, uv.max},
        {pose.Flat(local.min), rgba, {uv.min.x, uv.max.y}},
    };
    constexpr int twoTriangles[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, corners, twoTriangles, blend);
}

void DrawList::AddTriangles(const TexturePtr& texture, std::span<const Vertex> vertices, std::span<const int> indices,
                            Blend blend) {
    const Batch* last = batches_.empty() ? nullptr : &batches_.back();
    // Only the last batch may be extended; joining an earlier one would change the drawing order.
    if (!last || last->texture != texture || last->blend != blend || last->clip != clip_) {
        batches_.push_back({texture, blend, clip_, static_cast<int>(indices_.size())});
    }
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // The caller's indices count from its own first vertex. A second quad after one of four
    // vertices is stored as 4, 5, 6, 4, 6, 7.
    for (const int index : indices) indices_.push_back(base + index);
    batches_.back().indexCount += static_cast<int>(indices.size());
}

std::optional<Rect> ChangedArea(const DrawList& before, const DrawList& after) {
    if (before.pixelsPerUnit != after.pixelsPerUnit) return std::nullopt;
    const auto& old = before.batches();
    const auto& now = after.batches();
    size_t head = 0;
    while (head < old.size() && head < now.size() && DrawAlike(before, old[head], after, now[head])) ++head;
    size_t tail = 0;
    // The tail stops where the head ended, so no batch is matched twice. With two equal batches
    // before and one after, the head takes one, the tail none, and the other old batch counts as
    // changed.
    while (tail < old.size() - head && tail < now.size() - head &&
           DrawAlike(before, old[old.size() - 1 - tail], after, now[now.size() - 1 - tail])) {
        ++tail;
    }
    Area changed;
    // The old batches count as well, since the place that something left must be drawn again.
    for (size_t i = head; i < old.size() - tail; ++i) changed.Add(before, old[i]);
    for (size_t i = head; i < now.size() - tail; ++i) changed.Add(after, now[i]);
    return changed.area();
}

}  // namespace gorvex
