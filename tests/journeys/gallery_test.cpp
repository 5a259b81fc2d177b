// The gallery as it grows: a limited set within and after its window, and a new set that opens and is downloaded.
#include <algorithm>
#include <ostream>

#include <gmock/gmock.h>

#include "kit/global_data.h"
#include "menus/gacha/gacha_control.h"
#include "progress/limited_times.h"
#include "support/game/gallery_visitor.h"

namespace gorvex::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Joins the googletest fixture with GalleryVisitor, whose helpers such as Settle, SettledPage and
// OpenDetail the tests use by their bare names. Draw ends on the prize screen, so a caller has to
// leave it, by ToTitle or by its own taps, before it opens another screen.
class GalleryJourney : public testing::Test, protected GalleryVisitor {
protected:
    GalleryJourney() {
        game.frameSeconds = 0.05;
        GlobalData::instance().config.gacha = true;
    }

    // One visit of the prize machine, at high speed, back to the title.
    std::string Draw() {
        GlobalData::instance().config.gachaHiSpeed = true;
        game.Open("Gacha");
        // The introduction is closed whenever it appears, so Draw serves a first visit as well as
        // later ones.
        game.RunUntil([this] {
            if (game.CanTap("DialogCommon/Close")) game.Tap("DialogCommon/Close");
            const auto screen = game.FindComponent<GachaControl>();
            return screen && screen->isIdle();
        });
        return std::string(game.FindComponent<GachaControl>()->item()->id);
    }
    void ToTitle() {
        game.Tap("Title");
        game.BootToTitle();
    }
    void ToCollection(Collection::Mode mode) {
        game.Tap("Collection");
        game.RunUntilScreen("Collection");
        Settle();
        // The Change button toggles, so tapping it when the wanted mode is already shown would
        // lead away from it. The mode is read after Settle, once the screen has come to rest.
        if (Collection::mode() == mode) return;
        game.Tap("Change");
        game.Run(1.5);
        Settle();
    }
};

// What the gallery shows of a fresh home: its pages and the owned pictures of both modes.
struct Album {
    // Holds copies of the ids and count texts, so an album can be compared with one taken after a
    // restart. The defaulted comparison includes the order of the pages.
    std::vector<std::string> normal, limited;
    std::string normalCount, limitedCount;
    bool operator==(const Album&) const = default;
};

// googletest finds this function through the namespace of Album and uses it to print both albums
// when a comparison fails, in place of their raw bytes.
void PrintTo(const Album& album, std::ostream* out) {
    *out << testing::PrintToString(album.normal) << " " << album.normalCount << ", "
         << testing::PrintToString(album.limited) << " " << album.limitedCount;
}

TEST_F(GalleryJourney, AFreshHomeShowsTheSameSetsOnItsFirstRunAndAfterARestart) {
    // Walks through both modes and ends at the title again, so it can be called several times in
    // one run.
    const auto visit = [this](std::string_view shot) {
        Album album;
        for (const auto mode : {Collection::Mode::Normal, Collection::Mode::Limited}) {
            ToCollection(mode);
            const bool isNormal = mode == Collection::Mode::Normal;
            std::vector<std::string>& pages = isNormal ? album.normal : album.limited;
            for (const auto* set : collection().itemSetList()) pages.emplace_back(set->id);
            (isNormal ? album.normalCount : album.limitedCount) = collection().prizeNum->text();
            game.Shot(fmt::format("{}_{}", shot, mode == Collection::Mode::Normal ? "normal" : "limited"));
        }
        game.Tap("Back");
        game.BootToTitle();
        return album;
    };

    game.BootToTitle();
    const Album first = visit("journey_fresh_first");
    EXPECT_EQ(first.normal, (std::vector<std::string>{"a", "b", "c"})) << "the sets that open first";
    EXPECT_EQ(first.normalCount, "0/27");
    EXPECT_FALSE(first.limited.empty()) << "the set of the open window";
    for (const auto& id : first.limited) EXPECT_TRUE(LimitedTimes::instance().CheckOpen(*cm().GetItemSet(id)));

    // A prize of the first run comes from those sets, and stays in the album with them.
    const std::string won = Draw();
    ToTitle();
    Album afterPrize = first;
    // The expected album is the first one with a single change. The reference points into
    // afterPrize, at the count of the mode the prize belongs to, and the part before the slash
    // becomes 1: "0/27" turns into "1/27". The pages have to stay as they were.
    std::string& count = cm().GetItem(won)->isLimited() ? afterPrize.limitedCount : afterPrize.normalCount;
    count = "1" + count.substr(count.find('/'));
    EXPECT_EQ(visit("journey_fresh_prize"), afterPrize) << won;

    game.Restart();
    game.BootToTitle();
    EXPECT_EQ(visit("journey_fresh_second"), afterPrize);
    EXPECT_EQ(cm().GetItem(won)->num, 1);
}

