// One typed entry of the preference store under a fixed key. Nothing is cached, so two values on one key agree, and
// a value may be a constant that outlives the run.
#pragma once

#include <string>
#include <utility>

#include "platform/core/date_time.h"
#include "platform/core/preferences.h"

namespace gorvex {

template <class T>
class PrefsValue {
public:
    PrefsValue(std::string key, T defaultValue, bool autoSave = true)
        : key(std::move(key)), defaultValue(std::move(defaultValue)), autoSave(autoSave) {}
    virtual ~PrefsValue() = default;

    T value() const { return GetValue(); }

    void SetValue(const T& value) const {
        Store(value);
        if (autoSave) Save();
    }

    // Flushes the whole store, not only this key.
    void Save() const { Preferences::Save(); }

    void Delete() const {
        if (!Preferences::HasKey(key)) return;
        Preferences::DeleteKey(key);
        if (autoSave) Save();
    }

    const std::string key;
    const T defaultValue;
    const bool autoSave;

private:
    virtual T GetValue() const = 0;
    virtual void Store(const T& value) const = 0;
};

class PrefsValueBool final : public PrefsValue<bool> {
public:
    using PrefsValue::PrefsValue;

private:
    bool GetValue() const override { return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1; }
    void Store(const bool& value) const override { Preferences::SetInt(key, value ? 1 : 0); }
};

class PrefsValueInt final : public PrefsValue<int> {
public:
    using PrefsValue::PrefsValue;

private:
    int GetValue() const override { return Preferences::GetInt(key, defaultValue); }
    void Store(const int& value) const override { Preferences::SetInt(key, value); }
};

class PrefsValueFloat final : public PrefsValue<float> {
public:
    using PrefsValue::PrefsValue;

private:
    float GetValue() const override { return Preferences::GetFloat(key, defaultValue); }
    void Store(const float& value) const override { Preferences::SetFloat(key, value); }
};

class PrefsValueString final : public PrefsValue<std::string> {
public:
    PrefsValueString(std::string key, std::string defaultValue, bool useBase64 = false, bool autoSave = true)
        : PrefsValue(std::move(key), std::move(defaultValue), autoSave), useBase64(useBase64) {}

    const bool useBase64;

private:
    std::string GetValue() const override;
    void Store(const std::string& value) const override;
};

// Kept to whole seconds. A stored text that is no date reads as the default.
class PrefsValueDate final : public PrefsValue<DateTime> {
public:
    using PrefsValue::PrefsValue;

private:
    DateTime GetValue() const override;
    void Store(const DateTime& value) const override { Preferences::SetString(key, value.ToString()); }
};

}  // namespace gorvex
