// What every screen reads: the player's settings, the current rule set, and the user id of older releases.
#pragma once

#include <string>
#include <vector>

#include "engine/gx_rule_new.h"
#include "platform/core/ordered_map.h"
#include "storage/prefs_value.h"
#include "storage/save_manager.h"
#include "storage/singleton.h"

namespace gorvex {

// The music of a match.
enum class InGameBgm : int32_t { A = 1, B, RANDOM };

class GlobalData : public Singleton<GlobalData> {
public:
    struct Config {
        static constexpr char LABEL[] = "w9Np8yOhf3RI6opz4";
        static constexpr char LABEL_old[] = "Config";
        static constexpr char VERSION_old[] = "2";
        static constexpr char DATA_VERSION[] = "2";
        static constexpr char DATA_VERSION_v1[] = "1";

        // What cannot be read is logged and gives the defaults.
        static Config Load();
        void Save() const;
        void SyncWidgetSound() const;

        // The form that the server keeps; it lacks hispeed. A record that is cut short raises and changes nothing.
        void Write(BinaryWriter& writer) const;
        void Read(BinaryReader& reader);
        void Read_v1(BinaryReader& reader);

        std::string ToJson() const;
        void ReadJson(std::string_view text);
        void ReadXml(const XmlRecord& xml);

        bool operator==(const Config&) const = default;

        bool sound = true;
        float soundVolumeBgm = 1;
        float soundVolumeSe = 1;
        InGameBgm soundBgmInGame = InGameBgm::RANDOM;
        bool vibration = false;
        bool autoPass = false;
        bool hispeed = false;
        bool gacha = true;
        bool gachaHiSpeed = false;
        bool gameCenter = false;
        bool layoutDUO = false;
    };

    // A record that an older release left in the preference store.
    class OldRecord : public SaveManager::Listener {
    public:
        bool LoadOldData();
        void DeleteOldData() const { SaveManager::DeleteOldData(label_); }

    protected:
        explicit OldRecord(std::string_view label) : label_(label) {}

    private:
        std::string_view label_;
    };

    struct UserInfo : OldRecord {
        UserInfo() : OldRecord("UserInfo") {}
        void read(BinaryReader& reader) override { id = reader.ReadString(); }

        std::string id;
    };

    struct GxCollection : OldRecord {
        GxCollection() : OldRecord("GxCollection") {}
        void read(BinaryReader& reader) override;

        OrderedMap<std::string, int> nums;  // owned counts by picture id
        std::vector<std::string> newList;   // the pictures not yet viewed
    };

    std::string oldUserId() const { return oldUserIdPrefs_.value(); }

    Config config;
    GxRuleNew rule;

protected:
    void OnCreate() override;

private:
    void FixOldUserId();

    PrefsValueString oldUserIdPrefs_{"AMS48bktce6cza36", ""};
};

}  // namespace gorvex
