/*
 * Turns strings and dates into the texts that the preference store holds, and back.
 */
#include "storage/prefs_value.h"

#include "platform/core/base64.h"
#include "platform/core/text.h"

namespace gorvex {

std::string PrefsValueString::GetValue() const {
    const std::string text = Preferences::GetString(key, defaultValue);
    // The default goes through the same decoding as a stored text, so with useBase64 it is given
    // in base64.
    return useBase64 ? Text::ToValidUtf8(AsText(Base64::Decode(text))) : text;
}

void PrefsValueString::Store(const std::string& value) const {
    Preferences::SetString(key, useBase64 ? Base64::Encode(AsBytes(value)) : value);
}

DateTime PrefsValueDate::GetValue() const {
    return DateTime::TryParse(Preferences::GetString(key, defaultValue.ToString())).value_or(defaultValue);
}

}  // namespace gorvex
