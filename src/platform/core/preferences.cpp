/*
 * Serves the preferences from one JSON object in memory. Store reads the file as it is built; the
 * setters and deletes change only the memory and mark it, and Flush writes the whole object when
 * Save asks or the Store ends. A getter falls back to the default when the key is absent or holds
 * another type.
 */
#include "platform/core/preferences.h"

#include <nlohmann/json.hpp>

#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace gorvex::Preferences {
namespace {

using nlohmann::json;

class Store {
public:
    Store() {
        if (!Files::Exists(path_)) return;
        LogFailure([this] {
            json stored = json::parse(Files::ReadText(path_), nullptr, false);
            // With exceptions off, broken text parses to a discarded value, which is no object
            // either. The failure is logged, the entries stay empty, and the file remains as it is
            // until a change is flushed.
            if (!stored.is_object()) throw std::runtime_error("the preference file is damaged");
            entries_ = std::move(stored);
        });
    }
    ~Store() { Flush(); }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Null when the key is absent.
    json Get(std::string_view key) const {
        const auto entry = entries_.find(key);
        return entry == entries_.end() ? json() : *entry;
    }

    void Set(std::string_view key, json value) {
        json& entry = entries_[std::string(key)];
        // JSON numbers 1 and 1.0 compare equal, so the type is checked too; otherwise SetFloat
        // over a stored integer 1 would be dropped and GetFloat would return its default.
        if (entry == value && entry.is_number_float() == value.is_number_float()) return;
        entry = std::move(value);
        isChanged_ = true;
    }

    // An erase that finds nothing must not clear the mark of an earlier change.
    void Erase(std::string_view key) { isChanged_ |= entries_.erase(std::string(key)) > 0; }

    void Clear() {
        entries_.clear();
        isChanged_ = true;
    }

    void Flush() {
        if (!isChanged_) return;
        LogFailure([this] {
            // Text that is not valid UTF-8 gets replacement characters, where dump would otherwise
            // throw. The mark is cleared only after the write, so a failed one is tried again at
            // the next Flush.
            Files::WriteText(path_, entries_.dump(1, ' ', false, json::error_handler_t::replace));
            isChanged_ = false;
        });
    }

private:
    // A folder of its own keeps it apart from the save files, which can be deleted without it.
    std::filesystem::path path_ = Device::current().dataPath() / "preferences" / "preferences.json";
    json entries_ = json::object();
    bool isChanged_ = false;
};

PerRun<Store> store;

}  // namespace

int GetInt(std::string_view key, int defaultValue) {
    const json entry = store->Get(key);
    // A stored float is not converted: 3.0 gives the default here.
    return entry.is_number_integer() ? entry.get<int>() : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue) {
    const json entry = store->Get(key);
    return entry.is_number_float() ? entry.get<float>() : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    const json entry = store->Get(key);
    return entry.is_string() ? entry.get<std::string>() : std::string(defaultValue);
}

void SetInt(std::string_view key, int value) {
    store->Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    store->Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    store->Set(key, value);
}

bool HasKey(std::string_view key) {
    // A null stored in the file counts as absent.
    return !store->Get(key).is_null();
}

void DeleteKey(std::string_view key) {
    store->Erase(key);
}

void DeleteAll() {
    store->Clear();
}

void Save() {
    store->Flush();
}

}  // namespace gorvex::Preferences
