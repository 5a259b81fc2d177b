/*
 * Checks how a set of game rules is written to a compact binary record, read back, and loaded from
 * storage. The record tests build bytes with RecordOf, or with OlderRecord for earlier layouts,
 * and pass them through ReadInto to compare the outcome with rules spelled in words by RuleOf. The
 * storage tests plant an XML record in the preferences with StoreOlderRule, then see what Loaded
 * makes of it and whether the planted key survives.
 */
#include <gtest/gtest.h>

#include "platform/core/base64.h"
#include "platform/core/preferences.h"
#include "scripted_table.h"
#include "storage/serialize_util.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

constexpr char defaultRecord[] = "01360bac2a38013c2009c111c100";

Bytes RecordOf(const GxRuleNew& rule) {
    return SerializeUtil::ToByteArray([&](BinaryWriter& writer) { rule.Write(writer); });
}

void ReadInto(GxRuleNew& rule, const Bytes& record) {
    BinaryReader reader(record);
    rule.Read(reader);
}

// The record that an older version wrote: today's, without the bits that came later.
Bytes OlderRecord(const GxRuleNew& rule, char version, std::initializer_list<int> laterBitsDescending) {
    const Bytes record = RecordOf(rule);
    std::vector<bool> bits = SerializeUtil::UnpackBits(std::span(record).subspan(3));
    // The cut to 83 bits comes before the erasing, so padding from the last byte is not packed
    // again as if it were rule data.
    bits.resize(83);
    // Positions must come highest first, because an erase shifts what lies behind it. With {33,
    // 32} both intended bits go; in the order 32, 33 the second erase would hit the bit that began
    // at 34.
    for (const int bit : laterBitsDescending) bits.erase(bits.begin() + bit);
    Bytes older = SerializeUtil::PackBits(bits);
    // The size is taken before the insertion, so the third byte counts the payload without these
    // three header bytes.
    older.insert(older.begin(), {1, static_cast<uint8_t>(version), static_cast<uint8_t>(older.size())});
    return older;
}

void StoreOlderRule(std::string_view xml, std::string_view version = "3") {
    Preferences::SetString("GxRule", Base64::Encode(AsBytes(xml)));
    Preferences::SetString("GxRule.version", version);
}

GxRuleNew Loaded() {
    GxRuleNew rule;
    rule.Load();
    return rule;
}

TEST(RuleRecord, HoldsEveryValueOfEveryField) {
    EXPECT_EQ(RecordOf({}), FromHex(defaultRecord));
    EXPECT_EQ(GxRuleNew::Fields().size(), 16 + 49);
    for (const GxRuleNew::Field& field : GxRuleNew::Fields()) {
        for (int value = field.firstValue; value <= field.lastValue(); ++value) {
            GxRuleNew rule;
            field.set(rule, value);
            // The target starts away from the defaults, so a field that Read forgot to assign
            // would show up as a difference.
            GxRuleNew read = RuleOf("shibari tenpen playerNum=2");
            ReadInto(read, RecordOf(rule));
            EXPECT_TRUE(read == rule) << field.name << "=" << value;
        }
    }
}

TEST(RuleRecord, OlderVersionsLackTheLaterFields) {
    const std::string common = "blindCard=ON _4tome passOnce fixNpcLv ";
    const GxRuleNew rule = RuleOf(common + "shuffle=Separate3 kaidanKouka=false chooseDaihinmin swapWithoutJk");
    const std::pair<Bytes, std::string> cases[] = {
        {OlderRecord(rule, '5', {33, 32}), "kaidanKouka=false chooseDaihinmin swapWithoutJk"},
        {OlderRecord(rule, '4', {76, 75, 33, 32}), "kaidanKouka=false"},
        {OlderRecord(rule, '3', {76, 75, 64, 33, 32}), ""},
    };
    for (const auto& [record, kept] : cases) {
        // The target already holds the later fields' values. The match with common + kept
        // therefore proves that Read puts fields absent from the record back to their defaults:
        // version '5' loses shuffle, for instance, though the target had Separate3.
        GxRuleNew read = rule;
        ReadInto(read, record);
        EXPECT_EQ(RecordOf(read), RecordOf(RuleOf(common + kept))) << record[1];
    }
}

TEST(RuleRecord, ABadRecordChangesNothing) {
    // The first record differs from defaultRecord in its version byte, the second announces five
    // payload bytes and has five, and the third announces eleven but holds three.
    std::vector<Bytes> records = {FromHex("01370bac2a38013c2009c111c100"), FromHex("013605ac2a38013c"),
                                  FromHex("01360bac2a38")};
    const std::pair<const char*, int> unplayable[] = {
        {"playerNum", 1}, {"playerNum", 6}, {"jkNum", 3}, {"startType", 0}, {"startType", 6}};
    for (const auto& [name, value] : unplayable) {
        GxRuleNew rule;
        GxRuleNew::FindField(name)->set(rule, value);
        records.push_back(RecordOf(rule));
    }
    const GxRuleNew before = RuleOf("playerNum=3 jkNum=_2 kakumei=false");
    for (const Bytes& record : records) {
        GxRuleNew rule = before;
        EXPECT_ANY_THROW(ReadInto(rule, record));
        // Read has to be all or nothing: a failure halfway must not leave a mixture of old and new
        // values.
        EXPECT_TRUE(rule == before);
    }
}

TEST(RuleRecord, HarmlessOddValuesAreKept) {
    GxRuleNew odd;
    odd.kaidanMai = {};
    GxRuleNew read;
    ReadInto(read, RecordOf(odd));
    EXPECT_TRUE(read == odd);
}

TEST(RuleFile, TakesOverTheOlderRecordOnce) {
    TestDevice device;
    StoreOlderRule(
        "<GxRule><jkNum>_2</jkNum><jBack>false</jBack><kinshiSupe3>true</kinshiSupe3><kaidanMai>_2</kaidanMai>"
        "<startType>DAIHINMIN</startType><_12Bomber>true</_12Bomber></GxRule>");
    // The XML also turns on kinshiSupe3 and _12Bomber. They are left out here, so both must end at
    // their defaults.
    const GxRuleNew expected = RuleOf("jkNum=_2 jBack=false kaidanMai=_2 startType=DAIHINMIN");
    EXPECT_TRUE(Loaded() == expected);

    device.Restart();
    EXPECT_FALSE(Preferences::HasKey("GxRule"));
    // With the XML key gone, these values can only come from what the first load stored.
    EXPECT_TRUE(Loaded() == expected);
}

TEST(RuleFile, IsLoadedWhenTheOlderRecordIsOfNoUse) {
    TestDevice device;
    const GxRuleNew saved = RuleOf("shibari");
    saved.Save();

    StoreOlderRule("<GxRule><jBack>false</jBack></GxRule>", "2");
    EXPECT_TRUE(Loaded() == saved);
    EXPECT_TRUE(Preferences::HasKey("GxRule"));

    // One text is cut short, the other has a value that jkNum does not know. In the second, the
    // valid jBack is not applied either, so a record is taken whole or not at all.
    for (const char* xml : {"<GxRule><jBack>", "<GxRule><jBack>false</jBack><jkNum>_9</jkNum></GxRule>"}) {
        StoreOlderRule(xml);
        EXPECT_TRUE(Loaded() == saved);
        EXPECT_EQ(device.TakeErrors().size(), 1);
        EXPECT_FALSE(Preferences::HasKey("GxRule"));
    }
}

}  // namespace
}  // namespace gorvex::test
