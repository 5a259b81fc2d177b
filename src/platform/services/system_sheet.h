// A sheet of the device rather than of the game: it slides in over everything, takes every touch and the back key,
// and moves on real time, since the game clock may be held meanwhile.
#pragma once

#include "platform/ui/sprite.h"

namespace gorvex {

class SystemSheet : public Component {
public:
    // Fills a fresh node. The sheet's parts go under body, whose origin is the middle of the screen's bottom edge.
    static SystemSheet& Build(Node& root, float height);

    // Slides out, runs onClosed and destroys the node. Only the first call counts.
    void Close(Action onClosed = {});

    Ref<Node> body;
    Action onBack = [this] { Close(); };

private:
    void Update() override;
    // Still once it has slid in; the back key is input.
    Wakeup NextWork() override { return closing_ || shown_ < 1 ? Wakeup::Now() : Wakeup::Never(); }
    void Place();

    Ref<Fill> shade_;
    Ref<Collider> guard_;
    Action onClosed_;
    float height_ = 0;
    float shown_ = 0;  // from 0, out of sight, to 1
    bool closing_ = false;
};

}  // namespace gorvex
