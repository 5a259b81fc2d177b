// The views of the table on their own, without a controller.
#include "match/cards/card_motion.h"
#include "match/layout/table_parts.h"
#include "match/match_fixture.h"
#include "match/seats/rank_medal_view.h"

namespace gorvex::test {
namespace {

// Builds one of the two tables in a bare scene and feeds its views by hand: cards to the pile,
// statuses to the badge strip, ranks, signs and names to the seats. The fixture's parameter picks
// the table, true for Duo and false for Prime, and a test lets the game run before it reads places
// that are reached by animation. The card, motion and medal tests at the end do without the table
// and run once.
struct Views : testing::TestWithParam<bool> {
    Views() {
        game.Show([this](Node& root) { table = GetParam() ? ui::DuoTable(root) : ui::PrimeTable(root); });
    }

    CardSprites Create(std::string_view names) {
        // The depth is passed as a variable of this call, so it starts from 0 again for each play
        // created.
        int depth = 0;
        return table.sutefuda->CreateCardSprites(GxCard::GetCards(names), false, depth);
    }

    GameDriver game;
    Table table;
};

TEST_P(Views, ASequenceLiesInOrderWithItsJokerAndDimsTheOlderPlay) {
    const CardSprites older = Create("D03");
    table.sutefuda->Add(std::nullopt, older);
    GxMeld sequence{.cards = Cards("S04,S06,JK1"), .type = GxMeld::Type::SEQ};
    // The joker is given last but stands for the five, so it has to lie between the four and the
    // six.
    sequence.addJkMap(GxCard::JK1, GxCard::S05);
    const CardSprites play = Create("S04,S06,JK1");
    table.sutefuda->Add(sequence, play);
    EXPECT_FALSE(game.CanTap(play[1])) << "still flying";
    game.Run(1);

    EXPECT_TRUE(game.CanTap(play[1]));
    EXPECT_TRUE(older[0]->dark());
    // The cards lie 40 units apart around the middle: the four at -40 and the joker, third in the
    // list, at 0.
    EXPECT_NEAR(play[0]->node().localPosition().x, -40, 0.5);
    EXPECT_NEAR(play[0]->node().localAngles().z, 5, 0.1);
    EXPECT_NEAR(play[2]->node().localPosition().x, 0, 0.5);
}

TEST_P(Views, BadgesCloseUpAndALockShowsItsSuits) {
    using enum GxFieldStatus;
    GxGame engine;
    for (const auto status : {KAKUMEI, _666, REVERSE, JBACK, SHIBARI_SUIT, SHIBARI_NUMBER, _SKIP}) {
        engine.fieldStatus.Add(status);
    }
    engine.shibariSuit.Add(GxCard::Suit::SPADE);
    engine.shibariSuit.Add(GxCard::Suit::HEART);
    FieldStatusView& strip = *table.fieldStatus;
    // The colour is kept before OnLoad, which tints the strip for KAKUMEI; the end of the test
    // compares with it.
    const Color normal = strip.bg->color;
    strip.OnLoad(engine);
    game.Run(1);
    game.Shot(GetParam() ? "badges_duo" : "badges_prime");

    // A function, so that the place is read afresh after each change of the strip.
    const auto lockPlace = [&] { return Vec2(strip.fieldStatusOffsets.back()->node().localPosition()); };
    EXPECT_EQ(lockPlace(), GetParam() ? Vec2(0, -182) : Vec2(356, 0));
    EXPECT_EQ(strip.shibari->spriteName(), "gekishiba");
    EXPECT_FALSE(strip.suitC->activeSelf());
    // Two places that add up to twice the badge's x lie evenly on both sides of it, so the pair of
    // suits is centred although the other suits are hidden.
    EXPECT_NEAR(strip.suitS->position().x + strip.suitH->position().x, 2 * strip.shibari->node().position().x, 0.1);
    EXPECT_NEAR(strip.bg->color.r, strip.colorBgKakumei.r, 0.01);

    strip.Active(KAKUMEI, engine, false);
    game.Run(1);
    // With one badge fewer the lock moves up by one place: 42 units on the Duo table (182 to 140),
    // 84 on the Prime table (356 to 272).
    EXPECT_EQ(lockPlace(), GetParam() ? Vec2(0, -140) : Vec2(272, 0));
    EXPECT_NEAR(strip.bg->color.r, normal.r, 0.01);
}

TEST_P(Views, EverySignAndRankHasItsPicture) {
    // The table has more seat views than five players need, and each table uses its own choice of
    // them, so the indexes differ.
    const std::vector<int> panels = GetParam() ? std::vector{0, 1, 2, 4, 5} : std::vector{0, 4, 5, 6, 7};
    for (const bool isPrevious : {true, false}) {
        for (int turn = 0; turn < 5; ++turn) {
            for (int seat = 0; seat < 5; ++seat) {
                PlayerInfoView& view = *table.playerViews[panels[seat]];
                // Five turns take each seat through five ranks and all three signs. Seat 3 in turn
                // 4 has rank 7 % 5 = 2 and sign 7 % 3 = 1.
                const auto rank = static_cast<GxRank>((seat + turn) % 5);
                view.SetActive(true);
                view.SetPlayerNum(5, 5);
                view.SetRank(isPrevious ? GxRank::NONE : rank, rank, false);
                view.SetSign(static_cast<PlayerInfoView::Sign>((seat + turn) % 3));
            }
            game.Run(0.8);
            for (const auto& sprite : table.uiRoot->GetAllInChildren<Sprite>()) {
                // Sprites that are not live are passed over, as they may hold a name that is not
                // in use.
                if (sprite->isLive()) EXPECT_TRUE(sprite->atlas()->Find(sprite->spriteName())) << sprite->node().path();
            }
        }
        game.Shot(std::string(isPrevious ? "ranks_before_" : "ranks_") + (GetParam() ? "duo" : "prime"));
    }
}

TEST_P(Views, ANameIsShownWithItsBrackets) {
    Label& name = *table.playerViews.front()->labelName;
    name.SetText("[ff0000]");
    // Were the brackets taken for a colour tag, there would be no text left to give the label its
    // width.
    EXPECT_GT(name.width(), 40);
}

// A name can come from another device or a restore at any length; on every plate it keeps to the plate and to a
// size that still reads, and what does not fit is cut.
TEST_P(Views, ALongNameStaysOnItsPlateAndReadable) {
    for (const char* long_name :
         {"ゴルヴェクスの王様になり", "WWWWWWWWWWWWWWWWWWWWWWWW", "王様王様王様王様王様王様王様王様王様王様"}) {
        for (const auto& seat : table.playerViews) {
            Label& name = *seat->labelName;
            name.SetText(long_name);
            // The rectangles are read right after SetText with no frame between, so the name has
            // to be fitted at once, not in a later update.
            const Rect plate = name.node().parent()->widget()->worldRect();
            const Rect shown = name.worldRect();
            EXPECT_GE(shown.min.x, plate.min.x) << long_name << " on " << name.node().path();
            EXPECT_LE(shown.max.x, plate.max.x) << long_name << " on " << name.node().path();
            EXPECT_GE(name.height(), ui::leastNameSize) << long_name << " on " << name.node().path();
        }
    }
    game.Shot(GetParam() ? "long_names_duo" : "long_names_prime");
}

INSTANTIATE_TEST_SUITE_P(Tables, Views, testing::Bool(), [](const auto& info) { return info.param ? "Duo" : "Prime"; });

TEST(CardSprite, TurnsTheShortWayAndFinishesItsFlight) {
    SceneDriver scene;
    Node& root = scene.Show([](Node&) {});
    CardSprite& card = *root.Instantiate("Card", CardSprite::Template).Get<CardSprite>();
    CardSprite& target = *root.Instantiate("Card", CardSprite::Template).Get<CardSprite>();
    card.SetCard(GxCard::D01);
    EXPECT_EQ(card.sprite->spriteName(), "D01");
    target.SetReverse(true);
    target.node().SetLocalPosition(Vec2{100, 0});
    // From 170 to -170 the short way is 20 degrees through 180, the long way 340 degrees through
    // 0.
    target.node().SetLocalAngle(-170);
    card.node().SetLocalAngle(170);

    card.Watashi(target, 0.5f);
    // This shorter move starts during the flight and must not divert it: the card still ends at
    // the target's 100, not at -300.
    card.Move({-300, 0}, 0.1f);
    scene.Run(0.2);
    // On the long way the angle would fall below 170 from the start. The card also keeps its face
    // until later in the flight.
    EXPECT_GT(card.node().localAngles().z, 170);
    EXPECT_FALSE(card.reverse());
    scene.Run(0.5);
    EXPECT_NEAR(card.node().localPosition().x, 100, 0.5);
    EXPECT_NEAR(card.node().localAngles().z, -170, 0.1);
    EXPECT_EQ(card.sprite->spriteName(), "card_reverse");
}

TEST(CardMotion, SpringsBackAfterAPressAndLeansAgainstItsWay) {
    SceneDriver scene;
    Node& card = scene.Show([](Node& root) {
        root.Add<Collider>(Vec2{100, 100});
        root.Add<CardSpring>();
        root.Add<CardTilt>();
    });
    // The press has to come before the move, because at x = 200 the collider of 100 units is no
    // longer under a finger at 0.
    scene.Press({0, 0});
    card.SetLocalPosition(Vec2{200, 0});
    scene.Step();
    EXPECT_LT(card.localAngles().z, -5);
    scene.Release();
    scene.Run(2);
    EXPECT_NEAR(card.localPosition().x, 0, 1);
    EXPECT_NEAR(card.localAngles().z, 0, 0.1);
}

TEST(RankMedalView, CountsPlacesAmongTheRanksInUse) {
    using enum GxRank;
    // The same rank can take another place at a fuller table: HINMIN is third of four but fourth
    // of five, and DAIHINMIN is always last.
    const std::vector<std::vector<GxRank>> tables{{GORVEX, DAIHINMIN},
                                                  {GORVEX, HEIMIN, DAIHINMIN},
                                                  {GORVEX, FUGO, HINMIN, DAIHINMIN},
                                                  {GORVEX, FUGO, HEIMIN, HINMIN, DAIHINMIN}};
    for (const auto& ranks : tables) {
        const int seats = static_cast<int>(ranks.size());
        for (int i = 0; i < seats; ++i) EXPECT_EQ(RankMedalView::GetRankNumber(ranks[i], seats), i + 1);
    }
}

}  // namespace
}  // namespace gorvex::test
