#include "platform/graphics/draw_list.h"

namespace gorvex {

uint32_t Pack(Color color) {
    const auto byte = [](float value) {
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
    if (!last || last->texture != texture || last->blend != blend || last->clip != clip_) {
        batches_.push_back({texture, blend, clip_, static_cast<int>(indices_.size())});
    }
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (const int index : indices) indices_.push_back(base + index);
    batches_.back().indexCount += static_cast<int>(indices.size());
}

}  // namespace gorvex
