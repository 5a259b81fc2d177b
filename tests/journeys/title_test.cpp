// The title's buttons, the player's name and icon, and the review request.
#include <gmock/gmock.h>

#include "menus/title/title_control.h"
#include "menus/title/user_inputs.h"
#include "platform/core/files.h"
#include "platform/services/unattended_desktop.h"
#include "progress/game_progress.h"
#include "progress/icon_cache.h"
#include "progress/life.h"
#include "server/url_definition.h"
#include "support/game/game_driver.h"

namespace gorvex::test {
namespace {

// Taps through the title as a player does and checks where each button leads, what is stored and
// which dialogs appear as the clock moves. The fixture puts empty screens in place of the real
// ones and shares one game among its helpers. Arrive opens the title and leaves its dialogs
// standing, for tests that answer them one by one, while ComeBack also clears them. Tests outside
// the fixture need a game of their own, for a set heart clock or for other screen sizes. Time is
// moved in seconds, hence this unit.
constexpr double hour = 3600;

class Title : public testing::Test {
protected:
    Title() {
        Arrive();
        game.BootToTitle();
    }

    void Arrive() {
        // Stand-ins, so that these tests see where a button leads without running that screen.
        for (const char* name : {"GamePrime", "Tutorial", "Rule", "Option", "Collection"}) {
            game.world().AddScreen(name, [](Node&) {});
        }
        game.Open("Title");
    }
    // The text may be any part of the message, and it also names the shot. Waiting for it first
    // keeps the tap from hitting a button of the same name in an earlier dialog.
    void Answer(std::string_view text, std::string_view button) {
        game.RunUntil([&] { return game.ShowsText(text); });
        game.Run(0.2);
        game.Shot(fmt::format("title_dialog_{}", text));
        game.Tap(button);
    }
    // Allows 1.5 seconds for the change of screen. A result of "Title" therefore means that the
    // tap led nowhere.
    std::string Destination() {
        game.Run(1.5);
        return game.world().screenName();
    }
    void ComeBack() {
        Arrive();
        game.BootToTitle();
    }

