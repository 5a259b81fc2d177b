/*
 * Checks the engine's cards, the plays made of them and its random source, mostly through their
 * text or byte forms. Plays come from hex through one helper, which the tests of joker assignment
 * and of the binary form share. The plays that a hand allows are compared as one string, so a
 * missing play, an extra one and a changed order fail alike. No round is played here; each test
 * builds the few objects it needs.
 */
#include <gtest/gtest.h>

#include "engine/gx_player.h"
#include "scripted_table.h"
#include "storage/serialize_util.h"

namespace gorvex::test {
namespace {

using Number = GxCard::Number;

GxMeld ReadMeld(std::string_view hex) {
    GxMeld meld;
    SerializeUtil::FromByteArray(FromHex(hex), [&](BinaryReader& reader) { meld.read(reader); });
    return meld;
}

TEST(Cards, AreFoundByNameIdAndFace) {
    EXPECT_EQ(GxCard::ArrayToString(GxCard::GetCards(" s3 ,jk2,D02,h13")), "[S03,JK2,D02,H13,]");
    // Ids count up by strength from the 3s, four suits to a number: eleven numbers lie below the
    // ace, so its spade is 11 * 4 = 44. With the two jokers the last id is 53, which is why 54
    // throws below, while -1 stands for no card.
    EXPECT_EQ(GxCard::GetCard(44), GxCard::S01);
    EXPECT_EQ(GxCard::GetCard(GxCard::Suit::JK, Number::JK), GxCard::JK1);
    EXPECT_EQ(GxCard::GetCard(GxCard::Suit::SPADE, Number::TOP), std::nullopt);
    EXPECT_EQ(GxCard::GetCard(-1), std::nullopt);
    EXPECT_THROW(GxCard::GetCard(54), std::out_of_range);
    // The comma at the end leaves an empty name, which is refused, although ArrayToString writes
    // such a comma itself.
    EXPECT_THROW(GxCard::GetCards("S03,H03,"), std::runtime_error);
    EXPECT_THROW(GxCard::GetCard("JK"), std::runtime_error);
}

// The joker stands for C09, so the highest number is 9 and not that of a joker. Whether
// containsNumber sees that 9 depends on its second argument.
TEST(Plays, CountAJokerOfASequenceAsItsCard) {
    GxMeld meld = ReadMeld("0203111535013519");
    EXPECT_EQ(TextOf(meld), "C07,C08,JK2=C09");
    EXPECT_EQ(meld.getNumber(false), Number::_07);
    EXPECT_EQ(meld.getNumber(true), Number::_09);
    EXPECT_TRUE(meld.containsNumber(Number::_09, true));
    EXPECT_FALSE(meld.containsNumber(Number::_09, false));

    // Outside a sequence the assignment no longer counts, so the same joker is itself again.
    meld.type = GxMeld::Type::PAIR;
    EXPECT_EQ(meld.JkToCard(GxCard::JK2), GxCard::JK2);
    EXPECT_EQ(meld.ToString(), "GxMeld: PAIR: C07,C08,JK2,");
}

TEST(Plays, KeepTheirBinaryFormAndRefuseABrokenOne) {
    // Two of these forms differ only in their last byte, ff or 00, and each must come back as it
    // was, so the two may not be merged when read.
    for (const char* hex : {"0203111535013519", "000100ff", "00010000", "020308343502350c3410"}) {
        const GxMeld meld = ReadMeld(hex);
        EXPECT_EQ(SerializeUtil::ToByteArray([&](BinaryWriter& writer) { meld.write(writer); }), FromHex(hex));
    }
    for (const char* hex : {"030100ff", "000136ff", "0001ffff", "01020000ff", "0202083402340c3410", "020208340134"}) {
        EXPECT_ANY_THROW(ReadMeld(hex)) << hex;
    }
}

TEST(Seats, ListTheirPlaysInTheFixedOrder) {
    // In the last row but one, S01,S02 is a sequence but S02,S03 is not, since a sequence does not
    // run on from the 2 to the 3. In the "emperor" row the joker takes the one suit that its three
    // cards lack.
    const struct {
        const char* rule;
        const char* hand;
        const char* plays;
    } cases[] = {
        {"", "S05,H05,S06,S07,JK1",
         "S05 S05,H05 S05,H05,JK1 S05,JK1 S05,S06,S07 S05,S06,S07,JK1=S08 S05,S06,S07,JK1=S04 S05,S06,JK1=S07 "
         "S05,S06,JK1=S04 S05,S07,JK1=S06 H05 H05,JK1 S06 S06,JK1 S06,S07,JK1=S08 S06,S07,JK1=S05 S07 S07,JK1 JK1 "},
        {"emperor", "S05,C06,H07,D08,JK1",
         "S05 S05,JK1 S05,C06,H07,D08 S05,C06,H07,JK1=D08 S05,C06,H07,JK1=D04 S05,C06,D08,JK1=H07 S05,H07,D08,JK1=C06 "
         "C06 C06,JK1 C06,H07,D08,JK1=S09 C06,H07,D08,JK1=S05 H07 H07,JK1 D08 D08,JK1 JK1 "},
        {"kaidanMai=_2", "S05,JK1,JK2",
         "S05 S05,JK1 S05,JK1,JK2 S05,JK2 S05,JK1=S06 S05,JK1=S06,JK2=S07 S05,JK1=S06,JK2=S04 S05,JK2=S06 "
         "S05,JK1=S07,JK2=S06 S05,JK1=S04,JK2=S06 S05,JK1=S04 S05,JK1=S04,JK2=S03 S05,JK2=S04 S05,JK1=S03,JK2=S04 "
         "JK1 JK1,JK2 JK2 "},
        {"kaidanMai=_2", "S03,S01,S02,H02", "S03 S01 S01,S02 S02 S02,H02 H02 "},
        {"emperor kaidan=false", "S05,C06,H07,D08", "S05 C06 H07 D08 "},
    };
    for (const auto& each : cases) {
        const GxRuleNew rule = RuleOf(each.rule);
        GxPlayer player(0);
        player.init(rule);
        player.AddHand(GxCard::GetCards(each.hand));
        std::string plays;
        // A space follows the last play too, so the expected strings end in one.
        for (const GxMeld& meld : player.GetMelds()) plays += TextOf(meld) + " ";
        EXPECT_EQ(plays, each.plays);
    }
}

TEST(RandomRecycle, ContinuesWhereItWasSaved) {
    RandomRecycle random(-7);
    for (int i = 0; i < 10; ++i) random.Next(5);
    RandomRecycle restored;
    SerializeUtil::FromByteArray(SerializeUtil::ToByteArray([&](BinaryWriter& writer) { random.write(writer); }),
                                 [&](BinaryReader& reader) { restored.read(reader); });
    // The wide range makes it unlikely that two different states draw the same number by chance.
    EXPECT_EQ(restored.Next(1'000'000), random.Next(1'000'000));
}

}  // namespace
}  // namespace gorvex::test
