/*
 * Paints the lamps and opens the help and detail windows. When the button sits inside a dialog,
 * that dialog's frame is hidden and a StandIn on the new window shows it again when the window is
 * destroyed. On a plain screen nothing is hidden.
 */
#include "options/rule_buttons.h"

#include "kit/create_template.h"
#include "kit/dialogs/dialog_base.h"
#include "options/rows/rule_field.h"
#include "options/rule_view.h"
#include "options/windows/window_rule_detail.h"

namespace gorvex {
namespace {

constexpr char litBack[] = "rule_button_match";
constexpr char unlitBack[] = "rule_button_noSelect";
constexpr float unlitLevel = 0.5f;
constexpr int detailDepthStep = 2;

// On a window that stands in the place of another, and gives the place back as it goes.
class StandIn : public Component {
public:
    Ref<Node> frame;

private:
    void OnDestroy() override {
        if (frame) frame->SetActive(true);
    }
};

// In a window, what a button opens stands in the window's place until it is closed, as a question does.
void StandInPlaceOfWindow(const Node& button, Node& opened) {
    if (const auto window = button.GetInParents<DialogAnime>()) {
        window->window->SetActive(false);
        opened.Add<StandIn>().frame = window->window;
    }
}

void OpenHelp(const Node& button, const std::string& paramName, const std::string& spriteName, AtlasPtr atlas) {
    const auto help = CreateTemplate::CreateFromResources<WindowRuleHelp>();
    // Open raises for a key without text, so it runs before the frame is hidden; otherwise no
    // StandIn would be there to show it again.
    help->Open(paramName, spriteName, std::move(atlas));
    StandInPlaceOfWindow(button, help->node());
}

}  // namespace

void ButtonRule::Wake() {
    const Ref<Node> text = node().Find("Text");
    label_ = text->Get<Sprite>();
    labelWidgets_ = text->GetAllInChildren<Widget>();
    back_ = node().Find("Button")->Get<Sprite>();
}

void ButtonRule::SetValue(bool isEnable) {
    for (const Ref<Widget>& widget : labelWidgets_) widget->color = Color::Grey(isEnable ? 1 : unlitLevel);
    back_->SetSpriteName(isEnable ? litBack : unlitBack);
}

bool ButtonRule::isLit() const {
    // The back picture is the only record of the state, so both names must stay in step with
    // SetValue.
    return back_->spriteName() == litBack;
}

void ButtonRuleOpenHelp::OnClick() {
    // Atlas and sprite name are taken as a pair, since a name means something only within its
    // atlas.
    if (spriteName.empty()) {
        const Ref<Sprite> title = Get<ButtonRule>()->label();
        atlas = title->atlas();
        spriteName = title->spriteName();
    }
    // With an empty paramName the button must sit inside a RuleField.
    if (paramName.empty()) paramName = node().GetInParents<RuleField>()->paramName;
    OpenHelp(node(), paramName, spriteName, atlas);
}

void ButtonQuestion::OnClick() {
    if (!link) {
        OpenHelp(node(), paramName, label->spriteName(), label->atlas());
        return;
    }
    // Without a sibling title, or without a help button on it, the click does nothing.
    const Ref<Node> title = node().Find("../Title");
    if (const auto help = title ? title->Get<ButtonRuleOpenHelp>() : nullptr) help->OnClick();
}

void ButtonRuleOpenDetial::OnClick() {
    if (!windowDetail) return;
    const auto ruleView = node().GetInParents<RuleView>();
    // A button in a layer of depth 10 opens its detail at 12.
    const int depth = EnclosingPanelDepth(node()) + detailDepthStep;
    const auto detail = CreateTemplate::Create<WindowRuleDetail>(windowDetail);
    detail->Open(ruleView, depth);
    StandInPlaceOfWindow(node(), detail->node());
}

}  // namespace gorvex
