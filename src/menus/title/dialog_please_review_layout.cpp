/*
 * Builds the three dialogs of the review request, each on its own child of one root that holds the
 * DialogPleaseReview. Each builder stores its DialogBase in the component, whose routines later
 * open them one at a time. The request's text and button pictures are filled in at run time
 * through node paths, so the names given here must match those paths.
 */
#include "kit/dialogs/dialog_layout.h"
#include "kit/parts/backkey_binding.h"
#include "menus/title/dialog_please_review.h"
#include "platform/ui/particles.h"

namespace gorvex {
namespace {

void BuildGift(Node& root, DialogPleaseReview& review) {
    const auto window = ui::DialogFrame(root, {.size = {592, 520}, .title = "プレゼント"});
    review.dialogRecovery = root.Add<DialogBase>();
    review.messageRecovery = ui::Label(window, {.at = {0, 100}, .maxSize = {520, 0}});
    // Five hearts, 76 apart, from -152 to 152. The number given is set apart from this, by
    // giftHearts.
    for (int i = -2; i <= 2; ++i) ui::Sprite(window, {.at = {76 * i, -58}, .sprite = "heart"});
    ui::Particles(window,
                  {.at = {0, -58}, .rate = 14, .duration = 2, .area = {400, 70}, .life = 0.8f, .size = {18, 40}});
    ui::CloseButton(window, {0, -176}, *review.dialogRecovery);
}

void BuildRequest(Node& root, DialogPleaseReview& review) {
    const auto window = ui::DialogFrame(root, {.size = {608, 780}});
    review.dialogReview = root.Add<DialogBase>();
    ui::Label(window, {.at = {0, 150}, .maxSize = {528, 0}});

    const auto buttons = ui::Group(window, {.name = "Buttons", .at = {0, -196}});
    const auto answer = [&](const char* name, float y, void (DialogPleaseReview::*onClick)()) {
        const auto button =
            ui::Button(buttons, {.name = name, .at = {0, y}, .atlas = "review", .face = "b_review_answer_B"},
                       std::bind_front(onClick, &review));
        // DressRequest looks for Window/Buttons/<name>/Text, so the face takes that name. Its
        // picture here is replaced before the dialog opens.
        button->face->node().name = "Text";
        return button;
    };
    answer("00-ButtonYes", 92, &DialogPleaseReview::OnButtonYes);
    // The back key counts as later, which asks again in 12 hours.
    answer("01-ButtonAtode", 0, &DialogPleaseReview::OnButtonAtode)->node().Add<BackkeyBinding>();
    answer("02-ButtonNo", -92, &DialogPleaseReview::OnButtonNo);

    // The name must agree with _dev_ButtonRoot. The window ends at -390, so this button, from -480
    // to -400, hangs below it.
    const auto reset =
        ui::Button(window, {.name = "Dev_ReviewReset", .at = {0, -440}, .size = {420, 80}, .face = "button_green"},
                   [&review] { review.OnButton_Debug_CountReset(); });
    ui::Label(reset, {.at = {0, 2}, .style = theme::outlined});
}

void BuildNotice(Node& root, DialogPleaseReview& review) {
    const auto window = ui::DialogFrame(root, {.size = {592, 344}, .title = "お知らせ"});
    review.dialogConfirm = root.Add<DialogBase>();
    ui::Label(window, {.at = {0, 44}, .text = "ありがとうございます！\nこのあとストアのページが開きます。"});
    // Request waits for this dialog to close and then opens the store page.
    ui::CloseButton(window, {0, -92}, *review.dialogConfirm);
}

}  // namespace

void DialogPleaseReview::Template(Node& root) {
    auto& review = root.Add<DialogPleaseReview>();
    BuildGift(root.AddChild("Gift"), review);
    BuildRequest(root.AddChild("Request"), review);
    BuildNotice(root.AddChild("Notice"), review);
}

}  // namespace gorvex
