/*
 * Lets a run decide how a picture request ends. A pick reads the desktop's fields at each call, so
 * changing them also affects picks already handed out.
 */
#include "platform/services/unattended_desktop.h"

namespace gorvex {
namespace {

class ToldPick : public PicturePick {
public:
    explicit ToldPick(const UnattendedDesktop& desktop) : desktop_(desktop) {}

    bool IsDone() override { return desktop_.pickerAnswers; }
    std::optional<std::filesystem::path> picture() const override { return desktop_.pickedPicture; }

private:
    // A reference only: the desktop must outlive its picks.
    const UnattendedDesktop& desktop_;
};

}  // namespace

std::unique_ptr<PicturePick> UnattendedDesktop::PickPicture() {
    return std::make_unique<ToldPick>(*this);
}

}  // namespace gorvex
