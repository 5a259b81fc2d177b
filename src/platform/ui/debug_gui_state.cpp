/*
 * Runs one ImGui context per DebugGui and ties it to the scene. BeginFrame renews the font, feeds
 * the queued input and opens the window; EndFrame renders, switches off unused colliders and hands
 * over the text focus. In between, Place and Expose work for the controls. Touches, keys and
 * scrolling arrive through events and wait in queues or in scroll_ until the frame takes them.
 */
#include "platform/ui/debug_gui_state.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr float unitsPerNotch = 40;
// Its least corner lies beyond its greatest, so no point is inside.
constexpr Rect nowhere{{1, 1}, {0, 0}};
constexpr ImGuiWindowFlags bareWindow =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground;

constexpr std::pair<ImGuiKey, Key> keyMap[] = {
    {ImGuiKey_Escape, Key::Escape},  {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Delete, Key::Delete},  {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_Home, Key::Home},      {ImGuiKey_End, Key::End},
};

void SetStyle(ImGuiStyle& style) {
    style.WindowPadding = {4, 4};
    style.WindowBorderSize = 0;
    style.FramePadding = {8, 4};
    style.FrameRounding = 4;
    style.ItemSpacing = {4, 2};
    style.ScrollbarSize = 8;
    style.Colors[ImGuiCol_Button] = style.Colors[ImGuiCol_ButtonHovered] = {0.16f, 0.24f, 0.50f, 1};
    style.Colors[ImGuiCol_FrameBg] = style.Colors[ImGuiCol_FrameBgHovered] = {0.07f, 0.06f, 0.13f, 0.9f};
}

}  // namespace

// Takes the typed text while a field is active. Text goes to ImGui at once, keys through the queue
// of FeedKeys. The handlers of the colliders are registered with it as well.
class DebugGui::State::Keyboard : public TextTarget {
public:
    explicit Keyboard(State& state) : state_(state) {}

    void OnText(const std::string& text) override {
        // Text can arrive outside the pass, when another view's context may be current.
        ImGui::SetCurrentContext(state_.context);
        ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
    }
    void OnComposition(const std::string& /*text*/) override {}
    void OnKey(Key key) override { state_.keys_.push_back(key); }
    Rect caretWorldRect() const override { return state_.typingRect; }

private:
    void OnDisable() override {
        if (Input::current().textFocus.get() == this) Input::current().textFocus = nullptr;
    }

    State& state_;
};

DebugGui::State::State(Vec2 layoutSize) : size(layoutSize), context(ImGui::CreateContext()) {
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {size.x, size.y};
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [theirs, ours] : keyMap) io.KeyMap[theirs] = static_cast<int>(ours);
    SetStyle(ImGui::GetStyle());
}

DebugGui::State::~State() {
    ImGui::DestroyContext(context);
}

void DebugGui::State::Attach(Node& owner) {
    node_ = &owner.AddChild("Controls");
    keyboard_ = node_->Add<Keyboard>(*this);

    // Never touched itself: it takes over the drags and the wheel of the controls below it.
    Collider& column = node_->Add<Collider>();
    column.box = nowhere;
    column.onWheel.Add(*keyboard_, [this](float notches) { scroll_ -= notches * unitsPerNotch; });
    column.onDrag.Add(*keyboard_, [this](const DragEvent& drag) {
        isDragged_ = true;
        // Brings the drag to layout units: 96 on a screen 1920 high moves a layout 480 high by 24.
        scroll_ += drag.delta.y * size.y / World::current().screenSize().y;
    });
}

void DebugGui::State::BeginFrame() {
    ImGui::SetCurrentContext(context);
    // Before NewFrame, since ImGui locks the atlas during a frame. Characters first asked for in
    // this pass therefore show from the next frame on.
    font.Refresh(*ImGui::GetIO().Fonts);
    ImGui::GetIO().DeltaTime = std::max(Time::realDeltaTime(), 1e-4f);
    FeedFinger();
    FeedKeys();
    texts.clear();
    controlCount = 0;
    rowLength.reset();
    isTyping = false;
    usedColliders_ = 0;

    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({size.x, size.y});
    ImGui::Begin("Debug", nullptr, bareWindow);
}

