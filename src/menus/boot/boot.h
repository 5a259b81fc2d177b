// The first screen of a run: the splash, the boot exchange, the start of the games service and the adverts, and the
// download of missing bundles. The title also sends the player here, only to download new picture sets.
#pragma once

#include <optional>

#include "kit/dialogs/save_notice.h"
#include "platform/ui/label.h"

namespace gorvex {

void BootLayout(Node& root);

class Boot : public Component {
public:
    static constexpr char VERSION_KEY[] = "MM9Zxxjk_";

    // The title was reached, so this start does not count as a failed one.
    static void ClearBootCount();

    void LoadTitle() const;
    void SetPercent(float value);

    Layout bootErrorTemplate;
    Ref<Node> connectingRoot;
    Ref<Node> loadingRoot;
    Ref<Label> percent;
    Ref<Widget> splash;
    Ref<Node> featherManager_vol2;
    float percentSpeed = 10;
    Event<float> onPercent;
    // Shown in place of the progress once the download has failed, beneath the question.
    Event<> onDownloadFailed;

private:
    void Wake() override;
    void Start() override;

    Routine ProcessBoot();
    Routine ProcessReDownload();
    Routine ShowSplash();
    Routine ProcessBootError();
    Routine AskTrackingConsent();
    Routine ProcessCheckVersion();
    Routine ProcessConnectToServer();
    Routine ProcessGameCenter();
    Routine ProcessUpdate();
    Routine ProcessDownload();
    Routine UpdateDownloadPercent();

    // The start moves on to the title by itself, which would take a message about saving with this screen.
    std::optional<SaveNotice::Held> saveNoticeHeld_;
    float downloadPercent_ = 0;
    float downloadPercentDisp_ = 0;
    bool needUpdate_ = false;
    bool bootFromTitle_ = false;
};

}  // namespace gorvex
