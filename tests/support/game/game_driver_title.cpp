// The ways through the start-up and the title that most journeys begin with.
#include "kit/dialogs/save_notice.h"
#include "kit/transition_scene.h"
#include "menus/title/title_control.h"
#include "support/game/game_driver.h"

namespace gorvex::test {

std::vector<std::string> GameDriver::BootToTitle(Where where) {
    constexpr double limit = 180;
    const auto isSettled = [this] {
        const auto title = FindComponent<TitleControl>();
        return title && title->initlized() && !TransitionScene::isRunning();
    };
    const auto wayOut = [this]() -> std::string {
        // The one question whose refusal ends the app.
        if (world().screenName() == "Boot" && CanTap("Window/Yes")) return "Window/Yes";
        for (const char* button : {"Window/Close", "Window/No", "01-ButtonAtode"}) {
            if (CanTap(button)) return button;
        }
        return "";
    };

    std::vector<std::string> messages;
    for (;;) {
        RunUntil([&] { return isSettled() || !wayOut().empty(); }, limit, where);
        if (isSettled()) return messages;
        for (const Ref<Node>& message : FindAll("Window/Message")) messages.push_back(Texts(message).front());
        Tap(wayOut());
    }
}

void GameDriver::StartMatch(Where where) {
    Tap("Menu/Start");
    if (!TransitionScene::isRunning()) TapWhenReady("Window/No", defaultLimit, where);
    RunUntil([this] { return world().screenName() != "Title" && !TransitionScene::isRunning(); }, defaultLimit, where);
    // A message that saving has stopped waits for the question and the change of screen, and comes up on the table.
    const Ref<SaveNotice> notice = SaveNotice::instance();
    if (notice && notice->isWaiting()) TapWhenReady("DialogCommon/Close", defaultLimit, where);
}

}  // namespace gorvex::test
