// The title screen, the hub of the app. Its buttons answer once the business of arriving is done: the opening,
// unfinished purchases, new picture sets, queued messages, the review request.
#pragma once

#include <string>
#include <vector>

#include "kit/parts/backkey_binding.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "progress/collection_manager.h"

namespace gorvex {

class LifeView;

void TitleLayout(Node& root);

class TitleControl : public Component {
public:
    // True while the question about the table layout is due.
    static constexpr char keyConfirmLayout[] = "pq3JQoAg7dMbg76R";

    // Shown one dialog each on the next arrival.
    static std::vector<std::string>& serverMessages();
    static void AddServerMessagesOpenCollection(const std::vector<const CollectionManager::ItemSet*>& itemSetList);
    // Whether the next arrival plays the opening.
    static bool& openingAnime();

    static bool isContinue();
    bool initlized() const { return initlized_; }

    void OnButtonStart();
    void OnButtonShop();
    void OnButtonRanking();
    void OnButtonRule() { OpenMenu("Rule"); }
    void OnButtonOption() { OpenMenu("Option"); }
    void OnButtonCollection() { OpenMenu("Collection"); }
    void OnBackkey();

    void LoadLevel(const std::string& levelName);
    void SetLimitedInfo();

    std::string bgm = "bgm_title";
    Layout openingTemplate;
    Layout reviewTemplate;
    Ref<LifeView> lifeView;
    Ref<Label> limitedInfo;
    Ref<Sprite> buttonStart;
    Ref<Node> logoFlash;
    std::vector<Ref<Widget>> cardsSide;
    Ref<BackkeyBinding> backkeyBinding;
    Ref<Label> text_AppVer;
    bool debugOpeningAnime = false;

private:
    void Wake() override;
    void Start() override;
    void OpenMenu(const std::string& levelName);

    Routine Arrive();
    Routine PlayOpening();
    Routine OfferDownload();
    Routine ShowServerMessages();
    Routine AskForReview();
    Routine AskLayout();

    bool initlized_ = false;
};

}  // namespace gorvex