TEST_F(GalleryJourney, ALimitedSetIsDrawnInItsWindowAndStaysInTheAlbumAfterIt) {
    game.SetOperatorFile(
        R"({"limited": {"windows": {"2b": {"start": "2025-12-20 00:00:00", "end": "2026-01-05 00:00:00"}}}})");
    EXPECT_THAT(game.BootToTitle(), Contains(HasSubstr("【期間限定コレクション】")));
    game.Restart();
    game.BootToTitle();
    const auto& limited = *cm().GetItemSet("2b");
    ASSERT_TRUE(limited.hasData) << "its pictures came with the start";
    // The date in the text is the day on which the window set above ends.
    EXPECT_TRUE(game.ShowsText(fmt::format("期間限定「{}」1/5まで", limited.title)));

    std::string won;
    for (int visit = 0; visit < 5 && won.empty(); ++visit) {
        const std::string id = Draw();
        if (cm().GetItem(id)->isLimited()) won = id;
        // Runs after a hit too, so the loop always leaves the game at the title, where
        // ToCollection starts.
        ToTitle();
    }
    ASSERT_FALSE(won.empty()) << "one of five draws is the limited set's";
    ToCollection(Collection::Mode::Limited);
    EXPECT_EQ(SettledPage(), "2b") << "the set of the open window comes first";
    EXPECT_TRUE(game.IsShown(won + "/New"));
    EXPECT_EQ(game.Find("TimeLimit").Get<Label>()->text(), "H\r\n1/5M");
    game.Shot("journey_limited_open");
    OpenDetail(won);
    EXPECT_TRUE(game.IsShown("Detail/Limited"));
    game.Back();
    Settle();

    // Five days, or 432000 seconds. The rest of the test relies on this carrying the clock past
    // the end of the window.
    game.device.AdvanceClock(5 * 24 * 3600);
    game.Restart();
    game.BootToTitle();
    EXPECT_FALSE(game.ShowsText("期間限定「"));
    // As many draws as were enough to win a limited picture while the window was open; now none of
    // them may give one.
    for (int visit = 0; visit < 5; ++visit) {
        EXPECT_FALSE(cm().GetItem(Draw())->isLimited()) << "the window has closed";
        ToTitle();
    }
    ToCollection(Collection::Mode::Limited);
    EXPECT_EQ(SettledPage(), "2b") << "its pictures stay in the album";
    EXPECT_FALSE(game.IsShown("TimeLimit"));
    EXPECT_TRUE(game.IsShown(won + "/ItemRoot"));
    game.Shot("journey_limited_closed");
}

TEST_F(GalleryJourney, ANewSetOpensWithAPrizeAndIsDownloaded) {
    game.SetOperatorFile(R"({"limited": {"rotation_days": 0}})");
    game.BootToTitle();
    game.Restart();
    game.BootToTitle();
    ASSERT_TRUE(cm().GetItemSet("c")->hasData) << "the first sets came with the second start";
    // Shows that the set is still closed here, so that its opening further down is the work of the
    // prize.
    ASSERT_FALSE(cm().GetItemSet("d")->isOpen);
    // One picture short of the next set: the prize is one of the missing ones, as the full ones are not drawn.
    std::vector<std::string> owned;
    for (const auto& item : cm().itemList) {
        if (item.itemSet->isOpen && !item.isLimited()) owned.emplace_back(item.id);
    }
    // Leaves hasItemNumBuffer + 1 pictures unowned. With 27 pictures and a buffer of 2, for
    // example, 24 are owned, and the next new one makes 25, which is 27 less the buffer. The list
    // has to be longer than the buffer, as the subtraction is unsigned.
    owned.resize(owned.size() - CollectionManager::hasItemNumBuffer - 1);
    for (const std::string& id : owned) cm().SetItem(id, CollectionManager::FULL_NUM);
    const std::string won = Draw();
    // A count of 1 proves that the prize was one of the missing pictures, as the others were
    // already at FULL_NUM.
    EXPECT_EQ(cm().GetItem(won)->num, 1);
    // Tapped directly and not through ToTitle, because the question about the added collection has
    // to be answered on the way.
    game.Tap("Title");
    game.RunUntil([this] { return game.ShowsText("追加コレクションがあります。"); });
    game.TapWhenReady("Window/Yes");
    game.RunUntilScreen("Boot");
    game.Run(1.2);
    game.Shot("journey_download");
    EXPECT_THAT(game.BootToTitle(), Contains(HasSubstr("【新コレクション解放】")));
    const auto& added = *cm().GetItemSet("d");
    EXPECT_TRUE(added.isOpen && added.hasData);

    ToCollection(Collection::Mode::Normal);
    const size_t pages = collection().itemSetList().size();
    EXPECT_EQ(game.FindAll("Lamp").size(), pages);
    // Compares addresses: the page list has to hold the very set object that the manager gives
    // out.
    EXPECT_NE(std::ranges::find(collection().itemSetList(), &added), collection().itemSetList().end());
    // Turns at most as many pages as there are, so if the set has no page the next check fails and
    // the loop does not run on.
    for (size_t page = 0; page < pages && SettledPage() != "d"; ++page) game.Tap("Right");
    ASSERT_EQ(SettledPage(), "d");
    EXPECT_TRUE(cm().GetItemSet("d")->bundle) << "its sheet is on the device";
    game.Shot("journey_new_set");
}

}  // namespace
}  // namespace gorvex::test
