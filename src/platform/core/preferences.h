// The persistent store of small values by key. Writes are seen at once and become durable with Save, or when the
// run ends. An entry of another kind than the one asked for reads as the default.
#pragma once

#include <string>
#include <string_view>

namespace gorvex::Preferences {

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// A failure is logged; the next call tries again.
void Save();

}  // namespace gorvex::Preferences
