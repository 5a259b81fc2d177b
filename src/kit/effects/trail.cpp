/*
 * Draws a ribbon behind a moving node. CreatePoints records where the node has been, and
 * LateUpdate ages the points, drops the old ones and builds the mesh anew from the rest. The
 * points lie oldest first, and neighbours are joined by two triangles. CreatePoints may also be
 * called from outside; doCreatePoint_ then keeps LateUpdate from calling it again in that frame.
 */
#include "kit/effects/trail.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/device.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

// One flag shared by all trails, not one for each.
PerRun<bool> paused;

Vec3 Across(Vec3 way) {
    const Vec3 across = glm::cross(way, Vec3{0, 0, 1});
    // A way of (1, 0, 0) gives (0, -1, 0). A zero way, or one along z, has no across; it stays
    // zero, since normalizing it would divide by zero.
    return glm::length(across) > 0 ? glm::normalize(across) : across;
}

}  // namespace

bool Trail::isPause() {
    return *paused;
}

void Trail::SetIsPause(bool isPause) {
    *paused = isPause;
}

void Trail::Start() {
    mesh_ = Get<Mesh>();
    mesh_->Clear();
    mesh_->name = "trail";
    if (!IsDebugBuild()) dbg_play = false;
}

void Trail::CreatePoints() {
    if (!isPlaying()) return;
    const Vec3 here = node().position();
    if (points_.empty()) points_.push_back({here});
    doCreatePoint_ = true;

    const Vec3 way = here - points_.back().position;
    const float squared = glm::dot(way, way);
    // The offset is taken from the squared distance. After a move of 5 with an offset of 9, 16
    // remains, enough for a createPointDistance of up to 4, and the step is 16/25 of the way, 3.2
    // long. A squared distance of 0 must return before that division.
    if (squared == 0 || squared - trailOffset < createPointDistance * createPointDistance) return;
    const Vec3 step = way * ((squared - trailOffset) / squared);
    // The previous point turns to the new step too, so the ribbon bends at it.
    points_.back().direction = Across(step);
    points_.push_back({points_.back().position + step, Across(step)});
}

void Trail::LateUpdate() {
    if (!isPlaying()) return;
    if (points_.empty()) points_.push_back({node().position()});
    if (createPointInFrame && !doCreatePoint_) CreatePoints();
    doCreatePoint_ = false;
    AgePoints();

    // Cleared before the count is tested, so a trail with fewer than two points shows nothing.
    mesh_->Clear();
    if (points_.empty()) isTrail_ = false;
    if (points_.size() > 1) BuildMesh();
}

void Trail::AgePoints() {
    for (TrailPoint& point : points_) point.time += Time::deltaTime();
    // What stays is younger than trailTime, so the age in BuildMesh is below 1, and a trailTime of
    // 0 leaves no point to divide by it.
    std::erase_if(points_, [this](const TrailPoint& point) { return point.time >= trailTime; });
}

void Trail::BuildMesh() {
    const Vec3 worldScale = node().pose().scale();
    const float scale = std::min(worldScale.x, worldScale.y);
    // The vertices are divided by the scale below; at 0 the mesh stays empty.
    if (scale == 0) return;

    const int count = static_cast<int>(points_.size());
    for (int i = 0; i < count; ++i) {
        const TrailPoint& point = points_[i];
        const float age = point.time / trailTime;
        // The ribbon narrows with age: a height of 10 is 7.5 at age 0.25. CORN centres that on the
        // point, 3.75 to each side; otherwise it lies wholly on one side.
        const Vec3 across = point.direction * ((1 - age) * trailHeight);
        Vec3 edge = point.position - node().position();
        if (trailType == TrailType::CORN) edge -= across / 2.f;
        // LateUpdate calls this with two points or more, so count - 1 is not 0.
        const float u = uvType == UVType::TIME_PROGRESS ? age : static_cast<float>(i) / static_cast<float>(count - 1);

        mesh_->vertices.insert(mesh_->vertices.end(), {edge / scale, (edge + across) / scale});
        mesh_->uvs.insert(mesh_->uvs.end(), {Vec2{u, 0}, Vec2{u, 1}});
        mesh_->colors.insert(mesh_->colors.end(), 2, Lerp(startColor, endColor, age));
        if (i == 0) continue;
        // Each point adds two vertices, so point 2 joins vertices 2 and 3 to 4 and 5. The first
        // point has none before it to join.
        const int k = 2 * (i - 1);
        mesh_->triangles.insert(mesh_->triangles.end(), {k, k + 1, k + 2, k + 2, k + 1, k + 3});
    }
}

}  // namespace gorvex
