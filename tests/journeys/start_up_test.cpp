// From the splash to the title, and every way in which that can go otherwise.
#include <gmock/gmock.h>

#include <cerrno>
#include <optional>

#include "kit/dialogs/save_notice.h"
#include "kit/global_data.h"
#include "kit/transition_scene.h"
#include "kit/tressly_lib.h"
#include "menus/boot/boot.h"
#include "menus/title/title_control.h"
#include "platform/audio/audio.h"
#include "platform/core/files.h"
#include "platform/services/unattended_desktop.h"
#include "progress/life.h"
#include "server/bundle_manager.h"
#include "server/url_definition.h"
#include "support/device/failing_disk.h"
#include "support/game/game_driver.h"

namespace gorvex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Starts the game under many conditions, such as a first start, no network, a full cache disk, an
// operator's orders, crashes and updates, and checks what the player meets before the title.
// BootToTitle carries a start through to the title and returns the messages met on the way, so
// tests compare its result for content and order. Restart and Kill keep what is stored, which lets
// a later start depend on an earlier one. The address here is a loopback port where no server is
// expected, standing for a network that fails.
constexpr char deadServer[] = "http://127.0.0.1:1";

void WaitForText(GameDriver& game, std::string_view text) {
    game.RunUntil([&] { return game.ShowsText(text); });
    game.Run(0.2);
}

// Two seconds give a start that wrongly goes on the time to leave Boot, so that being there still
// means something.
void ExpectToEndHere(GameDriver& game) {
    game.Run(2);
    EXPECT_TRUE(game.world().isQuitRequested());
    EXPECT_EQ(game.world().screenName(), "Boot");
}

TEST(StartUp, TheFirstStartDownloadsNothingAndPlaysTheOpening) {
    GameDriver game;
    game.Run(1.5);
    game.Shot("splash");
    // The check sits inside the condition and so runs each time that it is tried: a loading
    // display that came and went before the opening would be caught too.
    game.RunUntil([&] {
        EXPECT_FALSE(game.IsShown("Loading"));
        return game.IsShown("TitleOpening");
    });
    for (int i = 0; i < 12; ++i) {
        game.Run(0.2);
        game.Shot(fmt::format("opening_{:02}", i));
    }
    EXPECT_THAT(game.BootToTitle(), ElementsAre(HasSubstr("【期間限定コレクション】")));
    EXPECT_THAT(Audio::history(), Contains("bgm_title"));
    EXPECT_TRUE(game.ShowsText("期間限定「"));
    // The version is stored by the time the title is reached; the tests below put an older one in
    // its place to play an update.
    EXPECT_EQ(Preferences::GetString(Boot::VERSION_KEY), AppVersionName());
    const auto playLog = game.server().service().Inspect(
        [](backend::Records& records) { return records.PlayLogOf(TresslyLib::GetUniqueId()); });
    EXPECT_THAT(playLog, Contains(HasSubstr("INIT,prefs version not found")));

    // The bundles that the first start left out are fetched by this one.
    game.Restart();
    WaitForText(game, "100.00%");
    EXPECT_THAT(game.BootToTitle(), testing::IsEmpty()) << "a limited set is announced once";
    EXPECT_TRUE(BundleManager::instance().IsCompleteDownload());
}

TEST(StartUp, GoesOnOfflineAndLetsThePlayerChooseAfterAFailedDownload) {
    GameDriver game({.serverUrl = deadServer});
    // A first start downloads nothing, so the dead server does not hold it up. The failure can
    // show itself only at the next start, which wants the bundles.
    EXPECT_THAT(game.BootToTitle(), testing::IsEmpty());

    game.Restart();
    WaitForText(game, "データの取得に失敗しました。");
    game.Shot("download_failed");
    game.Tap("No");
    ExpectToEndHere(game);

    // The same failure again, now answered with Yes: the player goes on to the title without the
    // data.
    game.Restart();
    game.TapWhenReady("Yes");
    game.BootToTitle();
}

// The bundles arrive, and the cache cannot keep them: the question says so, and not that the network failed.
TEST(StartUp, ABundleCacheThatCannotBeWrittenIsNotBlamedOnTheNetwork) {
    GameDriver game;
    game.BootToTitle();
    // Only the cache folder fails, and only after the first start, so that saves elsewhere in the
    // home still succeed and each error can be expected to name the cache.
    std::optional<FailingDisk> full(std::in_place, game.device.options.home / "cache", ENOSPC);
    game.Restart();
    WaitForText(game, "端末の空き容量が足りないため、");
    EXPECT_FALSE(game.ShowsText("通信状態"));
    game.Shot("download_not_kept");
    game.Tap("Yes");
    EXPECT_THAT(game.BootToTitle(), testing::Not(testing::Contains(SaveNotice::MessageOf(Files::Trouble::DiskFull))))
        << "told once";
    full.reset();
    game.Stop();
    EXPECT_THAT(game.TakeErrors(), testing::Each(testing::HasSubstr("cannot write cache/")));
}

TEST(StartUp, ASuspendedAccountGetsNoFurther) {
    GameDriver game;
    // fmt turns doubled braces into single ones and fills the inner pair: for the id abc the file
    // reads {"suspended_users": ["abc"]}.
    game.SetOperatorFile(fmt::format(R"({{"suspended_users": ["{}"]}})", TresslyLib::GetUniqueId()));
    game.TapWhenReady("Close");
    ExpectToEndHere(game);

    // The order is read again at each start, so an emptied file lets the same player in.
    game.SetOperatorFile("{}");
    game.Restart();
    game.BootToTitle();
}

