#include "platform/core/tables.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/device.h"
#include "platform/core/files.h"

namespace gorvex {

nlohmann::ordered_json LoadTable(std::string_view name) {
    const auto path = Device::current().assetsPath() / "tables" / fmt::format("{}.json", name);
    return nlohmann::ordered_json::parse(Files::ReadText(path));
}

}  // namespace gorvex
