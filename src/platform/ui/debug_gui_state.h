// Dear ImGui behind the debug controls: its frame, and its link to the scene's finger and keyboard.
#pragma once

#include <imgui.h>

#include <deque>

#include "platform/scene/input.h"
#include "platform/ui/debug_font.h"
#include "platform/ui/debug_gui.h"

namespace gorvex {

struct DebugGui::State {
    class Keyboard;

    explicit State(Vec2 layoutSize);
    ~State();

    void Attach(Node& owner);
    void BeginFrame();
    void EndFrame();

    // Before every control: notes its text and, in a row, puts it beside the last one.
    void Place(const std::string& text);
    // After a control: lets touches reach it, under this name.
    void Expose(const std::string& name);
    // Moves the innermost column by what the finger and the wheel have asked for.
    void Scroll();
    Vec2 ToWorld(ImVec2 point) const;

    Vec2 size;
    ImGuiContext* context;
    DebugFont font;
    std::vector<std::string> texts;
    int controlCount = 0;
    std::optional<int> rowLength;
    bool isInScrollView = false;
    float givenScroll = 0;  // what the scroll view last returned
    bool isTyping = false;
    Rect typingRect;

private:
    Vec2 FromWorld(Vec2 world) const;
    void FeedFinger();
    void FeedKeys();

    Node* node_ = nullptr;
    Ref<TextTarget> keyboard_;
    std::vector<Ref<Collider>> colliders_;
    size_t usedColliders_ = 0;
    std::deque<bool> presses_;  // ImGui sees one change a frame
    std::deque<Key> keys_;
    bool isDragged_ = false;
    float scroll_ = 0;
};

}  // namespace gorvex
