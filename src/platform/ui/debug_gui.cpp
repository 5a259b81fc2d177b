/*
 * Lets a pass describe its controls to ImGui and draws the outcome with the scene's own triangles.
 * Update opens the frame, runs onPass and closes it; Draw converts what that frame rendered. A
 * control first calls Place, then ImGui, then Expose if it takes touches. That order matters:
 * Place decides the line, and Expose reads ImGui's last item.
 */
#include "platform/ui/debug_gui.h"

#include "platform/ui/debug_gui_state.h"

namespace gorvex {
namespace {

constexpr size_t roomForTyping = 256;
// ImGui measures a negative width back from the right edge, so the smallest one fills the line.
constexpr float wholeLine = -FLT_MIN;

// Controls with the same text stay apart by their place in the pass.
std::string Unique(const std::string& text, int place) {
    // ImGui hides what follows "##" but counts it for the identity, so a control keeps its state
    // only while as many controls as before precede it.
    return text + "##" + std::to_string(place);
}

void WrappedText(const std::string& text) {
    ImGui::PushTextWrapPos();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
}

}  // namespace

DebugGui::DebugGui(Vec2 virtualSize) : state_(std::make_unique<State>(virtualSize)) {}

DebugGui::~DebugGui() = default;

void DebugGui::Wake() {
    state_->Attach(node());
}

void DebugGui::Update() {
    state_->BeginFrame();
    onPass(*this);
    // The pass may have failed half-way, or have made another view's context the current one.
    ImGui::SetCurrentContext(state_->context);
    // Closes a scroll view that the pass left open, as ImGui wants its child ended before the
    // window.
    EndScrollView();
    state_->EndFrame();
}

void DebugGui::Space(float size) {
    state_->Place("");
    ImGui::Dummy(state_->rowLength ? ImVec2{size, 0} : ImVec2{0, size});
}

void DebugGui::Label(const std::string& text) {
    state_->Place(text);
    if (state_->rowLength) ImGui::AlignTextToFramePadding();
    ImGui::PushStyleColor(ImGuiCol_Text, Pack(textColor));
    WrappedText(text);
    ImGui::PopStyleColor();
}

void DebugGui::Box(const std::string& text) {
    state_->Place(text);
    const ImVec2 padding = ImGui::GetStyle().FramePadding, corner = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x, wrapWidth = width - 2 * padding.x;
    const char* const end = text.data() + text.size();
    // Reserves the place first; the frame and the text are then drawn over it. In 312 units of
    // width with a padding of 8 the text wraps at 296.
    ImGui::Dummy({width, ImGui::CalcTextSize(text.data(), end, false, wrapWidth).y + 2 * padding.y});

    ImDrawList& drawing = *ImGui::GetWindowDrawList();
    drawing.AddRectFilled(corner, ImGui::GetItemRectMax(), ImGui::GetColorU32(ImGuiCol_FrameBg));
    drawing.AddText(nullptr, 0, {corner.x + padding.x, corner.y + padding.y}, IM_COL32_WHITE, text.data(), end,
                    wrapWidth);
}

bool DebugGui::Button(const std::string& text, float width) {
    state_->Place(text);
    if (!state_->rowLength && (width <= 0 || width > ImGui::GetContentRegionAvail().x)) width = wholeLine;
    const bool isClicked = ImGui::Button(Unique(text, state_->controlCount).c_str(), {width, 0});
    state_->Expose(text);
    return isClicked;
}

bool DebugGui::Toggle(bool value, const std::string& text) {
    state_->Place(text);
    ImGui::PushStyleColor(ImGuiCol_Text, Pack(textColor));
    ImGui::Checkbox(Unique(text, state_->controlCount).c_str(), &value);
    ImGui::PopStyleColor();
    state_->Expose(text);
    return value;
}

std::string DebugGui::TextField(const std::string& text, const std::string& name) {
    state_->Place(text);
    // The last byte is kept for the closing zero, so one pass can add up to 255 bytes.
    std::string buffer = text + std::string(roomForTyping, '\0');
    ImGui::SetNextItemWidth(wholeLine);
    ImGui::InputText(Unique("", state_->controlCount).c_str(), buffer.data(), buffer.size());
    state_->Expose(name);
    if (ImGui::IsItemActive()) {
        const ImVec2 topLeft = ImGui::GetItemRectMin(), bottomRight = ImGui::GetItemRectMax();
        state_->isTyping = true;
        // ImGui's y runs down and the world's up, so the lower left corner is made of the left and
        // the bottom edge.
        state_->typingRect = {state_->ToWorld({topLeft.x, bottomRight.y}), state_->ToWorld({bottomRight.x, topLeft.y})};
    }
    return buffer.substr(0, buffer.find('\0'));
}

int DebugGui::SelectionGrid(int selected, std::span<const std::string> texts, int perRow) {
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    // A row has one gap fewer than buttons: 312 units, gaps of 4 and 3 per row give 101.33 each,
    // and three of them with two gaps make 312 again.
    const float width = (ImGui::GetContentRegionAvail().x + gap) / static_cast<float>(perRow) - gap;
    int chosen = selected;
    for (int i = 0; i < std::ssize(texts); ++i) {
        if (i % perRow == 0) BeginRow();
        const ImU32 face = ImGui::GetColorU32(i == selected ? ImGuiCol_ButtonActive : ImGuiCol_Button);
        ImGui::PushStyleColor(ImGuiCol_Button, face);
        if (Button(texts[i], width)) chosen = i;
        ImGui::PopStyleColor();
    }
    EndRow();
    return chosen;
}

void DebugGui::BeginRow() {
    state_->rowLength = 0;
}

void DebugGui::EndRow() {
    state_->rowLength.reset();
}

Vec2 DebugGui::BeginScrollView(Vec2 position) {
    state_->Place("");
    // The collider is measured on a stand-in, so that it lies below those of the content.
    const ImVec2 corner = ImGui::GetCursorPos();
    ImGui::Dummy(ImGui::GetContentRegionAvail());
    state_->Expose("ScrollView");
    ImGui::SetCursorPos(corner);

    ImGui::BeginChild("ScrollView");
    state_->isInScrollView = true;
    // Only a position that the caller changed is imposed; otherwise ImGui's own scrolling stands.
    if (position.y != state_->givenScroll) ImGui::SetScrollY(position.y);
    // Must come inside the child: it moves the current window and uses up the motion, so the outer
    // column stays still.
    state_->Scroll();
    // ImGui applies a new scroll when the child next begins. Going from 0 to 100 thus returns 0
    // now and 100 in the next pass, if the content is long enough.
    state_->givenScroll = ImGui::GetScrollY();
    return {position.x, state_->givenScroll};
}

void DebugGui::EndScrollView() {
    if (std::exchange(state_->isInScrollView, false)) ImGui::EndChild();
}

const std::vector<std::string>& DebugGui::texts() const {
    return state_->texts;
}

void DebugGui::Draw(DrawList& list, Color /*tint*/) {
    ImGui::SetCurrentContext(state_->context);
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    for (const ImDrawList* drawing : std::span(data->CmdLists, data->CmdListsCount)) {
        for (const ImDrawCmd& command : drawing->CmdBuffer) {
            std::vector<Vertex> vertices;
            std::vector<int> indices;
            // Each index gets a vertex of its own, so a quad's six indices become six vertices
            // numbered 0 to 5.
            for (const ImDrawIdx index : std::span(drawing->IdxBuffer.Data + command.IdxOffset, command.ElemCount)) {
                const ImDrawVert& vertex = drawing->VtxBuffer.Data[command.VtxOffset + index];
                indices.push_back(static_cast<int>(vertices.size()));
                vertices.push_back({state_->ToWorld(vertex.pos), vertex.col, {vertex.uv.x, vertex.uv.y}});
            }
            const ImVec4 clip = command.ClipRect;
            list.SetClip(Rect{state_->ToWorld({clip.x, clip.w}), state_->ToWorld({clip.z, clip.y})});
            list.AddTriangles(state_->font.texture(), vertices, indices);
        }
    }
}

}  // namespace gorvex
