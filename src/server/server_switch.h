// The feature switches of the last good boot exchange. They are saved, so they stay in force while offline.
#pragma once

#include <string>

#include "platform/core/ordered_map.h"
#include "storage/singleton.h"

namespace gorvex {

class ServerSwitch : public Singleton<ServerSwitch> {
public:
    // Neither is saved by itself.
    void Clear() { flags_.clear(); }
    void Set(const std::string& key, std::string value) { flags_[key] = std::move(value); }
    void Save() const;

    bool Has(std::string_view key) const { return flags_.contains(key); }
    // An absent switch is empty, false and 0.
    std::string Get(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    int GetInt(std::string_view key) const;

protected:
    void OnCreate() override;

private:
    OrderedMap<std::string, std::string> flags_;
};

}  // namespace gorvex
