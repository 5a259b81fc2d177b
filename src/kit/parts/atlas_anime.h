// Plays the numbered sprites of an atlas as frames. It keeps to the clock: a slow device skips frames.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/sprite.h"

namespace gorvex {

class AtlasAnime : public Component {
public:
    static constexpr int fpsDefault = 30;

    const AtlasPtr& Atlas() const { return sprite->atlas(); }
    // Takes the prefix from the atlas's first sprite.
    void SetAtlas(const AtlasPtr& atlas);

    void StartAnime();
    // Runs no finish handler.
    void Stop();
    bool isPlaying() const { return activeSelf(); }

    Ref<Sprite> sprite;
    std::vector<std::string> list;
    std::string prefix;
    std::string tailFormat = "d3";  // "d" and the least number of digits
    int offset = 0;                 // frames from offset up to but not including frame are played
    int frame = 30;
    int fps = fpsDefault;
    std::map<int, int> intervalAdjusts;  // how many intervals a frame is held
    bool inverse = false;
    bool visibleInEnd = false;

    // All three are cleared at the end.
    Event<> onStart;
    Event<int> onUpdate;
    Event<> onFinish;

private:
    void Wake() override;
    Routine Play();
    void ShowFrame(int index);
    void ListSprites();
    void ClearEvents();

    RoutineHandle playing_;
};

}  // namespace gorvex