    GameDriver game;
};

TEST_F(Title, EachButtonLeadsToItsScreen) {
    for (const char* name : {"Rule", "Option", "Collection"}) {
        game.Tap(fmt::format("Menu/{}", name));
        EXPECT_EQ(Destination(), name);
        ComeBack();
    }
}

TEST_F(Title, TheShopAndTheRankingsOpenOverIt) {
    for (const char* name : {"Shop", "Plus", "Ranking"}) {
        game.Tap(fmt::format("Menu/{}", name));
        game.Run(1.5);
        // Start cannot be reached while a window lies over the title, so this shows that something
        // opened; that it can be tapped again after Back shows that it closed.
        EXPECT_FALSE(game.CanTap("Start")) << name;
        game.Back();
        game.RunUntil([this] { return game.CanTap("Start"); }, 2);
    }
}

TEST_F(Title, TheTutorialIsOfferedOnce) {
    game.Tap("Start");
    Answer("チュートリアル", "Yes");
    EXPECT_EQ(Destination(), "Tutorial");
    // Having been offered the tutorial is enough: the next Start goes straight to the match.
    ComeBack();
    game.Tap("Start");
    EXPECT_EQ(Destination(), "GamePrime");
}

TEST_F(Title, WithoutHeartsOnlyASavedMatchOpens) {
    while (Life::instance().CheckUseable()) Life::instance().useLife();
    game.Tap("Start");
    Answer("ライフがありません", "No");
    EXPECT_EQ(Destination(), "Title");

    // With a saved match the button changes its picture and opens the table, although there is
    // still no heart to pay with.
    GameProgress::SetProgress(GameProgress::Progress::Result);
    ComeBack();
    EXPECT_EQ(game.FindComponent<TitleControl>()->buttonStart->spriteName(), "b_title_start_b");
    game.Tap("Start");
    EXPECT_EQ(Destination(), "GamePrime");
}

TEST_F(Title, TheBackKeyAsksBeforeItQuits) {
    // The first stroke opens the question and the second closes it again, without quitting.
    for (int stroke = 0; stroke < 2; ++stroke) {
        game.Back();
        game.Run(0.5);
        EXPECT_EQ(game.ShowsText("アプリを終了しますか？"), stroke == 0);
    }
    EXPECT_FALSE(game.world().isQuitRequested());
    game.Back();
    Answer("終了しますか", "Yes");
    game.Run(0.3);
    EXPECT_TRUE(game.world().isQuitRequested());
    EXPECT_EQ(game.world().quitReason(), "the player chose to quit") << "what the game says as it ends";
}

TEST_F(Title, KeepsTheNameAsItWasTyped) {
    EXPECT_TRUE(game.ShowsText("YOU"));
    game.Tap("EditName");
    // Removes the three letters of the default name, YOU. The new name begins like a colour code,
    // which has to be kept as plain text.
    for (int i = 0; i < 3; ++i) game.PressKey(Key::Backspace);
    game.Type("[FF0000]花子");
    game.PressKey(Key::Enter);
    // Killed right after Enter, so the name must have been stored by then and not at an orderly
    // end.
    game.Kill();
    EXPECT_EQ(UserNameInput::userName(), "[FF0000]花子");
}

// As a desktop's field does: lit while it has the keys, with a caret where the next character goes.
TEST_F(Title, TheNameFieldShowsThatItTakesTheKeys) {
    const TextField& field = *game.Find("UserName").Get<TextField>();
    const auto caretX = [&] { return field.caret->worldRect().centre().x; };
    const auto textEnd = [&] { return field.label->worldRect().max.x; };
    const auto isMarked = [&] { return field.caret->activeInHierarchy() && field.focusMark->activeInHierarchy(); };
    // The rows build on each other: the first adds ab to YOU and leaves the field by a tap
    // elsewhere, the second opens it by the button, adds ab again and leaves by Enter. Both ways
    // of leaving must store the name.
    const struct {
        const char* tapped;
        bool byEnter;
        const char* name;
    } cases[] = {{"UserName", false, "YOUab"}, {"EditName", true, "YOUabab"}};
    for (const auto& [tapped, byEnter, name] : cases) {
        SCOPED_TRACE(tapped);
        game.Tap(tapped);
        EXPECT_TRUE(field.hasFocus());
        EXPECT_TRUE(isMarked());
        EXPECT_NEAR(caretX(), textEnd(), 3) << "at the end of the text";
        const float before = caretX();
        game.Type("ab");
        EXPECT_GT(caretX(), before + 10);
        EXPECT_NEAR(caretX(), textEnd(), 3);
        // One step to the left puts the caret before the last letter, so it stands clearly short
        // of the text's end.
        game.PressKey(Key::Left);
        EXPECT_LT(caretX(), textEnd() - 5);
        game.Shot(fmt::format("title_name_{}", tapped));
        // It stands, so that a field left waiting draws nothing.
        for (int frame = 0; frame < 12; ++frame, game.Run(0.1)) ASSERT_TRUE(isMarked()) << frame;

        byEnter ? game.PressKey(Key::Enter) : game.TapAt({0, 80});
        EXPECT_FALSE(field.hasFocus());
        EXPECT_FALSE(field.caret->activeInHierarchy());
        EXPECT_FALSE(field.focusMark->activeInHierarchy());
        game.Run(1.2);
        EXPECT_FALSE(field.caret->activeInHierarchy()) << "no blinking without the keys";
        EXPECT_EQ(UserNameInput::userName(), name);
    }
}

TEST_F(Title, APickedPictureBecomesTheIconUntilItIsReset) {
    const auto icon = [this] { return game.Find("UserIcon").Get<Picture>()->texture; };
    const TexturePtr standard = icon();
    const TempFolder folder;
    const auto pick = [&](const std::optional<Bytes>& file) {
        auto& picked = UnattendedDesktop::current().pickedPicture;
        // An empty choice stands for a player who closes the picker without taking a picture.
        picked = file ? std::optional(folder.path() / "photo") : std::nullopt;
        if (file) Files::Write(*picked, *file);
        game.Tap("UserIcon");
        Answer("アイコンを変更", "Yes");
        game.Run(0.3);
    };
    // Neither a cancelled choice nor three bytes that are no picture may replace the standard
    // icon.
    pick(std::nullopt);
    pick(Bytes{1, 2, 3});
    EXPECT_EQ(icon(), standard);
    // A valid picture, 300 by 200 with four bytes per pixel, so 240,000 bytes before encoding. It
    // does not have the icon's size, and the check below shows that its height is brought to
    // ICON_SIZE.
    pick(Image{300, 200, Bytes(300 * 200 * 4, 255)}.EncodePng());
    EXPECT_NE(icon(), standard);
    EXPECT_EQ(icon()->pixels().height, IconCache::ICON_SIZE);

    game.Tap("UserIcon");
    // The check at the head of the second pass proves that No kept the picture. The icon's dialog
    // stays open after No, so Reset can be tapped again without a new tap on the icon.
    for (const char* answer : {"DialogYN/No", "DialogYN/Yes"}) {
        EXPECT_NE(icon(), standard);
        game.TapWhenReady("Reset");
        Answer("初期化しますか", answer);
    }
    game.Run(0.3);
    EXPECT_EQ(icon(), standard);
    EXPECT_TRUE(game.CanTap("Start"));
}

TEST_F(Title, TheReviewGiftComesOnceACycleAndSurvivesACrash) {
    const int hearts = Life::instance().num();
    game.device.AdvanceClock(13 * hour);
    Arrive();
    Answer("アンケート", "Yes");
    game.RunUntil([this] { return game.ShowsText("ハートを５個"); });
    // The crash comes while the gift is announced but not yet closed. The question then returns at
    // the next arrival, and the total of 5 further down shows that the hearts are neither lost nor
    // given twice.
    game.Kill();

    Arrive();
    Answer("アンケート", "Yes");
    Answer("ハートを５個", "Close");
    // Putting the request off brings it back 13 hours later on its own, with neither the question
    // nor the gift before it.
    Answer("★レビューのお願い★", "01-ButtonAtode");
    game.BootToTitle();
    game.device.AdvanceClock(13 * hour);
    Arrive();
    Answer("★レビューのお願い★", "00-ButtonYes");
    Answer("ストア", "Close");
    game.BootToTitle();
    EXPECT_EQ(Life::instance().num(), hearts + 5);
    EXPECT_THAT(UnattendedDesktop::current().links, testing::ElementsAre(URLDefinition::STORE_URL()));

    // After 366 days a new cycle begins: the question and five more hearts come again, and the
    // request has another heading.
    game.device.AdvanceClock(366 * 24 * hour);
    Arrive();
    Answer("アンケート", "Yes");
    Answer("ハートを５個", "Close");
    Answer("★再レビューのお願い★", "02-ButtonNo");
    game.BootToTitle();
    EXPECT_EQ(Life::instance().num(), hearts + 10);
}

TEST_F(Title, WhoeverHasNoFunGetsTheHeartsButNoRequest) {
    const int hearts = Life::instance().num();
    game.device.AdvanceClock(13 * hour);
    Arrive();
    Answer("アンケート", "No");
    Answer("残念です", "Close");
    // Waits for the title itself and not through BootToTitle, which would clear a review request
    // on its way without the test noticing.
    game.RunUntil([this] { return game.FindComponent<TitleControl>()->initlized(); });
    // 300 days later the cycle is not over yet, so the hearts remain at the one gift of 5.
    game.device.AdvanceClock(300 * 24 * hour);
    ComeBack();
    EXPECT_EQ(Life::instance().num(), hearts + 5);
}

// A clock set back takes no heart away; the next one still comes when the clock reaches the time it was due, so that
// moving the clock to and fro brings no more hearts than the time that really passed.
TEST(HeartClock, SetBackKeepsTheHeartsAndTheTimeTheNextOneIsDue) {
    GameDriver game;
    game.BootToTitle();
    Life::instance().numFree = 1;
    Life::instance().SetTimeNext(DateTime::UtcNow().AddSeconds(14 * 60 + 33));
    Life::instance().Save();
    const auto expectCounter = [&game](const char* hearts, const char* wait) {
        // Runs for more than a second, so that a display counting in seconds has had time to
        // change.
        game.Run(1.1);
        EXPECT_EQ(game.Find("LifeNum").Get<Label>()->text(), hearts);
        EXPECT_THAT(game.Find("Timer").Get<Label>()->text(), testing::MatchesRegex(wait));
    };

    game.Restart();
    game.BootToTitle();
    // The wait was set to 14:33 and the start uses up some of it, so 13 or 14 minutes are both
    // accepted.
    expectCounter("1/5", "C1[34]:[0-5][0-9]");
    // An hour back makes the same due time an hour further off: about 14 minutes become 1:14. The
    // restart below shows that the due time is kept in storage.
    game.device.AdvanceClock(-hour);
    expectCounter("1/5", "C01:1[34]:[0-5][0-9]");
    game.Shot("hearts_clock_set_back");
    game.Restart();
    game.BootToTitle();
    expectCounter("1/5", "C01:1[34]:[0-5][0-9]");

    game.device.AdvanceClock(hour);
    expectCounter("1/5", "C1[34]:[0-5][0-9]");
    // With some 14 minutes left, 15 minutes bring exactly one heart, and the next wait is already
    // running at 13 or 14 minutes again.
    game.device.AdvanceClock(15 * 60);
    expectCounter("2/5", "C1[34]:[0-5][0-9]");
}

TEST(TitleLayout, EveryButtonCanBeReachedOnEveryScreen) {
    // The heights are about 1.8, 2.2 and 1.3 times the widths, so the layout is tried on a common,
    // a very tall and a squat screen. The width names the shot, so each size needs a different
    // one.
    for (const ScreenSize screen : {ScreenSize{640, 1136}, {1080, 2340}, {768, 1024}}) {
        GameDriver game({.screen = screen});
        game.BootToTitle();
        game.Run(1);
        game.Shot(fmt::format("title_{}", screen.width));
        for (const char* name : {"Start", "Collection", "Rule", "Ranking", "Shop", "Option", "UserName", "UserIcon"}) {
            EXPECT_TRUE(game.CanTap(fmt::format("Menu/{}", name))) << name << " at " << screen.width;
        }
    }
}

}  // namespace
}  // namespace gorvex::test
