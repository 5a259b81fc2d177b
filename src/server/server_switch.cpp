/*
 * Keeps the switches as text in one saved dictionary and converts them only when they are read.
 * GetBool and GetInt both go through Get.
 */
#include "server/server_switch.h"

#include "storage/array_util.h"
#include "storage/save_manager.h"

namespace gorvex {
namespace {

constexpr char LABEL[] = "d8dKWEBY1zV0aa0g";

}  // namespace

void ServerSwitch::OnCreate() {
    SaveManager::Load(LABEL,
                      [this](BinaryReader& reader) { flags_ = ArrayUtil::ReadDic<std::string, std::string>(reader); });
}

void ServerSwitch::Save() const {
    SaveManager::Save(LABEL, [this](BinaryWriter& writer) { ArrayUtil::Write(writer, flags_); }, "1");
}

std::string ServerSwitch::Get(std::string_view key) const {
    return Has(key) ? flags_.at(key) : "";
}

bool ServerSwitch::GetBool(std::string_view key) const {
    const std::string value = Text::ToLower(Get(key));
    // "True" and "1" count as true; "yes" and "2" do not.
    return value == "true" || value == "1";
}

int ServerSwitch::GetInt(std::string_view key) const {
    // A text that is no number also gives 0, so only Has tells it from an absent switch.
    return Text::TryParseInt(Get(key)).value_or(0);
}

}  // namespace gorvex
