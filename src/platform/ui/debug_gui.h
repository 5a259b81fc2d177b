// Immediate-mode controls for the debug views. The pass runs once a frame and lists the controls from the top down;
// a control answers in the pass after the one in which it was touched.
//
//     node().AddChild("Gui").Add<DebugGui>(Vec2{320, 480}).onPass.Add(*this, [this](DebugGui& gui) {
//         if (gui.Button("戻る")) Close();
//     });
//
// Every control that takes touches has a child node with a collider, named by its text; elsewhere touches fall through.
// A column that outgrows the screen scrolls.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/widget.h"

namespace gorvex {

class DebugGui : public Widget {
public:
    // The layout's size; it is stretched over the whole screen. Sizes below are in its units.
    explicit DebugGui(Vec2 virtualSize);
    ~DebugGui() override;

    // For use inside a pass only.
    void Space(float size);
    void Label(const std::string& text);
    // The text in a frame, from its upper left.
    void Box(const std::string& text);
    // Without a width it fills the line, or in a row fits its text.
    bool Button(const std::string& text, float width = 0);
    // These three return the value as the user left it.
    bool Toggle(bool value, const std::string& text);
    std::string TextField(const std::string& text, const std::string& name = "TextField");
    int SelectionGrid(int selected, std::span<const std::string> texts, int perRow);

    // What lies between stands side by side.
    void BeginRow();
    void EndRow();
    // Takes the rest of the screen. Returns the position as the user left it.
    Vec2 BeginScrollView(Vec2 position);
    void EndScrollView();

    // What the last pass showed.
    const std::vector<std::string>& texts() const;

    void Draw(DrawList& list, Color tint) override;

    Event<DebugGui&> onPass;
    Color textColor;  // of labels and toggles

private:
    struct State;

    void Wake() override;
    void Update() override;

    std::unique_ptr<State> state_;
};

}  // namespace gorvex
