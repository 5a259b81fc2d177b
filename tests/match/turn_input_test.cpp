// Choosing and playing cards with the finger.
#include <fmt/format.h>

#include "match/match_fixture.h"

namespace gorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What a fingertip that means a card can hit: the middle of the widest run of points, along a row across the card,
// that the hit test gives to that card, and the run's width.
struct Reach {
    Vec2 at{0, 0};
    float width = 0;
};

Reach ReachOf(World& world, const CardSprite& card) {
    constexpr float step = 2;
    const Rect rect = card.sprite->worldRect();
    const Collider* mine = card.node().collider();
    Reach best;
    for (float y = rect.min.y + 8; y < rect.max.y; y += 16) {
        std::optional<float> runFrom;
        for (float x = rect.min.x + 1; x < rect.max.x + step; x += step) {
            const bool hits = x < rect.max.x && world.HitTest(world.WorldToScreen({x, y})).get() == mine;
            if (hits && !runFrom) runFrom = x;
            if (hits || !runFrom) continue;
            if (x - *runFrom > best.width) best = {{(*runFrom + x - step) / 2, y}, x - *runFrom};
            runFrom.reset();
        }
    }
    return best;
}

// The narrowest part of a card that a fingertip is sure to hit, in design units.
constexpr float fingertip = 30;

// One opponent goes out with a pair of threes, and the other has no pair.
void FacePair(Match& match, const std::string& hand) {
    ASSERT_EQ(match.Deal({hand, "D03,H03", "S09,C10,H12"}), Question::Turn);
    ASSERT_EQ(match.engine().field.back().cards, Cards("D03,H03"));
}

TEST(TurnInput, GuidesTheChoiceToALegalPlay) {
    Match match;
    FacePair(match, "S04,S05,H05,S06,H06,D06,C13");
    UserInput& input = match.player.input();
    EXPECT_EQ(match.Bright(), Cards("S05,H05,S06,H06,D06"));
    EXPECT_THAT(match.Buttons(), ElementsAre("Pass"));

    match.player.Choose(Cards("S05"));
    EXPECT_EQ(input.selection(), Cards("S05,H05")) << "the only partner is lifted too";
    EXPECT_EQ(match.Bright(), Cards("S05,H05"));
    EXPECT_THAT(match.Buttons(), ElementsAre("Dasu", "Cancel"));

    match.game.Tap(match.player.SpriteOf(GxCard::C13));
    EXPECT_TRUE(input.selection().empty()) << "a dark card clears the choice";

    match.player.Choose(Cards("S06"));
    EXPECT_EQ(input.selection(), Cards("S06")) << "there are two partners";
    EXPECT_THAT(match.Buttons(), ElementsAre("Cancel"));
    match.player.Choose(Cards("D06"));
    match.game.Run(0.5);
    match.game.Tap(match.player.SpriteOf(GxCard::S06));
    EXPECT_TRUE(input.selection().empty()) << "a second tap clears it all";

    match.Play("H06,D06");
    EXPECT_EQ(match.control().playerUser().handSet(), Cards("S04,S05,H05,S06,C13"));
    EXPECT_EQ(match.player.HandMismatch(), "");
    EXPECT_THAT(match.Buttons(), IsEmpty()) << "there is no passing on an empty field";
}

TEST(TurnInput, SlidingChoosesAndDraggingUpPlays) {
    Match match;
    match.Deal({"D03,D04,D05,C09,C13", "S06,H09,C10"});
    GameDriver& game = match.game;
    UserInput& input = match.player.input();
    const auto pointOn = [&](GxCard card) { return game.PointOn(match.player.SpriteOf(card)); };
    const auto dragThrough = [&](std::initializer_list<float> heights) {
        game.Run(0.5);
        const Vec2 start = pointOn(GxCard::D04);
        game.Press(start);
        for (const float height : heights) game.Move(start + Vec2{0, height});
        game.Run(0.5);
        game.Release();
    };
    const auto slide = [&] {
        game.Run(0.5);
        game.Press(pointOn(GxCard::D03));
        game.Move(pointOn(GxCard::D04));
        game.Release();
    };

    slide();
    EXPECT_EQ(input.selection(), Cards("D03,D04,D05"));
    dragThrough({8, -140});
    EXPECT_TRUE(input.selection().empty()) << "let go below the line";
    EXPECT_TRUE(match.engine().field.empty());

    slide();
    dragThrough({8, 250});
    match.player.WaitForQuestion();
    EXPECT_EQ(match.control().playerUser().handSet(), Cards("C09,C13"));
}

TEST(TurnInput, AChoiceMadeWhileWaitingSurvivesOnlyAsALegalPlay) {
    for (const auto& [chosen, survives] : {std::pair{"S05,H05", true}, std::pair{"S05", false}}) {
        Match match;
        match.rule().playerNum = 3;
        match.Open([](GameControlDebug& debug) {
            debug.deal = true;
            debug.dealCards = {"S05,H05,C13", "D03,H03", "S09,C10,H12"};
        });
        match.game.RunUntil([&] { return match.table().sutefuda->dealing(); });
        match.game.Run(0.8);
        match.game.Tap(match.player.SpriteOf(GxCard::S05));
        EXPECT_EQ(match.player.input().GetSelectedNum(), 0) << "not during the deal";

        match.game.RunUntil([&] { return match.player.input().initialized; });
        match.player.Choose(Cards(chosen));
        match.player.WaitForQuestion();
        EXPECT_EQ(match.player.input().selection(), survives ? Cards(chosen) : CardSet{});
    }
}

