// The list of choices that unfolds below a row's button. Requests made while it folds or unfolds are dropped.
#pragma once

#include <functional>
#include <vector>

#include "kit/my_tween.h"
#include "platform/ui/sprite.h"

namespace gorvex {

class RuleFieldDropdownItem : public Component {
public:
    void OnClick() { onClick(param); }
    void SetCollision(bool enabled);
    MyTween& TweenOpen();
    MyTween& TweenClose();
    Ref<Sprite> titleSprite() const;

    int param = 0;
    Event<int> onClick;

private:
    void Wake() override { posOpen_ = node().localPosition(); }

    Vec3 posOpen_{0, 0, 0};
};

class RuleFieldDropdown : public Component {
public:
    using ResultHandler = std::function<void(int choice)>;

    // onResult is called at most once.
    void Open(int currentParam, ResultHandler onResult);
    void Close();
    bool isOpen() const { return activeSelf(); }

    // None for a value without an item.
    Ref<Sprite> GetTitleSprite(int param);

    void OnButton(int param);
    void OnClick() { Close(); }

private:
    void Wake() override;
    void Start() override;

    const std::vector<Ref<RuleFieldDropdownItem>>& items();
    Ref<RuleFieldDropdownItem> ItemOf(int param);
    void SetCollision(bool enabled);
    void MoveCursor(int param);
    void SetButtonDepth(int base);
    Routine AnimateOpen();
    Routine AnimateClose();

    Ref<Node> frameUpper_;
    Ref<Node> frameUnder_;
    Ref<Node> cursor_;
    std::vector<Ref<RuleFieldDropdownItem>> items_;
    std::vector<Ref<Widget>> widgets_;  // of the row's button
    std::vector<int> depths_;
    ResultHandler onResult_;
    bool animating_ = false;
};

}  // namespace gorvex
