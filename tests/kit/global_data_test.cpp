/*
 * Checks what the settings and the user id look like after being stored, damaged, converted or
 * read back, and how links and values are turned into text. TestDevice provides the storage, and
 * its Restart ends one run and begins the next, so a value seen afterwards came from storage and
 * not from memory. The settings have two forms: a JSON file kept on the device and a binary record
 * with a version in front.
 */
#include "kit/global_data.h"

#include <gmock/gmock.h>

#include "kit/tressly_lib.h"
#include "kit/utility.h"
#include "platform/core/base64.h"
#include "platform/services/unattended_desktop.h"
#include "storage/crc32.h"
#include "storage/serialize_util.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

using Config = GlobalData::Config;

const Config changed{.sound = false,
                     .soundVolumeBgm = 0.25f,
                     .soundVolumeSe = 0.5f,
                     .soundBgmInGame = InGameBgm::B,
                     .vibration = true,
                     .autoPass = true,
                     .hispeed = true,
                     .gacha = false,
                     .gachaHiSpeed = true,
                     .gameCenter = true,
                     .layoutDUO = true};

Bytes ChangedRecord() {
    return SerializeUtil::ToByteArray([](BinaryWriter& writer) { changed.Write(writer); });
}

// Starts from a default Config, so a field that Read leaves alone shows its default in the result.
Config ReadOverDefaults(const Bytes& record) {
    Config config;
    BinaryReader reader(record);
    config.Read(reader);
    return config;
}

TEST(Settings, AreWrittenOnlyBySaveAndComeBack) {
    TestDevice device;
    // Reading the settings must not create the file; it first appears with Save.
    EXPECT_EQ(GlobalData::instance().config, Config{});
    EXPECT_FALSE(SaveManager::Exists(Config::LABEL));

    changed.Save();
    device.Restart();
    EXPECT_EQ(GlobalData::instance().config, changed);
    EXPECT_THAT(changed.ToJson(),
                testing::StartsWith(R"({"sound":false,"soundVolumeBgm":0.25,"soundVolumeSe":0.5,"soundBgmInGame":2,)"));
}

TEST(Settings, ADamagedFileGivesUsableValues) {
    // An unknown key is ignored, and a number out of range is corrected without an error: -3
    // becomes 0, and mode 9 gives the default. A value of the wrong type rejects the whole file,
    // so the valid autoPass beside it is lost as well and one error is reported. Empty text and a
    // list instead of an object end the same way.
    const struct {
        const char* text;
        Config expected;
        size_t errors;
    } cases[] = {
        {R"({"autoPass":true,"other":1})", {.autoPass = true}, 0},
        {R"({"soundVolumeBgm":-3,"soundVolumeSe":1e300,"soundBgmInGame":9})", {.soundVolumeBgm = 0}, 0},
        {R"({"autoPass":true,"hispeed":"yes"})", {}, 1},
        {"", {}, 1},
        {"[]", {}, 1},
    };
    TestDevice device;
    for (const auto& each : cases) {
        Files::WriteText(SaveManager::GetPath(Config::LABEL), each.text);
        EXPECT_EQ(Config::Load(), each.expected) << each.text;
        EXPECT_EQ(device.TakeErrors().size(), each.errors) << each.text;
    }
}

TEST(Settings, TheServersCopyLacksHighSpeedAndKnowsTwoVersions) {
    Bytes record = ChangedRecord();
    // The record opens with the length and text of its version, "2". Then come sound, the two
    // volumes as little-endian floats (0.25 is 00 00 80 3E), the music choice as a four-byte
    // integer and six flags. There is no byte for hispeed, which therefore comes back as false.
    EXPECT_EQ(record, (Bytes{1, '2', 0, 0, 0, 0x80, 0x3E, 0, 0, 0, 0x3F, 2, 0, 0, 0, 1, 1, 0, 1, 1, 1}));

    Config expected = changed;
    expected.hispeed = false;
    EXPECT_EQ(ReadOverDefaults(record), expected);
    // Byte 1 is the version character. Version 1 ends before layoutDUO, so that flag keeps its
    // default although its byte is still there.
    record[1] = '1';
    expected.layoutDUO = false;
    EXPECT_EQ(ReadOverDefaults(record), expected);
    // An unknown version leaves the settings as they were, without an exception.
    record[1] = '3';
    EXPECT_EQ(ReadOverDefaults(record), Config{});
}

TEST(Settings, AShortRecordChangesNothing) {
    Bytes record = ChangedRecord();
    // The missing byte is the last flag, so Read fails after it has decoded the other fields. The
    // config must still be untouched, which means values may be taken over only when the whole
    // record has been read.
    record.pop_back();
    Config config;
    BinaryReader reader(record);
    EXPECT_THROW(config.Read(reader), std::out_of_range);
    EXPECT_EQ(config, Config{});
}

