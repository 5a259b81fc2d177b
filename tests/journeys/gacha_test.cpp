// From a first place on the result panel through the prize machine, its bonus draw and back to the collection.
#include <gmock/gmock.h>

#include "kit/global_data.h"
#include "menus/collection/collection.h"
#include "menus/collection/collection_detail_view.h"
#include "menus/gacha/gacha_control.h"
#include "platform/audio/audio.h"
#include "platform/services/unattended_desktop.h"
#include "progress/win_count_manager.h"
#include "support/game/table_player.h"

namespace gorvex::test {
namespace {

// Looks the screen up at each call, so that no reference is kept when the bonus draw brings a new
// one. The result is dereferenced at once, so call it only while a GachaControl is there.
GachaControl& Control(GameDriver& game) {
    return *game.FindComponent<GachaControl>();
}

// The lever by the finger: down on the handle, along to the right, and up.
void PullLever(GameDriver& game) {
    // The drag starts once the lever says that it waits for input, as the machine has other phases
    // before that.
    game.RunUntil([&] { return Control(game).machine->lever->waitInput(); });
    game.Shot("journey_lever");
    const Vec2 from = game.PointOn(game.Find("LeverRoot/Lever"));
    // The finger travels 260 units to the right in 0.6 seconds, starting from a point on the
    // handle.
    game.Drag(from, from + Vec2{260, 0}, 0.6);
}

TEST(GachaJourney, AFirstPlaceWinsAPictureThatTheCollectionShowsAsNew) {
    GameDriver game({.debugBuild = true});
    game.frameSeconds = 0.05;
    game.BootToTitle();
    // Assigns the mark for each set, so sets other than "a" and "b" lose it if they had it.
    for (auto& set : CollectionManager::instance().itemSetList) set.hasData = set.id == "a" || set.id == "b";
    GlobalData::instance().config.gacha = true;
    // Nine wins are put in place, and the round won below makes the tenth, which is what brings
    // the Bonus button to the result.
    WinCountManager::instance().SetWinCount(9);
    game.StartMatch();
    TablePlayer player(game);
    player.WinRound();
    game.Tap("RoundResult/Gacha");
    game.RunUntilScreen("Gacha");

    game.TapWhenReady("DialogCommon/Close");
    EXPECT_FALSE(Control(game).machine->canMoveUp() && game.IsShown("DialogCommon")) << "no machine under the intro";
    PullLever(game);
    game.RunUntil([&] { return game.IsShown("BallOpen"); });
    game.Shot("journey_opening");
    game.RunUntil([&] { return Control(game).isOpen(); });
    // The id is copied into a string of its own, because it is still needed in the collection,
    // long after this screen has gone.
    const std::string won(Control(game).item()->id);
    game.Run(0.3);
    game.TapAt({0, -150});
    game.RunUntil([&] { return Control(game).isIdle(); });
    // Read once the control is idle: by then the running number has to have stopped at the price
    // of the item.
    EXPECT_EQ(Control(game).drumrollText->Get<Price>()->number(), Control(game).item()->price);
    EXPECT_TRUE(game.IsShown("Result/New"));
    EXPECT_TRUE(game.IsShown("Bonus")) << "the tenth first place in a row";
    EXPECT_FALSE(game.IsShown("Next"));
    game.Shot("journey_result");

    game.Tap("Kaisetu");
    game.RunUntil([&] { return game.CanTap("Commentary/Close"); });
    game.Shot("journey_commentary");
    // The zoom opens on top of the commentary, so the two are closed in reverse order: a tap in
    // the middle ends the zoom, and the button then ends the commentary.
    game.Tap("Stage/ItemView/Frame");
    game.Run(1);
    game.Shot("journey_zoom_over_commentary");
    game.TapAt({0, 0});
    game.Run(1);
    game.Tap("Commentary/Close");
    game.RunUntil([&] { return Control(game).isIdle(); });
    EXPECT_NEAR(Control(game).itemView->itemRoot->localPosition().y, 0, 1) << "the picture is back in its place";

    game.Tap("Result/Zoom");
    game.Run(1);
    const Node& copy = game.Find("Zoom/Canvas");
    game.TapAt({0, 0});
    game.RunUntil([&] {
        // The check sits inside the condition, so it is made on the way and not just at the end. A
        // middle of -45 with a tolerance of 45.5 allows angles from -90.5 to 0.5; a turn the long
        // way round would leave that range. The copy has to live until the control is idle.
        EXPECT_NEAR(copy.localAngles().z, -45, 45.5) << "the picture that grew out of the capsule turns the short way";
        return Control(game).isIdle();
    });

    game.Tap("Share");
    game.TapWhenReady("Yes");
    game.RunUntil([&] { return Control(game).isIdle(); });
    EXPECT_EQ(UnattendedDesktop::current().shares.size(), 1u);

    game.Tap("Bonus");
    game.RunUntil([&] {
        // The screen may be absent while one gives way to the next, hence the test for null.
        // isBonus() tells the new draw from the finished one.
        const auto screen = game.FindComponent<GachaControl>();
        return screen && screen->isBonus() && screen->machine->lever->waitInput();
    });
    EXPECT_FALSE(game.IsShown("DialogCommon")) << "the introduction comes on the first visit only";
    EXPECT_TRUE(game.IsShown("TextBonus"));
    PullLever(game);
    // Unlike in the first draw, nothing taps the opened picture here, so the control has to come
    // to rest by itself.
    game.RunUntil([&] { return Control(game).isIdle(); });
    EXPECT_TRUE(game.IsShown("Next"));
    EXPECT_FALSE(game.IsShown("Bonus"));

    game.Tap("Title");
    game.BootToTitle();
    game.Tap("Collection");
    game.RunUntil([&] {
        const auto screen = game.FindComponent<Collection>();
        // Either the collection is ready or a dialog stands over it; waiting for the first alone
        // could wait forever behind the dialog.
        return (screen && screen->isIdle()) || game.CanTap("DialogCommon/Close");
    });
    if (game.CanTap("DialogCommon/Close")) game.Tap("DialogCommon/Close");
    game.RunUntil([&] { return game.FindComponent<Collection>()->isIdle(); });
    bool paged = false;
    // Turns pages to the right until the set of the won picture is shown, which relies on that set
    // being among the pages. Whether a page was turned is kept for the check of the scroll sound
    // at the end.
    while (game.FindComponent<Collection>()->pageCurrent()->itemSetId != CollectionManager::GetItemSetId(won)) {
        paged = true;
        game.Tap("Right");
        game.RunUntil([&] { return game.FindComponent<Collection>()->isIdle(); });
    }
    game.Shot("journey_collection");
    EXPECT_TRUE(game.IsShown(won + "/New"));

    game.Tap(won);
    game.RunUntil([&] {
        // The condition also acts: a dialog that comes up over the detail view is closed on the
        // way, and the wait goes on until the view is idle.
        if (game.CanTap("DialogCommon/Close")) game.Tap("DialogCommon/Close");
        return game.FindComponent<Collection>()->detailView->isIdle();
    });
    EXPECT_EQ(game.FindComponent<Collection>()->detailView->item()->id, won);
    game.Tap("Detail/Kaisetu");
    game.RunUntil([&] { return game.CanTap("Commentary/Close"); });
    EXPECT_TRUE(game.ShowsText(CollectionManager::instance().GetItem(won)->text));
    game.Shot("journey_collection_commentary");
    game.Tap("Commentary/Close");
    game.RunUntil([&] { return game.FindComponent<Collection>()->detailView->isIdle(); });
    game.Tap("Detail/Frame");
    game.Run(1);
    game.Shot("journey_collection_zoom");
    game.TapAt({0, 0});
    game.RunUntil([&] { return game.FindComponent<Collection>()->detailView->isIdle(); });
    game.Tap("Detail/Close");
    game.RunUntil([&] { return game.FindComponent<Collection>()->isIdle(); });
    EXPECT_FALSE(game.IsShown(won + "/New")) << "looking at it took the mark away";
    // Asks that these sounds were played at some time; their order and any further sounds do not
    // matter.
    EXPECT_THAT(Audio::history(),
                testing::IsSupersetOf({"bgm_game_normal", "se_lever_move", "se_lever_on", "se_open_ball", "se_counter",
                                       "se_finish", "se_zoom_in", "se_zoom_out", "bgm_collection"}));
    // The picture may come from the first set, whose page needs no turning.
    if (paged) EXPECT_THAT(Audio::history(), testing::Contains("se_scroll"));
}

// Both banners stand over the result; the views of the picture take the whole screen, so they go while one runs.
TEST(GachaJourney, TheBannersLeaveTheViewsOfTheWonPictureAlone) {
    // High speed is switched on below, and this test never pulls the lever: after the introduction
    // is closed, the draw has to reach its result alone.
    GameDriver game({.screen = {1080, 2340}});
    game.frameSeconds = 0.05;
    game.BootToTitle();
    for (auto& set : CollectionManager::instance().itemSetList) set.hasData = set.id == "a";
    GlobalData::instance().config.gacha = true;
    GlobalData::instance().config.gachaHiSpeed = true;
    game.StartMatch();
    TablePlayer(game).WinRound();
    game.Tap("RoundResult/Gacha");
    game.RunUntilScreen("Gacha");
    game.TapWhenReady("DialogCommon/Close");
    game.RunUntil([&] { return Control(game).isIdle() && game.CanTap("InHouseBanner"); });
    game.Run(0.5);
    game.Shot("journey_banners");

    // Both banners are held to the same expectation, so one that stays behind or returns alone
    // fails, and the text names the moment.
    const auto expectBanners = [&](bool shown, const char* where) {
        EXPECT_EQ(game.IsShown("InHouseBanner"), shown) << where;
        EXPECT_EQ(game.IsShown("SampleBanner"), shown) << where;
    };
    expectBanners(true, "over the result");
    const Rect bottom = game.Find("BannerImage").widget()->worldRect();
    // The origin lies in the middle of the view and y grows upward, so the bottom edge is minus
    // half the height: -500 for a view 1000 high.
    EXPECT_NEAR(bottom.min.y, -game.world().viewSize().y / 2, 0.5) << "along the bottom edge";
    for (const char* button : {"Next", "Title", "Share", "Kaisetu", "Result/Zoom"}) {
        const Rect face = game.Find(button).widget()->worldRect();
        EXPECT_GT(face.min.y, bottom.max.y) << button << " stands clear of the bottom banner";
    }

    const struct {
        const char* opener;
        const char* closer;
    } views[] = {{"Kaisetu", "Commentary/Close"}, {"Result/Zoom", ""}, {"Share", "No"}};
    // An empty closer stands for a view without a button of its own, which a tap in the middle
    // closes.
    for (const auto& [opener, closer] : views) {
        game.Tap(opener);
        game.Run(1);
        expectBanners(false, opener);
        if (*closer) {
            game.TapWhenReady(closer);
        } else {
            game.TapAt({0, 0});
        }
        game.RunUntil([&] { return Control(game).isIdle(); });
        // The banners get half a second after the control is idle before they have to be back.
        game.Run(0.5);
        expectBanners(true, opener);
    }

    game.Tap("Kaisetu");
    game.RunUntil([&] { return game.CanTap("Commentary/Close"); });
    game.Tap("Stage/ItemView/Frame");
    game.Run(1);
    game.TapAt({0, 0});
    game.Run(1);
    // Closing the inner view must not bring the banners back while the outer one is still open. A
    // view that simply showed them again at its own end would fail here.
    expectBanners(false, "the zoom over the commentary has closed, the commentary not yet");
    game.Tap("Commentary/Close");
    game.RunUntil([&] { return Control(game).isIdle(); });
    game.Run(0.5);
    expectBanners(true, "after the commentary");

    game.Tap("Title");
    game.BootToTitle();
    EXPECT_FALSE(game.IsShown("InHouseBanner")) << "the bottom banner is the prize machine's own";
}

}  // namespace
}  // namespace gorvex::test
