// The settings screen. Its rows edit the settings in memory; they are saved on leaving and on every pause.
#pragma once

#include <string>

#include "kit/global_data.h"
#include "platform/audio/audio.h"
#include "platform/ui/controls.h"

namespace gorvex {

class ButtonRuleOpenHelp;

class OptionControl : public Component {
public:
    // messageType tells support where the player asked.
    static void MailToSupport(const std::string& messageType);

    // What the player hears or feels of a row that has just been written.
    void OnChangeSound();
    void OnChangeBgm();
    void OnChangeSe();
    void OnChangeBgmInGame();
    void OnChangeVibration();

    void OnButtonBack();
    void OnButtonHikitugi();
    void OnButtonTutorail();
    void OnButtonLifeDetail();
    void OnButtonHelp();
    void OnButtonSupport() { MailToSupport("Option"); }
    void OnButtonResetGame() { StartRoutine(ResetGame()); }

    // These do nothing in a release build.
    void OnButtonAdTest();
    void OnButtonReset();
    void OnButtonResetAchievement();
    void OnButtonResetHikitugiCode();
    void OnButtonReview();
    void OnButtonThrowTest();
    void OnButtonSaveDataError();

    Ref<ScrollView> scrollView;
    AudioClipPtr bgm;
    AudioClipPtr seChange;

private:
    void Wake() override;
    void Start() override;
    void OnPause(bool paused) override;

    static GlobalData::Config& config() { return GlobalData::instance().config; }
    static bool IsMusicOn() { return config().sound && config().soundVolumeBgm > 0; }
    Routine ResetGame();
    Routine ResetHikitugiCode(std::string code);

    double seInterval_ = 0;  // the earliest time at which the sample may play again
};

// Names the games-service row, and its help, after this platform's service.
class OptionFieldGameCenter : public Component {
public:
    Ref<Sprite> titleSprite;
    Ref<ButtonRuleOpenHelp> buttonHelp;
    std::string spriteNameAndroid;
    Vec3 spriteScaleAndroid{1, 1, 1};
    std::string paramNameAndroid;

private:
    void Start() override;
};

void OptionLayout(Node& root);

}  // namespace gorvex
