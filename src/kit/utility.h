// Small helpers that several screens share.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <ranges>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/chance.h"
#include "platform/scene/world.h"

namespace gorvex {
class DebugGui;
}

namespace gorvex::Utility {

// The tag of the node that carries a screen's controller.
inline constexpr char controllerTag[] = "GameController";

template <class T>
Ref<T> FindWithTag() {
    const Ref<Node> controller = World::current().FindWithTag(controllerTag);
    return controller ? controller->Get<T>() : nullptr;
}

template <std::ranges::random_access_range List>
void Shuffle(List& list) {
    std::ranges::shuffle(list, Chance::generator());
}

// A subtree whose root the test accepts is left out.
using NodeTest = std::function<bool(Node&)>;
using NodeAction = std::function<void(Node&)>;
void ActionAllChildren(AnyNode t, const NodeAction& action, const NodeTest& ignore = {});
void ActionAllChildren(const std::vector<Ref<Node>>& roots, const NodeAction& action, const NodeTest& ignore = {});
void SetCollision(AnyNode t, bool enabled, const NodeTest& ignore = {});
void SetVisible(AnyNode t, bool enabled, const NodeTest& ignore = {});

template <class T>
std::vector<Ref<T>> GetComponentsInChildrenSorted(AnyNode parent) {
    std::vector<Ref<T>> all = parent->GetAllInChildren<T>();
    std::ranges::stable_sort(all, {}, [](const Ref<T>& component) { return component->node().name; });
    return all;
}

// For an enumeration whose values run without a gap.
template <class Enum>
std::vector<Enum> GetEnumValues(Enum first, Enum last) {
    std::vector<Enum> values;
    for (int value = static_cast<int>(first); value <= static_cast<int>(last); ++value) {
        values.push_back(static_cast<Enum>(value));
    }
    return values;
}

// Gives the node debug controls that are laid out on a virtual screen of this size, above everything else.
DebugGui& SetGUIMatrix(AnyNode owner, float width, float height);

std::string loadedLevelName();
Ref<Node> pickObject(Vec2 screenPos);
std::string GetPath(const Ref<Node>& t);
void MakePixelPerfectIgnoreScale(Widget& widget);
std::string HankakuNumberToZenkaku(std::string_view src);
void OpenMail(const std::string& to, const std::string& subject, const std::string& body);

// Error reports flatten values into text: what is nested loses its quotes, so every member is one plain string.
struct JsonValue {
    template <class T>
    JsonValue(const T& value);

    std::string text;
};
using JsonMap = std::vector<std::pair<std::string, JsonValue>>;

std::string JsonEncode(const JsonMap& map);
std::string JsonEncodeList(const std::vector<JsonValue>& items);

template <class T>
std::string ToJsonValue(const T& value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return "null";
    } else if constexpr (std::convertible_to<T, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (requires { value.begin()->first; }) {
        static_assert(std::convertible_to<decltype(value.begin()->first), std::string>, "Hashtable not support");
        return JsonEncode(JsonMap(value.begin(), value.end()));
    } else if constexpr (std::ranges::range<T>) {
        return JsonEncodeList(std::vector<JsonValue>(std::ranges::begin(value), std::ranges::end(value)));
    } else if constexpr (requires { value.has_value(); }) {
        return value ? ToJsonValue(*value) : "null";
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (requires { ToString(value); }) {
        return std::string(ToString(value));
    } else {
        return fmt::format("{}", value);
    }
}

template <class T>
JsonValue::JsonValue(const T& value) : text(ToJsonValue(value)) {}

inline std::string ToJsonValue(const JsonValue& value) {
    return value.text;
}

}  // namespace gorvex::Utility
