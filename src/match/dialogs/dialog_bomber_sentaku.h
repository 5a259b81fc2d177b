// The panel in which the human names the numbers of a 12-bomber.
#pragma once

#include <vector>

#include "engine/gx_card.h"
#include "match/dialogs/button_in_game.h"

namespace gorvex {

// One number of the panel. Its node carries the collider.
class ButtonBomberSelect : public Component {
public:
    bool selected() const { return selected_; }
    void SetSelected(bool selected);
    // The card that stands for the number.
    GxCard GetCard() const;

    GxCard::Number number = GxCard::Number::_03;
    Ref<Widget> textWidget;
    Ref<Sprite> backSprite;

private:
    void Wake() override;
    void Redraw();

    bool selected_ = false;
};

class DialogBomberSentaku : public Component {
public:
    void Open(int bomberNum, Action onFinish);
    void Close();
    // One card a number; empty after a pass.
    const CardList& result() const { return result_; }

    void OnClickButton(ButtonBomberSelect& button);
    void OnButtonSuteru();
    void OnButtonPass();
    void OnButtonCancel();
    // The window is out of the way while the peek button is held.
    void OnPressButtonHide() { ShowWindow(false); }
    void OnReleaseButtonHide() { ShowWindow(true); }

    Ref<ButtonInGame> buttonSuteru;
    Ref<Node> buttonCancel;
    Ref<Node> buttonPass;
    std::vector<Ref<ButtonBomberSelect>> buttonBombers;
    Ref<Label> label;
    Ref<Node> windowRoot;
    Ref<Widget> buttonHide;

private:
    CardList Picks() const;
    void UnselectAll();
    void UpdateButtons();
    void ShowWindow(bool shown);

    CardList result_;
    int bomberNum_ = 0;
    Action onFinish_;
};

}  // namespace gorvex
