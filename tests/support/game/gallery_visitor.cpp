/*
 * Moves through the collection by taps, where a step counts as done only once its screen is idle
 * and the dialogs in its way are closed.
 */
#include "support/game/gallery_visitor.h"

namespace gorvex::test {

void GalleryVisitor::CloseDialogsUntil(const SceneDriver::Condition& isDone) {
    constexpr char close[] = "DialogCommon/Close";
    for (;;) {
        game.RunUntil([&] { return isDone() || game.CanTap(close); });
        // Asked before the tap, so a dialog that is open when the condition already holds is left
        // alone.
        if (isDone()) return;
        game.Tap(close);
    }
}

void GalleryVisitor::OpenCollection() {
    game.Open("Collection");
    Settle();
}

void GalleryVisitor::Settle() {
    CloseDialogsUntil([this] {
        const auto screen = game.FindComponent<Collection>();
        return screen && screen->isIdle() && game.CanTap("Back");
    });
}

std::string GalleryVisitor::SettledPage() {
    Settle();
    return collection().pageCurrent()->itemSetId;
}

void GalleryVisitor::OpenDetail(const std::string& itemId) {
    game.Tap(itemId);
    CloseDialogsUntil([this] { return detail().isIdle(); });
}

}  // namespace gorvex::test
