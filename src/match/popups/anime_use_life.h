// Spends a heart at the start of a paid round, and shows the count ticking down.
#pragma once

#include <string>
#include <vector>

#include "match/popups/anime_control.h"
#include "platform/ui/label.h"

namespace gorvex {

// One decimal place of the count.
class AnimeUseLifeNumber : public Component {
public:
    static constexpr int noDigit = -1;
    static constexpr char clipOut[] = "game_eff_figure_count_out";
    static constexpr char clipIn[] = "game_eff_figure_count_in";

    void SetNumber(int degitBefore, int degitAfter);
    // A digit that does not change stays still.
    void Play(bool hispeed);

    Ref<ClipPlayer> animeIn;
    Ref<ClipPlayer> animeOut;
    Ref<Label> numberIn;
    Ref<Label> numberOut;
    float numberScale = 1.2f;

private:
    int degitBefore_ = noDigit;
    int degitAfter_ = noDigit;
};

class AnimeUseLife : public Component {
public:
    // Runs on the popup queue, since it shows and hides this node.
    Routine Play();

    std::string se;
    std::vector<Ref<AnimeUseLifeNumber>> numberAnimes;  // the ones first
    Ref<Label> caseNumLabel;
    Ref<Node> heartSprite;
    Ref<Widget> rootWidget;
    Ref<AnimeControl> animeUnder;
    float waitFadeIn = 0.5f;
    float waitSe = 0.5f;
    float waitFadeOut = 0.5f;
    bool hiSpeed = false;

private:
    void Wake() override { heartSpritePos_ = heartSprite->localPosition(); }
    void ShowCount(int before, int after, int capacity);
    Wait Pause(float seconds) const { return Seconds(hiSpeed ? seconds / 2 : seconds); }

    Vec3 heartSpritePos_{0, 0, 0};
};

}  // namespace gorvex
