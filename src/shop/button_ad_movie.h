// The button beside the heart counter: a rewarded video, watched to its end, gives one heart.
#pragma once

#include "ads/ad_manager_app.h"

namespace gorvex {

class ButtonAdMovie : public Component {
public:
    static constexpr char serverSwitchKey[] = "movie_cap_heart";

    void OnClick();
    // Hides the button during a heart event, and from the number of spare hearts that the server's switch names.
    void UpdateButtonEnabled() const;

    Ref<Node> buttonRoot;  // below this node, so that hiding it ends no wait

private:
    void Wake() override { adm_ = AdManagerApp::instance(); }

    static bool IsDispButton();
    void DispDialog();
    void ShowMovie();

    Ref<AdManagerApp> adm_;
};

}  // namespace gorvex
