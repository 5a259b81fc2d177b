// What the services that this program plays by itself have in common: a place in the world that outlives the screens,
// and a file beside the data folder, since a service's books do not go when the app's data is deleted.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/world.h"

namespace gorvex::LocalService {

// The delay of an answer that does not come.
inline constexpr double never = std::numeric_limits<double>::infinity();

// The one service of this type in the running world, made on first use.
template <class Service>
Service& InWorld(const std::string& name) {
    Node& root = World::current().root();
    if (const Ref<Node> node = root.Find(name)) return *node->Get<Service>();
    Node& node = root.AddChild(name);
    node.KeepAcrossScreens();
    return node.Add<Service>();
}

// A missing file calls nothing; an unreadable one is logged.
void ReadBooks(const std::string& fileName, const std::function<void(const nlohmann::json&)>& read);
// False, and logged, when the file could not be written.
bool WriteBooks(const std::string& fileName, const nlohmann::json& books);

}  // namespace gorvex::LocalService
