// The settings record in its three forms: the settings file, the server's copy, and the XML of older releases.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "kit/global_data.h"
#include "platform/audio/audio.h"

namespace gorvex {
namespace {

using Config = GlobalData::Config;

// In the order of the settings file.
template <class Record, class Visitor>
void ForEachField(Record& config, Visitor visit) {
    // These names are the keys in both JSON and XML, so a renamed one no longer finds its stored
    // value.
    visit("sound", config.sound);
    visit("soundVolumeBgm", config.soundVolumeBgm);
    visit("soundVolumeSe", config.soundVolumeSe);
    visit("soundBgmInGame", config.soundBgmInGame);
    visit("vibration", config.vibration);
    visit("autoPass", config.autoPass);
    visit("hispeed", config.hispeed);
    visit("gacha", config.gacha);
    visit("gachaHiSpeed", config.gachaHiSpeed);
    visit("gameCenter", config.gameCenter);
    visit("layoutDUO", config.layoutDUO);
}

float ValidVolume(double volume) {
    // NaN needs its own test, as it fails the comparisons in clamp and would pass through.
    // Otherwise 1.5 becomes 1 and -0.2 becomes 0.
    return std::isnan(volume) ? 1.f : static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

// Takes a double so that a fraction is not cut to a valid number: 1 is A, 2 is B, and 1.5, 3 or 7
// give RANDOM.
InGameBgm ValidBgm(double value) {
    for (const InGameBgm bgm : {InGameBgm::A, InGameBgm::B}) {
        if (value == static_cast<int>(bgm)) return bgm;
    }
    return InGameBgm::RANDOM;
}

void ReadField(const nlohmann::json& value, bool& field) {
    // Raises on a value that is not a boolean, which ends ReadJson with the earlier fields already
    // set.
    field = value.get<bool>();
}

void ReadField(const nlohmann::json& value, float& field) {
    field = ValidVolume(value.get<double>());
}

void ReadField(const nlohmann::json& value, InGameBgm& field) {
    field = ValidBgm(value.get<double>());
}

}  // namespace

Config Config::Load() {
    Config config;
    // The assignment comes after the whole read, so a failure part way leaves the defaults and not
    // a mixture.
    LogFailure([&] { config = SaveManager::LoadJsonSupportOldXml<Config>(LABEL, LABEL_old, VERSION_old); });
    return config;
}

void Config::Save() const {
    SaveManager::SaveJson(LABEL, *this);
}

void Config::SyncWidgetSound() const {
    Audio::SetClickVolume(sound ? soundVolumeSe : 0);
}

void Config::Write(BinaryWriter& writer) const {
    writer.Write(DATA_VERSION);
    writer.Write(sound);
    writer.Write(soundVolumeBgm);
    writer.Write(soundVolumeSe);
    writer.Write(static_cast<int32_t>(soundBgmInGame));
    // The order is the format, and Read_v1 follows it. layoutDUO stays last because version 1 ends
    // before it.
    for (const bool flag : {vibration, autoPass, gacha, gachaHiSpeed, gameCenter, layoutDUO}) writer.Write(flag);
}

void Config::Read(BinaryReader& reader) {
    const std::string version = reader.ReadString();
    // An unknown version leaves the settings as they are and the rest of the record unread.
    if (version != DATA_VERSION && version != DATA_VERSION_v1) return;
    Config read = *this;
    read.Read_v1(reader);
    // A version 1 record keeps the present layoutDUO.
    if (version == DATA_VERSION) read.layoutDUO = reader.ReadBoolean();
    *this = read;
}

void Config::Read_v1(BinaryReader& reader) {
    // Filled as a copy, so a read that raises half way leaves this record whole.
    Config read = *this;
    read.sound = reader.ReadBoolean();
    read.soundVolumeBgm = ValidVolume(reader.ReadSingle());
    read.soundVolumeSe = ValidVolume(reader.ReadSingle());
    read.soundBgmInGame = ValidBgm(reader.ReadInt32());
    for (bool* flag : {&read.vibration, &read.autoPass, &read.gacha, &read.gachaHiSpeed, &read.gameCenter}) {
        *flag = reader.ReadBoolean();
    }
    *this = read;
}

std::string Config::ToJson() const {
    nlohmann::ordered_json json;
    // The enum goes out as its number, RANDOM as 3, and ValidBgm turns it back.
    ForEachField(*this, [&](const char* name, auto field) { json[name] = field; });
    return json.dump();
}

void Config::ReadJson(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    if (!json.is_object()) throw std::invalid_argument("the settings file holds no record");
    ForEachField(*this, [&](const char* name, auto& field) {
        // A key that is absent keeps the field's present value.
        if (json.contains(name)) ReadField(json[name], field);
    });
}

void Config::ReadXml(const XmlRecord& xml) {
    ForEachField(*this, [&]<class Field>(const char* name, Field& field) {
        if constexpr (std::is_enum_v<Field>) {
            xml.Read(name, field, {{"A", InGameBgm::A}, {"B", InGameBgm::B}, {"RANDOM", InGameBgm::RANDOM}});
        } else {
            xml.Read(name, field);
        }
    });
    // ReadField is not used for XML, so the range is enforced afterwards.
    soundVolumeBgm = ValidVolume(soundVolumeBgm);
    soundVolumeSe = ValidVolume(soundVolumeSe);
}

}  // namespace gorvex