TEST(OlderRelease, HandsOverItsSettingsAndUserIdOnce) {
    TestDevice device;
    Preferences::SetString("Config.version", "2");
    // The volume of 7 is out of range and must end as the default, which is why the expected
    // settings below don't mention it.
    Preferences::SetString("Config", Base64::Encode(AsBytes("<Config><soundVolumeSe>0.5</soundVolumeSe>"
                                                            "<soundVolumeBgm>7</soundVolumeBgm><gacha>false</gacha>"
                                                            "<soundBgmInGame>B</soundBgmInGame></Config>")));
    const Bytes userInfo = SerializeUtil::ToByteArray([](BinaryWriter& writer) { writer.Write("former"); });
    Preferences::SetString("UserInfo.version", "0.3");
    Preferences::SetString("UserInfo.body", Base64::Encode(userInfo));
    Preferences::SetString("UserInfo.crc", std::to_string(CRC32::Compute(userInfo)));

    // The first pass converts the old entries and removes them. The second has to find the same
    // values in the new storage, since the old keys are gone by then.
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(GlobalData::instance().config,
                  (Config{.soundVolumeSe = 0.5f, .soundBgmInGame = InGameBgm::B, .gacha = false}));
        EXPECT_EQ(GlobalData::instance().oldUserId(), "former");
        EXPECT_FALSE(Preferences::HasKey("Config") || Preferences::HasKey("UserInfo.body"));
        device.Restart();
    }
}

TEST(UserId, StartsAsTheDeviceIdWhichOutlivesTheData) {
    TestDevice device;
    Preferences::SetString(TresslyLib::KEY_ID, "cd9e459ea708a948d5c2f5a6ca8838cf");
    const std::string first = TresslyLib::GetUniqueId();
    EXPECT_EQ(first, DeviceUniqueId());
    EXPECT_EQ(GlobalData::instance().oldUserId(), first);

    TresslyLib::SetUniqueId("assigned");
    device.Restart();
    EXPECT_EQ(TresslyLib::GetUniqueId(), "assigned");
    // The assigned id replaces the current one, while oldUserId keeps the id from before the
    // assignment.
    EXPECT_EQ(GlobalData::instance().oldUserId(), first);

    device.Stop();
    // The data folder is removed between two runs, so the device id must be kept somewhere outside
    // it.
    std::filesystem::remove_all(device.options.home / "data");
    device.Start();
    EXPECT_EQ(DeviceUniqueId(), first);
}

TEST(UserId, IsOurOwnChanceAndNeverLogged) {
    std::string logged;
    // The listener is in place before the device starts, so messages from the start are collected
    // too. The log is judged at the very end, after the restart and the second device.
    const Log::Listener listener([&](LogType, std::string_view message) { logged.append(message) += "\n"; });
    TestDevice device({.debugBuild = true, .appDebug = true});
    const std::string made = TresslyLib::GetUniqueId();
    EXPECT_THAT(made, testing::MatchesRegex("[0-9a-f]{32}"));
    TresslyLib::SetUniqueId("assigned-by-the-server");
    device.Restart();
    EXPECT_EQ(TresslyLib::GetUniqueId(), "assigned-by-the-server");
    device.Stop();

    // Drawn anew for another home folder on the same machine, so nothing of the machine is in it.
    const TestDevice other;
    EXPECT_NE(DeviceUniqueId(), made);
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr(made)));
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr("assigned-by-the-server")));
}

TEST(Links, AreEncodedAndKeepToTheirSchemes) {
    TestDevice device;
    // A space becomes + in the address but %20 in the subject, and the line break of the body is
    // kept as %0D%0A.
    Utility::OpenMail("a b@c", "件 &", "x\r\n");
    // Only the last of the four is opened: the others have another scheme, no scheme or a space
    // inside.
    for (const char* url : {"file:///etc/passwd", "--help", "https://a/ b", "https://a/b"}) {
        Desktop::current().OpenUrl(url);
    }
    EXPECT_THAT(UnattendedDesktop::current().links,
                testing::ElementsAre("mailto:a+b%40c?subject=%E4%BB%B6%20%26&body=x%0D%0A", "https://a/b"));
}

TEST(Utility, FlattensValuesAndWidensDigits) {
    const Utility::JsonMap inner{{"b", true}};
    // Quotes and backslashes are dropped rather than escaped, and all values come out as strings,
    // with a nested map written in its own notation.
    EXPECT_EQ(Utility::JsonEncode(
                  {{"text", "a\"b\\"}, {"n", 3}, {"none", nullptr}, {"list", std::vector{1, 2}}, {"map", inner}}),
              R"({"text":"ab","n":"3","none":"null","list":"[1,2]","map":"{b:True}"})");
    EXPECT_EQ(Utility::HankakuNumberToZenkaku("あと12枚"), "あと１２枚");
}

}  // namespace
}  // namespace gorvex::test
