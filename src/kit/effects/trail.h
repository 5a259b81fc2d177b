// A ribbon that follows a moving node and thins out behind it. It needs a Mesh on the same node.
#pragma once

#include <vector>

#include "platform/ui/mesh.h"

namespace gorvex {

struct TrailPoint {
    Vec3 position{0, 0, 0};   // world
    Vec3 direction{0, 0, 0};  // across the trail
    float time = 0;           // its age
};

class Trail : public Component {
public:
    enum class TrailType { CORN, ARC };
    enum class UVType { ALWAYS_ALL, TIME_PROGRESS };

    // Freezes every trail.
    static bool isPause();
    static void SetIsPause(bool isPause);

    // It plays until all its points have expired.
    void Play() { isTrail_ = true; }
    bool isTrail() const { return isTrail_; }
    // Adds a point when the node has moved far enough.
    void CreatePoints();
    const std::vector<TrailPoint>& points() const { return points_; }

    TrailType trailType = TrailType::CORN;
    UVType uvType = UVType::TIME_PROGRESS;
    float trailHeight = 1;
    float trailTime = 1;
    float trailOffset = 0.08f;
    float createPointDistance = 0.1f;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    bool dbg_play = false;
    bool createPointInFrame = false;

private:
    void Start() override;
    void LateUpdate() override;
    Wakeup NextWork() override { return isPlaying() ? Wakeup::Now() : Wakeup::Never(); }
    bool isPlaying() const { return (isTrail_ || dbg_play) && !isPause(); }
    void AgePoints();
    void BuildMesh();

    Ref<Mesh> mesh_;
    std::vector<TrailPoint> points_;
    bool isTrail_ = false;
    bool doCreatePoint_ = false;
};

}  // namespace gorvex
