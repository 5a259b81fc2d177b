#include "kit/utility.h"

#include "kit/tressly_lib.h"
#include "platform/core/text.h"
#include "platform/ui/debug_gui.h"
#include "platform/ui/theme.h"

namespace gorvex::Utility {
namespace {

std::string WithoutQuotes(std::string text) {
    std::erase_if(text, [](char letter) { return letter == '"' || letter == '\\'; });
    return text;
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char letter : WithoutQuotes(text)) {
        if (static_cast<unsigned char>(letter) < ' ') {
            quoted += fmt::format("\\u{:04x}", static_cast<int>(letter));
        } else {
            quoted += letter;
        }
    }
    return quoted + '"';
}

}  // namespace

void ActionAllChildren(AnyNode t, const NodeAction& action, const NodeTest& ignore) {
    if (ignore && ignore(*t)) return;
    action(*t);
    // By index: the action may add children.
    for (size_t i = 0; i < t->children().size(); ++i) ActionAllChildren(*t->children()[i], action, ignore);
}

void ActionAllChildren(const std::vector<Ref<Node>>& roots, const NodeAction& action, const NodeTest& ignore) {
    for (const Ref<Node>& root : roots) ActionAllChildren(root, action, ignore);
}

void SetCollision(AnyNode t, bool enabled, const NodeTest& ignore) {
    const auto set = [enabled](Node& node) {
        if (node.collider()) node.collider()->SetEnabled(enabled);
    };
    ActionAllChildren(t, set, ignore);
}

void SetVisible(AnyNode t, bool enabled, const NodeTest& ignore) {
    const auto set = [enabled](Node& node) {
        if (node.widget()) node.widget()->SetEnabled(enabled);
    };
    ActionAllChildren(t, set, ignore);
}

DebugGui& SetGUIMatrix(AnyNode owner, float width, float height) {
    Node& layer = owner->AddChild("DebugLayer");
    layer.Add<Panel>().depth = theme::layer::system;
    return layer.AddChild("Gui").Add<DebugGui>(Vec2{width, height});
}

std::string loadedLevelName() {
    return World::current().screenName();
}

Ref<Node> pickObject(Vec2 screenPos) {
    const Ref<Collider> hit = World::current().HitTest(screenPos);
    return hit ? &hit->node() : nullptr;
}

std::string GetPath(const Ref<Node>& t) {
    return t ? t->path() : "null";
}

void MakePixelPerfectIgnoreScale(Widget& widget) {
    widget.FitNaturalSize();
}

std::string HankakuNumberToZenkaku(std::string_view src) {
    std::u32string letters = Text::ToCodePoints(src);
    for (char32_t& letter : letters) {
        if (letter >= U'0' && letter <= U'9') letter += U'０' - U'0';
    }
    return Text::FromCodePoints(letters);
}

void OpenMail(const std::string& to, const std::string& subject, const std::string& body) {
    TresslyLib::MailTo(to, subject, body);
}

std::string JsonEncode(const JsonMap& map) {
    std::vector<std::string> members;
    for (const auto& [key, value] : map) members.push_back(JsonString(key) + ":" + JsonString(value.text));
    return "{" + Text::Join(members, ",") + "}";
}

std::string JsonEncodeList(const std::vector<JsonValue>& items) {
    std::vector<std::string> texts;
    for (const JsonValue& item : items) texts.push_back(WithoutQuotes(item.text));
    return "[" + Text::Join(texts, ",") + "]";
}

}  // namespace gorvex::Utility
