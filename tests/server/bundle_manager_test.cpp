/*
 * Runs bundle downloads against a scripted server, and then real bundles, in a game without a
 * screen. The first tests follow a request from BundleManager to its callback, which notes whether
 * a bundle came, and count what reached the server. The later ones check what a delivered sheet
 * does to atlases and textures. All of them go through singletons, so a game must exist before a
 * manager is used.
 */
#include "server/bundle_manager.h"

#include <gmock/gmock.h>

#include "platform/graphics/resources.h"
#include "platform/graphics/texture_backing.h"
#include "progress/collection_manager.h"
#include "support/game/screenless_game.h"
#include "support/net/scripted_server.h"

namespace gorvex::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Member order matters: the game is built from the server's address, and the manager is fetched
// only once the game exists. The constructor's body runs after all of them, so the sound answer is
// set before any test asks for a bundle.
class Bundles : public testing::Test {
protected:
    Bundles() { server.SetAnswer(sound); }

    Routine Load(const std::string& name) {
        return manager.Load(name, [this](const BundlePtr& bundle) { delivered.push_back(bundle != nullptr); });
    }

    const ScriptedServer::Answer sound{.body = MakeZip({{"common.png", MakePng(2, 2)}})};
    ScriptedServer server;
    ScreenlessGame game{{.serverUrl = server.url()}};
    BundleManager& manager = BundleManager::instance();
    std::vector<bool> delivered;
};

TEST_F(Bundles, RequestersShareOneDownload) {
    game.StartRoutine(Load("2f"));
    // The second request's routine ends at once, yet its callback still runs when the first
    // download arrives: hence two deliveries for one request on the server. The unknown name
    // reaches neither the server nor the callback.
    EXPECT_FALSE(game.StartRoutine(Load("2f")).isRunning());
    game.RunRoutine(Load("unknown"));
    game.RunUntil([&] { return !manager.IsOnLoad("2f"); });
    EXPECT_THAT(delivered, ElementsAre(true, true));
    EXPECT_THAT(server.received(), SizeIs(1));
    EXPECT_THAT(BundleManager::GetUrl("2f").url, testing::EndsWith("/AssetBundles/v300/2f_android.zip?ver=2"));
}

TEST_F(Bundles, AStalledOrCancelledLoadLeavesTheNameFree) {
    // Game time must run on while the server stalls, or the load's own time limit would never be
    // reached.
    game.waitsForTransfers = false;
    server.SetAnswer({.stalls = true});
    game.StartRoutine(Load("a")).Stop();
    EXPECT_FALSE(manager.IsOnLoad("a"));
    game.RunRoutine(Load("a"), 60.1);

    game.waitsForTransfers = true;
    server.SetAnswer(sound);
    game.RunRoutine(Load("a"));
    // The stopped load called nothing, the stalled one delivered null within its 60.1 seconds, and
    // the last one succeeded, so neither of the others kept the name occupied.
    EXPECT_THAT(delivered, ElementsAre(false, true));
}

TEST_F(Bundles, TheStartUpDownloadStopsAtAFailureAndGoesOnNextTime) {
    EXPECT_THAT(BundleManager::bundles(), SizeIs(87));
    EXPECT_TRUE(manager.IsCompleteDownload());
    manager.firstBoot.SetValue(false);
    EXPECT_FALSE(manager.IsCompleteDownload());

    const std::string third = "/AssetBundles/v300/c_android.zip";
    server.SetAnswer({.status = 500}, third);
    game.RunRoutine(manager.Download());
    EXPECT_TRUE(manager.hasError());
    EXPECT_EQ(manager.downloadNum(), 3 + 41) << "the open sets and the popups";
    // The index counts from 0: a and b are done, and the failure leaves it on c, the third of 44.
    // Three requests in all show that nothing after c was tried.
    EXPECT_EQ(manager.downloadIndex(), 2);
    EXPECT_THAT(server.received(), SizeIs(3));
    CollectionManager& collection = CollectionManager::instance();
    EXPECT_TRUE(collection.GetItemSet("b")->hasData);
    EXPECT_FALSE(collection.GetItemSet("c")->hasData);

    server.SetAnswer(sound, third);
    // Owning o_1 opens set o between the two runs, so the second run must fetch o as well as go on
    // from c. Only c is reported as new.
    collection.AddItem("o_1");
    game.RunRoutine(manager.Download());
    EXPECT_FALSE(manager.hasError() || manager.downloading());
    EXPECT_THAT(manager.downloadedNewItemSet(), ElementsAre("c"));
    EXPECT_TRUE(collection.GetItemSet("o")->hasData);
    EXPECT_TRUE(manager.IsCompleteDownload());
}

TEST(RealBundles, PutTheirSheetIntoTheShippedAtlas) {
    ScreenlessGame game;
    CollectionManager::ItemSet& set = *CollectionManager::instance().GetItemSet("a");
    game.RunRoutine(set.LoadBundle());
    // The atlas is held here so that its texture can still be measured after the bundle is
    // unloaded. It is wider while the bundle's sheet is in it.
    const AtlasPtr atlas = set.atlas;
    const int fullWidth = atlas->texture->pixels().width;
    EXPECT_TRUE(atlas->Find(set.items[0]->GetSpName()));
    EXPECT_TRUE(set.items[0]->LoadNameTexture());
    EXPECT_TRUE(CollectionManager::LoadArtistName(set.artistNameId));

    set.UnloadBundle();
    EXPECT_FALSE(set.items[0]->LoadNameTexture());
    EXPECT_LT(atlas->texture->pixels().width, fullWidth);

    int deliveredWidth = 0;
    game.RunRoutine(BundleManager::instance().LoadAtlas(
        "Collection", "a", [&](const AtlasPtr& loaded) { deliveredWidth = loaded->texture->pixels().width; }));
    EXPECT_EQ(deliveredWidth, fullWidth);
}

// A popup's sheet from a bundle is reduced as the shipped one would be, for the scale at which it is shown.
TEST(RealBundles, DrawTheirSheetAsTheShippedOneIsDrawn) {
    ScreenlessGame game;
    const TexturePtr shipped = Resources::LoadAtlas("Popup/taisen_kaishi")->texture;
    shipped->DrawnUpTo(1.5f);
    TexturePtr delivered;
    game.RunRoutine(BundleManager::instance().LoadAtlas("Popup", "taisen_kaishi",
                                                        [&](const AtlasPtr& loaded) { delivered = loaded->texture; }));
    ASSERT_TRUE(delivered);
    EXPECT_NE(delivered, shipped);
    // With a density of 0 on both sides the comparison below would hold for any widths.
    EXPECT_GT(shipped->backing().density, 0);
    // Cross-multiplied, this says that density grows with width: a sheet of 200 pixels at density
    // 2 matches one of 100 at density 1, as 2 * 100 = 1 * 200.
    EXPECT_FLOAT_EQ(delivered->backing().density * static_cast<float>(shipped->pixels().width),
                    shipped->backing().density * static_cast<float>(delivered->pixels().width));
    EXPECT_EQ(delivered->backing().largestScale, 1.5f);
}

}  // namespace
}  // namespace gorvex::test
