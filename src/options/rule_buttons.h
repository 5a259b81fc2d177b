// The small buttons of the rule summary and of the rows: the lamp look, and what opens the help and detail windows.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace gorvex {

// A lamp with the children "Text" (its title picture) and "Button" (its back).
class ButtonRule : public Component {
public:
    void SetValue(bool isEnable);
    bool isLit() const;
    const Ref<Sprite>& label() const { return label_; }
    Event<>& onClick() const { return Get<Button>()->onClick; }

private:
    void Wake() override;

    Ref<Sprite> label_;
    std::vector<Ref<Widget>> labelWidgets_;
    Ref<Sprite> back_;
};

// What is left empty is taken, at the first click, from the lamp on the same node and from the row around it.
class ButtonRuleOpenHelp : public Component {
public:
    void OnClick();

    std::string spriteName;
    std::string paramName;
    AtlasPtr atlas;
};

// The question mark beside a row's title.
class ButtonQuestion : public Component {
public:
    void OnClick();

    bool link = true;  // opens the help of the sibling "Title" instead of its own
    std::string paramName;
    Ref<Sprite> label;
};

class ButtonRuleOpenDetial : public Component {
public:
    void OnClick();

    Layout windowDetail;  // the template of a WindowRuleDetail
};

}  // namespace gorvex
