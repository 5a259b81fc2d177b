// The portrait of a seat that pops up with its finish popup.
#pragma once

#include "platform/ui/sprite.h"

namespace gorvex {

class IconAnime : public Component {
public:
    static constexpr char clipName[] = "PopupIcon2";

    void StartAnime(TexturePtr iconTexture);
    void Stop();
    bool isPlaying() const { return activeSelf(); }

    Ref<Picture> icon;
    bool hiSpeed = false;

private:
    Routine Play();
    void Hide();
};

}  // namespace gorvex
