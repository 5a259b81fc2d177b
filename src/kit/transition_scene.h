// Every change of screen: a cover fades in, the next screen loads, the work of arriving is done (an advert, the
// upload at the title), and the cover fades out. The cover swallows touches for as long as it is there.
#pragma once

#include <string>

#include "platform/scene/widget.h"

namespace gorvex {

class TransitionScene : public Component {
public:
    static constexpr size_t HISTORY_MAX = 10;

    static void Template(Node& root);

    // "Game" stands for the table layout of the settings. Ignored while another transition is still covering the
    // screen that it leaves, so a double tap changes the screen once.
    static void LoadLevel(std::string nextScene, bool dispInterstitial = false);

    // 0 is the screen that was loaded last. Empty beyond the history.
    static std::string GetHistory(int index);
    static bool IsBeforeScene(std::string_view name);

    // From LoadLevel until the next screen stands.
    static bool isCovering();
    // From the load until the cover starts to lift.
    static bool isLoading();
    // While any cover is there.
    static bool isRunning();

    float trasitionOutTime = 0.5f;
    float trasitionInTime = 0.5f;
    Ref<Panel> panel;
    Ref<Node> indicator;

private:
    void Start() override;
    Routine TransitionIn();
    Routine TransitionOut();
    Routine ShowInterstitial();
    Routine FadePanel(float from, float to, float time);

    std::string nextScene_;
    bool dispInterstitial_ = false;
    bool waitInterstitial_ = false;
    bool covering_ = true;
    bool loading_ = false;
};

}  // namespace gorvex