TEST(StartUp, AnOutdatedAppLeadsToTheStore) {
    GameDriver game;
    game.SetOperatorFile(R"({"minimum_version": "3.2"})");
    WaitForText(game, "バージョンアップを");
    game.Tap("Close");
    ExpectToEndHere(game);
    EXPECT_THAT(UnattendedDesktop::current().links, ElementsAre(URLDefinition::STORE_URL()));
}

TEST(StartUp, TwoUnfinishedStartsBringHelpUntilOneReachesTheTitle) {
    GameDriver game;
    // Both starts are killed after 3.2 seconds, before the title. Neither offers help yet; the
    // third start does.
    for (int start = 0; start < 2; ++start) {
        game.Run(3.2);
        EXPECT_FALSE(game.IsShown("Hikitugi"));
        game.Kill();
    }
    WaitForText(game, "前回は起動が完了しませんでした");
    game.Shot("boot_error");
    game.Tap("Help");
    game.Tap("Support");
    EXPECT_THAT(UnattendedDesktop::current().links, ElementsAre(URLDefinition::HELP(), HasSubstr("mailto:")));
    game.Tap("Hikitugi");
    WaitForText(game, "【引継ぎコード】");
    game.Run(0.3);
    EXPECT_EQ(game.FindAll("Window").size(), 1u) << "the code's message stands in the place of the dialog";
    game.Tap("DialogCommon/Close");
    game.TapWhenReady("Hikitugi");
    WaitForText(game, "【引継ぎコード】");

    // Set before the Kill, so that the next start meets the dead server. That start still offers
    // help, since the one before it did not reach the title either, and the code must be shown
    // without a network.
    game.device.options.serverUrl = deadServer;
    game.Kill();
    game.TapWhenReady("Hikitugi");
    WaitForText(game, "【引継ぎコード】");
    // Reaching the title once ends the series, so the start after it runs for four seconds without
    // the button.
    game.BootToTitle();
    game.Restart();
    game.Run(4);
    EXPECT_FALSE(game.IsShown("Hikitugi"));
}

TEST(StartUp, AnUpdateFromLongAgoIsCelebratedOnceBeforeTheServersMessages) {
    GameDriver game;
    Preferences::SetString(Boot::VERSION_KEY, "2.3.9");
    // Read before the update runs. The gift is 10 hearts, and the same total after a second start
    // shows that it was given once.
    const int hearts = Life::instance().num();
    game.SetOperatorFile(R"({"messages": [{"id": "a", "text": "一通目"}, {"id": "b", "text": "二通目"}]})");
    EXPECT_THAT(game.BootToTitle(), ElementsAre(HasSubstr("【バージョンアップ記念】"), HasSubstr("一通目"),
                                                HasSubstr("二通目"), HasSubstr("【期間限定コレクション】")));
    game.Restart();
    EXPECT_THAT(game.BootToTitle(), testing::IsEmpty());
    EXPECT_EQ(Life::instance().num(), hearts + 10);
}

TEST(StartUp, OnlyPlayersOfTheOldTableAreAskedForTheirLayout) {
    // The border lies between 3.0.32, which is still asked, and 3.0.33, which is not. A version
    // that cannot be read counts as not asked and logs one error.
    const struct {
        const char* version;
        bool isAsked;
        size_t errors;
    } cases[] = {{"2.4.0", true, 0}, {"3.0.32", true, 0}, {"3.0.33", false, 0}, {"damaged", false, 1}};
    for (const auto& each : cases) {
        GameDriver game;
        Preferences::SetString(Boot::VERSION_KEY, each.version);
        game.BootToTitle();
        EXPECT_EQ(game.TakeErrors().size(), each.errors);
        // After a restart the config comes from storage, so the lines below see what was kept and
        // not what was merely set in memory.
        game.Restart();
        EXPECT_EQ(GlobalData::instance().config.layoutDUO, each.isAsked) << each.version;
        EXPECT_EQ(Preferences::GetInt(TitleControl::keyConfirmLayout), 0);
    }
}

TEST(StartUp, NewSetsAreFetchedOnAVisitWithoutSplashOrOpening) {
    GameDriver game;
    game.BootToTitle();
    CollectionManager& collection = CollectionManager::instance();
    // Completes the open sets, leaving out limited items, which is the condition for the title to
    // offer additional ones.
    for (const auto& item : collection.itemList) {
        if (item.itemSet->isOpen && !item.isLimited()) collection.AddItem(item.id);
    }
    game.Open("Title");
    WaitForText(game, "追加コレクションがあります。");
    game.Tap("Yes");
    game.RunUntilScreen("Boot");
    game.Run(1.2);
    game.Shot("download");
    game.RunUntilScreen("Title");
    EXPECT_FALSE(game.IsShown("TitleOpening"));
    EXPECT_THAT(game.BootToTitle(), Contains(HasSubstr("【新コレクション解放】")));

    // Boot is entered once more with nothing new to fetch: it reports 100% at once and counts no
    // downloads.
    TransitionScene::LoadLevel("Boot");
    WaitForText(game, "100.00%");
    EXPECT_EQ(BundleManager::instance().downloadNum(), 0);
    game.BootToTitle();
}

}  // namespace
}  // namespace gorvex::test
