// The option windows over a match and over the lesson. Open one with
//
//     CreateTemplate::CreateFromResources<WindowConfig>()->Open();
#pragma once

#include "kit/global_data.h"
#include "options/hosts.h"

namespace gorvex {

// What both have: the sound and vibration rows, and the save of the settings when they close.
class WindowConfigBase : public Component {
public:
    void Open();
    void OnChangeSound();
    void OnChangeVibration();
    void OnButtonClose();

protected:
    void Wake() override;
    static GlobalData::Config& config() { return GlobalData::instance().config; }
    void SaveAndDestroy();
};

class WindowConfig : public WindowConfigBase {
public:
    static void Template(Node& root);

    void OnChangeHiSpeed();
    void OnButtonSuspend();
    void OnButtonSendReport();
    void OnButtonWin();
    // Wins so that the streak reaches its next bonus.
    void OnButtonConsecutiveWin();

private:
    void Wake() override;

    Ref<MatchHost> ctl_;
};

class WindowConfigTutorial : public WindowConfigBase {
public:
    static void Template(Node& root);

    void OnButtonExit();

private:
    void Wake() override;

    Ref<LessonHost> ctl_;
};

}  // namespace gorvex