void DebugGui::State::EndFrame() {
    // A scroll view has already used up the motion; without one it moves the whole column.
    Scroll();
    ImGui::End();
    ImGui::Render();
    for (size_t i = usedColliders_; i < colliders_.size(); ++i) colliders_[i]->SetActive(false);

    Ref<TextTarget>& focus = Input::current().textFocus;
    if (isTyping && keyboard_->isLive()) focus = keyboard_;
    if (!isTyping && focus == keyboard_) focus = nullptr;
}

void DebugGui::State::Place(const std::string& text) {
    ++controlCount;
    font.Ask(text);
    if (!text.empty()) texts.push_back(text);
    // The first control of a row finds 0 and starts the line; the second finds 1 and joins it.
    if (rowLength && (*rowLength)++ > 0) ImGui::SameLine();
}

void DebugGui::State::Expose(const std::string& name) {
    // Colliders are reused by order: the third exposed control of a frame gets the third collider,
    // renamed and resized below.
    if (usedColliders_ == colliders_.size()) {
        Collider& added = node_->AddChild(name).Add<Collider>();
        added.onPress.Add(*keyboard_, [this](bool isDown) { presses_.push_back(isDown); });
        colliders_.emplace_back(added);
    }
    const auto local = [this](ImVec2 topLeft, ImVec2 bottomRight) {
        const Rect world{ToWorld({topLeft.x, bottomRight.y}), ToWorld({bottomRight.x, topLeft.y})};
        return node_->pose().Inverse().Bounds(world);
    };
    const ImDrawList& drawing = *ImGui::GetWindowDrawList();
    const Rect visible = local(drawing.GetClipRectMin(), drawing.GetClipRectMax());

    Collider& collider = *colliders_[usedColliders_++];
    collider.node().name = name;
    // What is scrolled out of the window's clip takes no touches, and a control cut by its edge
    // only on the part that shows.
    collider.box = ImGui::IsItemVisible()
                       ? local(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()).Intersection(visible)
                       : nowhere;
    collider.SetActive(true);
}

void DebugGui::State::Scroll() {
    if (scroll_ != 0) ImGui::SetScrollY(ImGui::GetScrollY() + std::exchange(scroll_, 0));
}

Vec2 DebugGui::State::ToWorld(ImVec2 point) const {
    // For a layout of 320 by 480, (160, 240) becomes the world's origin and (0, 0) the upper left
    // corner of the view.
    return Vec2{point.x / size.x - 0.5f, 0.5f - point.y / size.y} * World::current().viewSize();
}

Vec2 DebugGui::State::FromWorld(Vec2 world) const {
    return (Vec2{world.x, -world.y} / World::current().viewSize() + 0.5f) * size;
}

void DebugGui::State::FeedFinger() {
    ImGuiIO& io = ImGui::GetIO();
    const bool wasDown = io.MouseDown[0];
    if (!presses_.empty()) {
        io.MouseDown[0] = presses_.front();
        presses_.pop_front();
        if (io.MouseDown[0]) isDragged_ = false;
    }
    // A press that became a drag ends away from its control, so it is no click.
    const Vec2 finger = FromWorld(World::current().ScreenToWorld(Input::current().fingerPosition()));
    // wasDown keeps the position for the frame of the release, as ImGui counts a click only when
    // the button goes up over the control.
    const bool isThere = (wasDown || io.MouseDown[0]) && !isDragged_;
    io.MousePos = isThere ? ImVec2{finger.x, finger.y} : ImVec2{-FLT_MAX, -FLT_MAX};
}

// A key is down for one frame and up for the next.
void DebugGui::State::FeedKeys() {
    bool wasAnyDown = false;
    for (const auto& [theirs, ours] : keyMap) {
        wasAnyDown |= std::exchange(ImGui::GetIO().KeysDown[static_cast<int>(ours)], false);
    }
    // Two waiting Backspaces go down in frames 1 and 3; without the gap ImGui would see one long
    // press.
    if (wasAnyDown || keys_.empty()) return;
    ImGui::GetIO().KeysDown[static_cast<int>(keys_.front())] = true;
    keys_.pop_front();
}

}  // namespace gorvex
