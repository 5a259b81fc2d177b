/*
 * Runs the rows that each show and change one parameter. Wake binds the parameter and finds the
 * row's parts, Start draws the row and connects its controls, and every later choice goes through
 * SetParam. Each kind of row sets its ParamType in Wake, after the base Wake, and the conversions
 * to and from int depend on it.
 */
#include "options/rows/rule_field.h"

#include <stdexcept>

#include "options/rows/rule_field_dropdown.h"

namespace gorvex {
namespace {

// One flag for all rows; the switches and popups ask it before they act on a click.
PerRun<bool> rowsAreChangable;

[[noreturn]] void RaiseNotWhole() {
    throw std::logic_error("paramType=Float");
}

}  // namespace

bool RuleField::changable() {
    return *rowsAreChangable;
}

void RuleField::SetChangable(bool changable) {
    *rowsAreChangable = changable;
}

void RuleField::Wake() {
    title_ = Part<ButtonRule>("Title");
    GlobalData& data = GlobalData::instance();
    param_ = isConfig ? ReflectionParam(&data.config, paramName) : ReflectionParam(&data.rule, paramName);
    // Children learn their parent from the parent's Wake, not from their own.
    for (const Ref<RuleField>& child : children) child->parent_ = this;
}

void RuleField::SetParam(ParamValue value) {
    // Written first, so that the titles below are drawn from the new value.
    param_.SetParam(value);
    UpdateTitle();
    UpdateTitleChildren();
    // Switching on a rule whose parent is off switches the parent on too, and that call may climb
    // further. The parent's own Int2Obj makes the 1 into true for a Bool row.
    if (!isConfig && parent_ && isEnabled() && !parent_->isEnabled()) parent_->SetParam(parent_->Int2Obj(1));
    OnChangeParam();
}

void RuleField::UpdateTitle() {
    // A row that is on under a parent that is off keeps its value, but its title stays dark.
    title_->SetValue(isEnabled() && (!parent_ || parent_->isEnabled()));
}

void RuleField::UpdateTitleChildren() {
    for (const Ref<RuleField>& child : children) child->UpdateTitle();
}

ParamValue RuleField::Int2Obj(int i) const {
    if (paramType_ == ParamType::Float) RaiseNotWhole();
    // For a Bool only 1 means true, so 2 would give false, while for an Int it stays 2.
    return paramType_ == ParamType::Bool ? ParamValue(i == 1) : ParamValue(i);
}

int RuleField::Obj2Int(ParamValue value) const {
    if (paramType_ == ParamType::Float) RaiseNotWhole();
    return paramType_ == ParamType::Bool ? static_cast<int>(std::get<bool>(value)) : std::get<int>(value);
}

bool RuleField::Obj2Bool(ParamValue value) const {
    return paramType_ == ParamType::Float ? std::get<float>(value) > 0 : Obj2Int(value) > 0;
}

void RuleFieldBool::Wake() {
    RuleField::Wake();
    SetParamType(ParamType::Bool);
    buttonOn_ = Part<ButtonRule>("On");
    buttonOff_ = Part<ButtonRule>("Off");
}

void RuleFieldBool::Start() {
    UpdateTitle();
    buttonOn_->onClick().Add(*this, [this] { OnButtonOn(); });
    buttonOff_->onClick().Add(*this, [this] { OnButtonOff(); });
}

void RuleFieldBool::UpdateTitle() {
    RuleField::UpdateTitle();
    // The two halves show the row's own value, even while the parent keeps the title dark.
    buttonOn_->SetValue(isEnabled());
    buttonOff_->SetValue(!isEnabled());
}

void RuleFieldBool::OnButtonOn() {
    if (changable()) SetParam(true);
}

void RuleFieldBool::OnButtonOff() {
    if (changable()) SetParam(false);
}

void RuleFieldPopup::Wake() {
    RuleField::Wake();
    SetParamType(ParamType::Int);
    buttonOpen_ = Part<ButtonRule>("PopupList/ButtonOpen");
    dropdown_ = Part<RuleFieldDropdown>("PopupList/DropdownList");
}

void RuleFieldPopup::Start() {
    UpdateTitle();
    buttonOpen_->onClick().Add(*this, [this] { OnButtonToggle(); });
}

void RuleFieldPopup::UpdateTitle() {
    RuleField::UpdateTitle();
    // A stored value may be one that no item stands for.
    const Ref<Sprite> chosen = dropdown_->GetTitleSprite(Obj2Int(value()));
    Sprite& shown = *buttonOpen_->label();
    shown.SetSpriteName(chosen ? chosen->spriteName() : "");
    // Comes after the name, because the natural size is that of the picture just set.
    shown.FitNaturalSize();
    if (chosen) shown.node().SetLocalScale(chosen->node().localScale());
}

void RuleFieldPopup::OnButtonToggle() {
    if (!changable()) return;
    if (dropdown_->isOpen()) {
        dropdown_->Close();
    } else {
        // The list deals in ints, and Int2Obj turns the choice into the row's type before it is
        // stored.
        dropdown_->Open(Obj2Int(value()), [this](int choice) { SetParam(Int2Obj(choice)); });
    }
}

void RuleFieldPopupBool::Wake() {
    RuleFieldPopup::Wake();
    // Replaces the Int that the popup's Wake has just set, so it must come second. Items 0 and 1
    // then stand for false and true.
    SetParamType(ParamType::Bool);
}

void ConfigFieldSlider::Wake() {
    RuleField::Wake();
    SetParamType(ParamType::Float);
}

void ConfigFieldSlider::Start() {
    RuleField::Start();
    // While initialized_ is still false, a change that the slider reports during this call is not
    // written back as a choice of the player.
    node().GetInChildren<Slider>()->SetValue(std::get<float>(value()));
    initialized_ = true;
}

void ConfigFieldSlider::OnChangeSlider(float sliderValue) {
    if (initialized_) SetParam(sliderValue);
}

}  // namespace gorvex
