/*
 * Edits one line of text at a cursor, along with a composition: text from the input method that is
 * shown at the cursor but is not yet part of text_. Committed input and editing keys go through
 * Edit, which stores the result, calls Show and reports a real change. Show rebuilds the label and
 * its marks from the text, cursor, composition and focus, so a method that changes these calls it
 * afterwards. The focus itself lives in Input, where it can change without a call to this field.
 */
#include "platform/core/text.h"
#include "platform/scene/world.h"
#include "platform/ui/controls.h"

namespace gorvex {
namespace {

std::u32string OneLine(const std::string& text) {
    return Text::ToCodePoints(Text::StripControl(Text::ToValidUtf8(text)));
}

}  // namespace

void TextField::SetText(std::string text) {
    std::u32string characters = OneLine(text);
    // Limit and cursor count code points, not bytes, so no character is cut in half. A limit of 0
    // or less means none.
    if (characterLimit > 0) characters = characters.substr(0, characterLimit);
    text_ = Text::FromCodePoints(characters);
    cursor_ = characters.size();
    composition_.clear();
    Show();
}

bool TextField::hasFocus() const {
    return Input::current().textFocus.get() == this;
}

void TextField::Focus() {
    if (hasFocus() || !activeInHierarchy()) return;
    // The other field commits its composition and submits before this one takes the focus.
    if (auto* other = dynamic_cast<TextField*>(Input::current().textFocus.get())) other->Unfocus();
    Input::current().textFocus = this;
    cursor_ = Text::ToCodePoints(text_).size();
    Show();
}

void TextField::Unfocus() {
    if (!hasFocus()) return;
    Input::current().textFocus = nullptr;
    // What the player sees in the field is what they expect to have entered.
    OnText(std::exchange(composition_, {}));
    onSubmit();
}

void TextField::OnText(const std::string& text) {
    std::u32string characters = Text::ToCodePoints(text_);
    std::u32string added = OneLine(text);
    // With a limit of 10 and 8 characters there, 2 more fit. The floor of 0 matters where the text
    // is already over the limit, since a negative count would turn into a huge unsigned one.
    if (characterLimit > 0) added = added.substr(0, std::max(characterLimit - static_cast<int>(characters.size()), 0));
    composition_.clear();
    Edit(characters.insert(cursor_, added), cursor_ + added.size());
}

void TextField::OnComposition(const std::string& text) {
    composition_ = Text::FromCodePoints(OneLine(text));
    Show();
}

void TextField::OnKey(Key key) {
    if (!composition_.empty()) return;  // the keys belong to the input method
    std::u32string characters = Text::ToCodePoints(text_);
    // Staying at 0 keeps the unsigned cursor from wrapping; Backspace there erases nothing, and so
    // onChange is not called.
    const size_t before = cursor_ > 0 ? cursor_ - 1 : 0;
    switch (key) {
        case Key::Enter:
        case Key::Escape: return Unfocus();
        case Key::Backspace: return Edit(characters.erase(before, cursor_ - before), before);
        case Key::Delete: return Edit(characters.erase(cursor_, 1), cursor_);
        case Key::Left: return Edit(characters, before);
        case Key::Right: return Edit(characters, std::min(cursor_ + 1, characters.size()));
        case Key::Home: return Edit(characters, 0);
        case Key::End: return Edit(characters, characters.size());
    }
}

Rect TextField::caretWorldRect() const {
    return caret ? caret->worldRect() : label->worldRect();
}

void TextField::Wake() {
    node().GetOrAdd<Collider>().onClick.Add(*this, [this] {
        if (isLive()) Focus();
    });
    Input::current().onFingerDown.Add(*this, [this](const FingerEvent& finger) {
        if (hasFocus() && !node().collider()->Contains(World::current().ScreenToWorld(finger.position))) Unfocus();
    });
    Show();
}

void TextField::OnDisable() {
    if (!hasFocus()) return;
    // Unlike Unfocus, this drops the composition and does not submit.
    Input::current().textFocus = nullptr;
    composition_.clear();
    Show();
}

// The caret stands rather than blinks: drawn in software, each blink of it cost a waiting title 2 % of a core.
Wakeup TextField::NextWork() {
    const auto isBehind = [this](const Ref<Widget>& mark) { return mark && mark->activeSelf() != hasFocus(); };
    return isBehind(caret) || isBehind(focusMark) ? Wakeup::Now() : Wakeup::Never();
}

// The keys may be taken from the field without it, by another target.
void TextField::Update() {
    if (caret) caret->SetActive(hasFocus());
    if (focusMark) focusMark->SetActive(hasFocus());
}

void TextField::Edit(const std::u32string& edited, size_t newCursor) {
    const std::string previous = std::exchange(text_, Text::FromCodePoints(edited));
    cursor_ = newCursor;
    Show();
    // Comes last, so that a handler finds text, cursor and label in step. Mere cursor moves do not
    // get here with a difference.
    if (text_ != previous) onChange();
}

void TextField::Show() {
    if (!label) return;
    // The head's length in bytes is where text_ splits: in "aéb" with the cursor at 2, the head
    // has 3 bytes and "b" follows.
    const std::string head = Text::FromCodePoints(Text::ToCodePoints(text_).substr(0, cursor_));
    label->SetText(head + composition_ + text_.substr(head.size()));
    if (placeholder) placeholder->SetActive(label->text().empty() && !hasFocus());
    if (underline) underline->SetActive(!composition_.empty());
    if (focusMark) focusMark->SetActive(hasFocus());
    if (caret) caret->SetActive(hasFocus());
    if (!hasFocus()) return;

    // Caret and underline are placed in the space of the label's parent, for text that starts at
    // the label's left edge. With left at -100, a head 40 wide and a composition of 25, the
    // underline starts at -60 and the caret stands at -35.
    const float left = label->node().localPosition().x + label->localRect().min.x;
    const float from = left + label->WidthOf(head);
    const float to = left + label->WidthOf(head + composition_);
    if (caret) caret->node().SetLocalPosition(Vec2{to, 0});
    if (underline) {
        underline->node().SetLocalPosition(Vec2{from, underline->node().localPosition().y});
        underline->SetSize({to - from, underline->height()});
    }
}

}  // namespace gorvex