TEST(TurnInput, AutoPassAnswersOnlyATurnWithoutAPlay) {
    for (const bool autoPass : {false, true}) {
        Match match;
        match.config().autoPass = autoPass;
        match.Deal({"S04,C13,C01", "D03,H03", "S09,C10,H12"});
        EXPECT_EQ(match.engine().field.empty() || match.engine().field.back().size() == 1, autoPass);
        EXPECT_EQ(match.Bright().empty(), !autoPass);
    }
}

TEST(TurnInput, APlayOnThePileCanBePushedAside) {
    Match match;
    FacePair(match, "S05,H05,C13");
    Node& play = *match.table().sutefuda->sutefudas().front()->node().parent();
    match.game.Drag(match.game.PointOn(play), {200, 100});
    EXPECT_NEAR(play.position().x, 200, 1);
    EXPECT_NEAR(play.position().y, 100, 1);
}

// Each tap is aimed where a player sees the card: whatever is lifted, the next card keeps a part of its own.
TEST(TurnInput, ATapMeantForTheNextCardReachesIt) {
    for (const bool isDuo : {false, true}) {
        Match match;
        match.config().layoutDUO = isDuo;
        match.Deal({"D03,S04,S05,S06,S07,S08,S09,S10,S11,S12,S13,S01,S02", "H03,H04", "C03,C04", "H05,H06"});
        World& world = match.game.world();
        const CardSprites& hand = match.player.input().tefuda->cards();
        const auto aim = [&](size_t i) {
            match.game.Run(0.5);
            const Reach reach = ReachOf(world, *hand.at(i));
            EXPECT_GE(reach.width, fingertip) << hand.at(i)->card().ToString() << (isDuo ? " on the newer table" : "");
            return reach.at;
        };
        for (size_t lifted = 1; lifted + 1 < hand.size(); ++lifted) {
            const CardSet pair{hand[lifted]->card(), hand[lifted + 1]->card()};
            match.game.TapAt(aim(lifted));
            match.game.TapAt(aim(lifted + 1));
            EXPECT_EQ(match.player.input().selection() & pair, pair) << hand[lifted + 1]->card().ToString();
            match.game.Tap("Turn/Cancel");
        }
    }
}

// The card beside a lifted one keeps its index in sight, and a tap on the index chooses that card: so a pair is
// chosen card by card, as the lesson asks for it.
TEST(TurnInput, TheCardBesideALiftedOneTakesATapOnItsIndex) {
    constexpr Vec3 index{-46, 60, 0};  // the middle of the number in a card's upper left corner
    for (const bool isDuo : {false, true}) {
        Match match;
        match.config().layoutDUO = isDuo;
        match.Deal({"H03,D03,H04,H05,C07,H07,D09,S10,S13,C01,D01,S02,D02,JK1", "S03,C03", "S04,C04", "S05,C05"});
        for (const char* pair : {"H03,D03", "C07,H07", "C01,D01", "S02,D02"}) {
            const CardList cards = Cards(pair).ToList();
            match.game.Tap(match.player.SpriteOf(cards[0]));
            match.game.Run(0.5);
            const Vec3 at = match.player.SpriteOf(cards[1]).node().ToWorld(index);
            match.game.TapAt({at.x, at.y});
            EXPECT_EQ(match.player.input().selection(), Cards(pair)) << pair << (isDuo ? " on the newer table" : "");
            match.game.Tap("Turn/Cancel");
        }
    }
}

// A hand of 26 cards lies in two rows wherever there is room for them, at full size on a tall screen and a little
// smaller on the newer table's shorter ones, and every card keeps a fingertip's reach, also beside a lifted one.
TEST(TurnInput, EveryCardOfALongHandCanBeHit) {
    struct Case {
        bool isDuo;
        ScreenSize screen;
        float scale;
    };
    const Case cases[] = {
        {false, {640, 1136}, 1},
        {true, {1080, 2340}, 1},
        {true, {640, 1136}, 0.8f},
        {true, {768, 1024}, 0.8f},
    };
    for (const auto& [isDuo, screen, scale] : cases) {
        SCOPED_TRACE(fmt::format("the {} table at {}x{}", isDuo ? "newer" : "classic", screen.width, screen.height));
        Match match({.screen = screen, .serverUrl = noServer, .debugBuild = true});
        match.config().layoutDUO = isDuo;
        match.Deal(
            {"D03,S03,H03,C04,D04,S04,H04,C05,D05,S05,H05,C06,D06,S06,H06,C07,D07,S07,H07,C08,D08,S08,H08,"
             "C09,D09,S09",
             "H09,C10"});
        World& world = match.game.world();
        const TefudaView& view = *match.player.input().tefuda;
        const CardSprites& hand = view.cards();
        ASSERT_EQ(hand.size(), 26u);
        EXPECT_EQ(view.RowLength(), 13u);
        EXPECT_FLOAT_EQ(view.node().localScale().x, scale);
        for (const size_t lifted : {size_t{0}, size_t{12}, size_t{13}, size_t{25}}) {
            match.game.TapAt(ReachOf(world, *hand.at(lifted)).at);
            match.game.Run(0.5);
            for (const auto& card : hand) {
                EXPECT_GE(ReachOf(world, *card).width, fingertip)
                    << card->card().ToString() << " beside " << hand[lifted]->card().ToString();
            }
            match.game.Tap("Turn/Cancel");
        }
    }
}

}  // namespace
}  // namespace gorvex::test
