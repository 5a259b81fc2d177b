// The collection screen and its views of one picture, played by taps.
#include <gmock/gmock.h>

#include "menus/collection/collection_detail_view.h"
#include "support/game/gallery_visitor.h"

namespace gorvex::test {
namespace {

using testing::ElementsAre;

// Checks how prices are written, then plays the collection screen through its pages, slider,
// detail view, zoom and commentary. A test first sets which sets have data and which pictures are
// owned, as the pages and frames follow from these, and then opens the screen. After a gesture it
// waits until the screen is idle, mostly through SettledPage, which also gives the id of the page
// shown. Tests that need another screen size or server make their own GalleryVisitor in place of
// the fixture.
TEST(Price, MarksItsGroupsOfFourDigits) {
    // The marks are O at the fourth digit from the right, C at the eighth and K at the twelfth.
    // Groups of zeros are written out in full, and the last value is too large for 32 bits.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0ME"},
        {9999, "9999ME"},
        {10'000, "1O0000ME"},
        {99'999'999, "9999O9999ME"},
        {100'000'000, "1C0000O0000ME"},
        {1'000'000'000'000, "1K0000C0000O0000ME"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Price::Format(value), text);
}

// Every set gets its flag here, so the limited sets are off as well. A test that wants other pages
// changes the flags before it opens the screen.
class CollectionScreen : public testing::Test, protected GalleryVisitor {
protected:
    // The normal sets on the device are the first three: a, b and c.
    explicit CollectionScreen(DeviceOptions options = {}) : GalleryVisitor(std::move(options)) {
        for (auto& set : cm().itemSetList) set.hasData = set.id == "a" || set.id == "b" || set.id == "c";
    }

    void Own(std::initializer_list<const char*> ids) {
        for (const char* id : ids) cm().AddItem(id);
    }
    // A swipe of 1 moves the finger 300 units to the left and brings the next page or picture; -1
    // goes back.
    void Swipe(int v) { game.Drag({150.f * v, 150}, {-150.f * v, 150}); }
    // The names come in the order FindAll gives, which the tests use as the order of the pages.
    std::vector<std::string> Lamps() {
        std::vector<std::string> names;
        for (const auto& lamp : game.FindAll("Lamp")) names.push_back(lamp->Get<Sprite>()->spriteName());
        return names;
    }
};

TEST_F(CollectionScreen, ExplainsItselfOnceAndThenTheFullPictureOnce) {
    cm().SetItem("2b_1", 9);
    // Both dialogs are due from the start, but each opening shows one: first the explanation, then
    // the full picture. The third opening has to become idle with no dialog to close.
    for (const char* text : {"この画面では", "９枚獲得しました"}) {
        game.Open("Collection");
        game.RunUntil([&] { return game.CanTap("Close"); });
        EXPECT_TRUE(game.ShowsText(text));
        game.Shot("collection_dialog");
        Settle();
    }
    game.Open("Collection");
    game.RunUntil([this] { return collection().isIdle(); });
    EXPECT_FALSE(game.IsShown("Change")) << "no limited set is on the device";
}

TEST_F(CollectionScreen, PagesTurnBySwipeAndArrowsAndWrapAround) {
    Own({"a_1", "a_2", "a_3", "a_5", "a_7", "a_9", "c_4"});
    cm().SetItem("a_1", 1'000'000);
    // Leaves a_5 as the one new picture of set a.
    for (auto* item : cm().GetItemSet("a")->items) item->isNew = item->id == "a_5";
    OpenCollection();
    game.Shot("collection");
    // Seven pictures are owned, and the three sets on the device have 27 frames together. The
    // million copies of a_1 still count as one picture here.
    EXPECT_TRUE(game.ShowsText("7/27"));
    EXPECT_TRUE(game.ShowsText(Price::Format(cm().GetSoushisan())));
    // The lamp co_lamp_c marks the current page, not set c. The other two differ because nothing
    // is owned in b, while c has a picture.
    EXPECT_THAT(Lamps(), ElementsAre("co_lamp_c", "co_lamp_a_normal", "co_lamp_b_normal"));

    Swipe(1);
    EXPECT_EQ(SettledPage(), "b");
    game.Tap("b_1");
    EXPECT_FALSE(game.IsShown("Detail")) << "an empty frame does not open";
    // A drag of 60 units is too short to turn the page, so the wall slides back to 0. The first
    // Left below leads to a, which shows that b had stayed.
    game.Drag({0, 150}, {-60, 150});
    game.Run(1);
    EXPECT_NEAR(collection().pageRoot->localPosition().x, 0, 1);
    // Left from a, the first page, wraps to c, and Right from c wraps to a again.
    for (const auto& [button, page] : {std::pair{"Left", "a"}, {"Left", "c"}, {"Right", "a"}, {"Right", "b"}}) {
        game.Tap(button);
        EXPECT_EQ(SettledPage(), page);
    }
    OpenCollection();
    // The page last shown is remembered when the screen is opened anew.
    EXPECT_EQ(SettledPage(), "b");
}

// While the bar is held, the wall, the heading and the number show the page under the finger, frame after frame.
TEST_F(CollectionScreen, TheHeldSliderShowsThePageUnderTheFinger) {
    Own({"c_4"});
    OpenCollection();
    const float y = game.Find("Slider").position().y;
    const auto first = collection().pageCurrent();
    // Twenty single frames are checked one by one, since a gap while pages change could last just
    // one frame. The wall stays at x = 0 because a held slider swaps pages in place, and the
    // screen is not idle until the finger lets go.
    const auto expectHeldOn = [&](const char* setId, int page, const char* number) {
        const std::string frame = fmt::format("{}_1", setId);
        for (int step = 0; step < 20; ++step) {
            game.Step();
            ASSERT_TRUE(game.IsShown("a_1") || game.IsShown("b_1") || game.IsShown("c_1")) << "the wall is never bare";
        }
        EXPECT_TRUE(game.IsShown(frame)) << setId;
        EXPECT_EQ(collection().setTitle->text(), cm().GetItemSet(setId)->title);
        EXPECT_EQ(game.Find("PageNumber").Get<Label>()->text(), number);
        EXPECT_EQ(Lamps().at(page), "co_lamp_c");
        EXPECT_NEAR(collection().pageRoot->localPosition().x, 0, 1);
        EXPECT_FALSE(collection().isIdle());
    };

    // Looks the lamp up on each call, so the place is the current one.
    const auto lampX = [&](int page) { return game.FindAll("Lamp").at(page)->position().x; };
    game.Press({lampX(0), y});
    game.Move({lampX(2), y});
    expectHeldOn("c", 2, "3 / 3");
    // A picture in its frame shows that the page's content is there during the hold, not just
    // empty frames.
    EXPECT_TRUE(game.IsShown("c_4/ItemRoot"));
    game.Shot("collection_slider_held");
    game.Move({lampX(1), y});
    expectHeldOn("b", 1, "2 / 3");
    game.Release();
    EXPECT_EQ(SettledPage(), "b");
    EXPECT_EQ(collection().slider->position(), 1);
    EXPECT_FALSE(cm().GetItemSet("c")->bundle) << "only the page shown keeps its sheet";

    // A press that stays on the current page changes nothing, and a tap turns to the page under it.
    const auto shown = collection().pageCurrent();
    game.Press({lampX(1), y});
    // Ten units keep the finger nearest to the same lamp, so the page stays.
    game.Move({lampX(1) + 10, y});
    game.Release();
    EXPECT_EQ(SettledPage(), "b");
    EXPECT_EQ(collection().pageCurrent(), shown) << "nothing is loaded again";
    // The page object did change on the way from a to b, so the equality above really tells that
    // nothing was reloaded.
    EXPECT_NE(shown, first);
    game.TapAt({-150, y});
    EXPECT_EQ(SettledPage(), "a");
    game.Back();
    game.RunUntilScreen("Title");
    // Leaving the screen lets go of the last sheet too.
    EXPECT_FALSE(cm().GetItemSet("a")->bundle);
}

// A finger held on a lamp turns at once to that lamp's page, on every screen and however many pages there are.
TEST(CollectionSlider, AFingerHeldOnALampShowsItsPage) {
    const struct {
        ScreenSize screen;
        bool allSets;
    } cases[] = {{{640, 1136}, false}, {{768, 1024}, false}, {{1080, 2340}, false}, {{640, 1136}, true}};
    // With three sets there is a lamp for each page; with every set there can be more pages than
    // lamps, and a lamp then stands for different pages as the bar moves.
    for (const auto& [screen, allSets] : cases) {
        SCOPED_TRACE(fmt::format("{}x{}{}", screen.width, screen.height, allSets ? ", every set" : ""));
        GalleryVisitor visitor({.screen = screen});
        for (auto& set : visitor.cm().itemSetList)
            set.hasData = allSets || set.id == "a" || set.id == "b" || set.id == "c";
        visitor.OpenCollection();
        GameDriver& game = visitor.game;
        const int pages = static_cast<int>(visitor.collection().itemSetList().size());
        const float y = game.Find("Slider").position().y;
        // The lamps that show, from left to right, and which of them is lit.
        const auto shownLamps = [&] {
            std::vector<Ref<Node>> lamps = game.FindAll("Lamp");
            // Hidden lamps are dropped and the rest sorted by x, so that a slot means a place on
            // the screen whatever order the nodes have.
            std::erase_if(lamps, [](const Ref<Node>& lamp) { return !lamp->activeInHierarchy(); });
            std::ranges::sort(lamps, {}, [](const Ref<Node>& lamp) { return lamp->position().x; });
            return lamps;
        };
        const int slots = static_cast<int>(shownLamps().size());
        // Starts at the far right and jumps between the ends and the middle. With three lamps the
        // slots are 2, 0, 1, 1, 1, so holding the current page again is tried as well.
        for (const int slot : {slots - 1, 0, slots / 2, 1, slots - 2}) {
            game.Press({shownLamps().at(slot)->position().x, y});
            game.Step(2);
            // Read while the finger is still down, and compared after the release with the page
            // that stays.
            const int page = visitor.collection().slider->position();
            // The lamps are looked up again, because the row may have changed since the press; the
            // one now in that slot must be lit.
            EXPECT_EQ(shownLamps().at(slot)->Get<Sprite>()->spriteName(), "co_lamp_c") << "slot " << slot;
            EXPECT_EQ(game.Find("PageNumber").Get<Label>()->text(), fmt::format("{} / {}", page + 1, pages));
            if (!allSets) EXPECT_EQ(page, slot);
            // The right end must reach the last page even when there is no lamp for each page.
            if (allSets && slot == slots - 1) EXPECT_EQ(page, pages - 1);
            if (slot == 2 && !allSets) game.Shot(fmt::format("collection_third_lamp_{}", screen.width));
            game.Release();
            visitor.Settle();
            EXPECT_EQ(visitor.SettledPage(), visitor.collection().itemSetList()[page]->id);
        }
    }
}

TEST(CollectionSlider, LightsTheLampWhereTheBarStands) {
    const struct {
        int page, pages, shown, first;
    } cases[] = {
        {0, 3, 3, 0}, {2, 3, 3, 0}, {0, 9, 9, 0}, {0, 30, 9, 0}, {29, 30, 9, 21}, {15, 30, 9, 11}, {4, 30, 9, 3},
    };
    // The page less the first lamp gives the lit slot. Of nine lamps, page 29 lights slot 29 - 21
    // = 8, the last, page 15 slot 4, the middle, and page 4 slot 1.
    for (const auto& [page, pages, shown, first] : cases) {
        EXPECT_EQ(CollectionSlider::FirstLampShown(page, pages, shown), first) << page << " of " << pages;
    }
}

TEST_F(CollectionScreen, TheDetailViewWalksThroughTheOwnedPictures) {
    Own({"a_2", "a_5", "c_3", "c_8"});
    OpenCollection();
    OpenDetail("a_2");
    game.Shot("detail_upright");
    // Only owned pictures are visited: the walk goes from a_5 over the empty set b to c_3, and
    // wraps around at both ends.
    const std::pair<int, const char*> steps[] = {{1, "a_5"}, {1, "c_3"}, {1, "c_8"}, {1, "a_2"}, {-1, "c_8"}};
    for (const auto& [v, id] : steps) {
        Swipe(v);
        game.RunUntil([this] { return detail().isIdle(); });
        EXPECT_EQ(detail().item()->id, id);
        EXPECT_FALSE(game.IsShown(fmt::format("{}/ItemRoot", id))) << "it has left its frame";
    }
    game.Back();
    // The wall follows the detail view: opened from a, it comes back on the page of the last
    // picture, which is in its frame again.
    EXPECT_EQ(SettledPage(), "c");
    EXPECT_TRUE(game.IsShown("c_8/ItemRoot"));
    EXPECT_FALSE(game.IsShown("New"));
    game.Kill();
    // A picture passed by a swipe counts as seen, although it was not opened from the wall.
    EXPECT_FALSE(cm().GetItem("c_3")->isNew);
}

TEST_F(CollectionScreen, AWidePictureZoomsOnItsSideAndTurnsBackTheShortWay) {
    Own({"a_1"});
    OpenCollection();
    OpenDetail("a_1");
    game.Shot("detail_wide");
    // With a single owned picture the swipe has no other to go to, and the view must still come to
    // rest.
    Swipe(1);
    game.RunUntil([this] { return detail().isIdle(); });

    game.Tap("Detail/Frame");
    game.Run(0.2);
    // This tap comes 0.2 seconds into the opening and must not close the zoom, which is still
    // there a second later.
    game.TapAt({0, 0});
    game.Run(1);
    game.Shot("zoom");
    const Node& copy = game.Find("Zoom/Canvas");
    EXPECT_NEAR(copy.localAngles().z, -90, 0.2);
    EXPECT_NEAR(copy.widget()->worldRect().size().x, 640, 3);
    game.TapAt({0, 0});
    game.RunUntil([&] {
        // Holds the angle between -90 and 0 in every frame of the way back; a turn the long way
        // round would leave that range.
        EXPECT_NEAR(copy.localAngles().z, -45, 45);
        return detail().isIdle();
    });
    EXPECT_TRUE(game.IsShown("Detail/Canvas"));
}

TEST_F(CollectionScreen, WithoutPagesOnlyTheWayBackIsLeft) {
    for (auto& set : cm().itemSetList) set.hasData = false;
    OpenCollection();
    EXPECT_FALSE(game.IsShown("Paging"));
    // With no page to turn to, the swipe must do nothing and leave the way back usable.
    Swipe(1);
    game.Tap("Back");
    game.RunUntilScreen("Title");
}

TEST_F(CollectionScreen, OnlyTheSheetOfTheShownSetIsHeld) {
    for (auto& set : cm().itemSetList) set.hasData = true;
    for (auto* item : cm().GetItemSet("a")->items) cm().AddItem(item->id);
    // Long frames keep their number down, as the test turns 46 pages.
    game.frameSeconds = 0.25;
    OpenCollection();
    game.Shot("collection_complete");
    size_t visited = 0;
    for (const auto mode : {Collection::Mode::Normal, Collection::Mode::Limited}) {
        // One Right for each page leads through the whole round and back to the first page of the
        // mode.
        for (size_t i = 0; i < collection().itemSetList().size(); ++i, ++visited) {
            const auto& set = *cm().GetItemSet(SettledPage());
            // Weak pointers do not keep the sheet alive themselves, so they expire once the screen
            // has let go of it.
            const std::weak_ptr<Texture> sheet = set.bundle->LoadAsset(set.id);
            const std::weak_ptr<Atlas> atlas = set.atlas;
            game.Tap("Right");
            Settle();
            EXPECT_TRUE(sheet.expired() && atlas.expired()) << set.id;
        }
        game.Tap("Change");
        game.Run(1.5);
        Settle();
        // The button has to switch the mode, or the second round would walk through the same sets
        // again.
        EXPECT_NE(Collection::mode(), mode);
    }
    EXPECT_EQ(visited, 46);
}

TEST(OfflineCollection, PagesAndViewsWorkWithoutTheSetsSheets) {
    GalleryVisitor visitor({.serverUrl = "http://127.0.0.1:1"});
    // The flag alone makes a set a page, even though its sheet cannot be fetched from this server.
    for (auto& set : visitor.cm().itemSetList) set.hasData = set.id == "a" || set.id == "b";
    visitor.cm().AddItem("a_1");
    visitor.cm().AddItem("b_2");
    visitor.OpenCollection();
    GameDriver& game = visitor.game;
    game.Tap("Right");
    EXPECT_EQ(visitor.SettledPage(), "b");
    visitor.OpenDetail("b_2");
    game.Shot("detail_offline");
    game.Tap("Detail/Kaisetu");
    // The close button takes taps only once the commentary has opened, so a tap sent at once could
    // be lost.
    game.RunUntil([&] { return game.CanTap("Commentary/Close"); });
    game.Tap("Commentary/Close");
    game.RunUntil([&] { return visitor.detail().isIdle(); });
    game.Tap("Detail/Frame");
    game.Run(1);
    game.TapAt({0, 0});
    game.RunUntil([&] { return visitor.detail().isIdle(); });
    game.Tap("Detail/Close");
    EXPECT_EQ(visitor.SettledPage(), "b");
    game.Tap("Back");
    game.RunUntilScreen("Title");
    (void)game.TakeErrors();
}

TEST(Commentary, TakesTheExtraWidthOfATabletOnly) {
    // The tall phone keeps the narrow window of 620, while the 3:4 tablet has room at the sides
    // and gets 832.
    for (const auto& [screen, width] : {std::pair{ScreenSize{1080, 2340}, 620}, {{768, 1024}, 832}}) {
        GalleryVisitor visitor({.screen = screen});
        visitor.cm().AddItem("a_1");
        visitor.cm().UpdateIsOpen();
        visitor.OpenCollection();
        visitor.game.Shot(fmt::format("collection_{}", screen.width));
        visitor.OpenDetail("a_1");
        visitor.game.Tap("Kaisetu");
        visitor.game.Run(1);
        visitor.game.Shot(fmt::format("commentary_{}", screen.width));
        EXPECT_EQ(visitor.detail().kaisetuView->window->width(), width);
    }
}

}  // namespace
}  // namespace gorvex::test
