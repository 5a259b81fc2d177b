/*
 * Queues popups on a table that has no match running, and steps the game while they load, show and
 * give way to one another. The shared fixture builds the table and keeps its popup view; the tests
 * add to that view's queue and then read the atlas player, the audio history, the error log or the
 * clock. A popup counts as playing from the moment it is queued, but its atlas plays only after
 * loading, so the tests wait for one or the other state depending on what they measure.
 */
#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "engine/gx_player.h"
#include "match/layout/table_layout.h"
#include "platform/graphics/resources.h"
#include "progress/game_progress.h"
#include "progress/life.h"
#include "support/game/game_driver.h"

namespace gorvex::test {
namespace {

using enum GxEventId;
using Number = GxCard::Number;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Joins the test and the game driver, so that a test body can call the driver directly. Both bases
// have a member named Run, and the using declaration settles that the driver's is meant.
class Popups : public testing::Test, public GameDriver {
protected:
    using GameDriver::Run;

    explicit Popups(DeviceOptions options = {}) : GameDriver(std::move(options)) {
        Show([this](Node& root) { popup = ui::PrimeTable(root).popup; });
    }

    void RunToEnd() {
        RunUntil([this] { return !popup->isPlaying(); });
    }
    // Waits past the loading: the view itself is already playing when a popup is queued, while the
    // atlas player starts with the picture.
    void RunUntilShown() {
        RunUntil([this] { return popup->atlasAnime->isPlaying(); });
    }
    // The atlases that show until the queue is empty, in order.
    std::vector<std::string> Watch() {
        // Notes a name when it differs from the last one, so one popup is listed once over its
        // many frames. Two popups in a row with the same atlas would also give a single entry.
        std::vector<std::string> names;
        RunUntil([&] {
            const AtlasPtr& atlas = popup->atlasAnime->Atlas();
            if (atlas && (names.empty() || names.back() != atlas->name())) names.push_back(atlas->name());
            return !popup->isPlaying();
        });
        return names;
    }
    void AddFinish(int seat, GxRank rank, Action onStart = {}) {
        GxPlayer player(seat);
        player.rank = rank;
        popup->AddFinishPlayer(player, Resources::LoadTexture("icon_default"), std::move(onStart));
    }

    Ref<PopupView> popup;
};

class OfflinePopups : public Popups {
protected:
    // No game server answers at this address, so the popups fall back on the pictures shipped with
    // the game.
    OfflinePopups() : Popups({.serverUrl = "http://127.0.0.1:1"}) {}
};

TEST_F(OfflinePopups, EveryPopupShipsAllItsFrames) {
    popup->Add(START_ROUND, false);
    // Walks the enum by its numeric values, so an event placed between these two is covered
    // without a change here. One that has no popup would throw in Add().
    for (auto id = static_cast<int>(END_ROUND); id <= static_cast<int>(_12BOMBER); ++id) {
        popup->Add(static_cast<GxEventId>(id), true);
    }
    popup->Add(KAKUMEI, false);
    AddFinish(0, GxRank::GORVEX);
    for (const GxRank rank : {GxRank::GORVEX, GxRank::FUGO, GxRank::HEIMIN, GxRank::HINMIN, GxRank::DAIHINMIN}) {
        AddFinish(1, rank);
    }
    popup->AddSekigae();
    popup->AddChangeNpc();
    popup->AddBlindCard();

    std::set<std::string> seen;
    AtlasAnime& player = *popup->atlasAnime;
    while (popup->isPlaying()) {
        Step();
        // Looks at a popup when it reaches the frame ending in _020, and once for each prefix. By
        // then the picture is well under way, and a prefix that is queued again is not counted or
        // captured twice.
        if (!player.isPlaying() || !player.sprite->spriteName().ends_with("_020")) continue;
        if (!seen.insert(player.prefix).second) continue;
        // The list holds the frames that were found and the other number is how many the popup
        // should have, so a gap in the shipped atlas shows up here.
        EXPECT_EQ(std::ssize(player.list), player.frame) << player.prefix;
        // Whatever its scale, a popup is as wide as the design.
        EXPECT_THAT(player.sprite->worldRect().size().x, testing::AllOf(testing::Gt(639), testing::Lt(852)));
        Shot("popup_" + player.prefix);
    }
    // The count guards the loop itself: a popup that did not load, or ended before its twentieth
    // frame, would otherwise be passed over in silence.
    EXPECT_EQ(seen.size(), 41);
}

TEST_F(Popups, PlayInTurnWithTheDownloadedPictureAndAreReleased) {
    // Only a weak pointer is kept, so the test does not hold the texture alive and expired() tells
    // whether the game has let go of it.
    std::weak_ptr<Texture> shipped = Resources::LoadAtlas("Popup/downNo")->texture;
    popup->Add(DOWN_NUMBER, false);
    EXPECT_TRUE(popup->isPlaying());
    popup->Add(KAKUMEI, false);
    popup->Add(KAKUMEI, true);
    RunUntilShown();
    // The picture on show is the downloaded one, and the shipped texture must not stay in memory
    // beside it.
    EXPECT_TRUE(shipped.expired());
    const std::weak_ptr<Texture> downloaded = popup->atlasAnime->Atlas()->texture;

    EXPECT_THAT(Watch(), ElementsAre("Popup/downNo", "Popup/hankakumei", "Popup/kakumei"));
    EXPECT_TRUE(downloaded.expired());
    // An event or a rank without a popup is refused when it is added, before it can reach the
    // queue.
    EXPECT_THROW(popup->Add(KAIDAN_KAKUMEI, false), std::invalid_argument);
    EXPECT_THROW(AddFinish(0, GxRank::NONE), std::invalid_argument);
}

TEST_F(Popups, LastAsLongAsTheirFramesAndHolds) {
    const struct {
        GxEventId id;
        bool hiSpeed;
        double seconds;
    } cases[] = {{START_ROUND, false, 1.3}, {START_ROUND, true, 0.65}, {HATIGIRI, false, 1}, {_777, false, 1.6}};
    for (const auto& each : cases) {
        popup->SetHiSpeed(each.hiSpeed);
        popup->Add(each.id, true);
        RunUntilShown();
        // The clock starts when the picture shows, which leaves the loading time out. High speed
        // halves the length, from 1.3 to 0.65 seconds, and the tolerance absorbs the steps of the
        // frames.
        const double start = Time::now();
        RunToEnd();
        EXPECT_NEAR(Time::now() - start, each.seconds, 0.06) << ToString(each.id);
    }
}

TEST_F(Popups, AStoppedPopupLeavesItsSuccessorAlone) {
    // Stopped while it loads; the successor even waits for the same bundle.
    popup->Add(KAKUMEI, true);
    // Stop() has to empty the queue as well as end the popup that is loading, so neither this one
    // nor the first may appear later.
    popup->AddSekigae();
    popup->Stop();
    EXPECT_FALSE(popup->isPlaying());
    popup->Add(KAKUMEI, true);
    EXPECT_THAT(Watch(), ElementsAre("Popup/kakumei"));
    // The atlas names cannot tell one showing from two in a row, but the fanfare can: a second one
    // would mean that the stopped popup came back when its bundle arrived.
    EXPECT_EQ(std::ranges::count(Audio::history(), "fan_kakumei"), 1);

    // Stopped while it shows, before its delayed fanfare.
    popup->Add(START_ROUND, false);
    // The start popup is stopped on its first picture. Its fanfare is still pending then and must
    // be dropped with it, or it would sound over the next popup.
    RunUntilShown();
    popup->Stop();
    popup->Add(HATIGIRI, false);
    popup->Add(JBACK, false);
    EXPECT_THAT(Watch(), ElementsAre("Popup/_8", "Popup/_11"));
    EXPECT_THAT(Audio::history(), Not(Contains("fan_start")));
}

TEST_F(Popups, AnErrorIsLoggedAndTheQueueGoesOn) {
    // The callback throws when the popup's turn comes, not when it is added. Both broken entries
    // are skipped, each leaves its own message, and the seat change behind them still plays.
    AddFinish(0, GxRank::FUGO, [] { throw std::runtime_error("broken panel"); });
    popup->AddBomber({Number::TOP}, {});
    popup->AddSekigae();
    EXPECT_THAT(Watch(), ElementsAre("Popup/sekigae"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken panel"), HasSubstr("nuknown number=TOP")));
}

TEST_F(Popups, TheBomberNamesEachNumberUntilItIsStopped) {
    std::vector<std::string> shown;
    // The view calls this once for each number it names, so the list records what was on the card
    // at that moment and that the card was fully visible.
    const auto note = [&](Number) {
        EXPECT_EQ(popup->anime12Bomber->cardSp->alpha(), 1);
        shown.push_back(popup->anime12Bomber->numberSp->spriteName());
    };
    popup->AddBomber({Number::_01, Number::JK, Number::_10}, note);
    for (const size_t count : {1, 2}) {
        RunUntil([&] { return shown.size() == count; });
        Run(0.25);
        Shot("bomber" + std::to_string(count));
    }
    // Stopped after the second of three numbers. The two seconds that follow would be enough to
    // name the ten, so its absence shows that the sequence has ended.
    popup->Stop();
    Run(2);
    EXPECT_THAT(shown, ElementsAre("Q_bomber_number_L_A", "Q_bomber_number_L_Joker"));
    EXPECT_FALSE(IsShown("Popups/Bomber"));
}

TEST_F(Popups, TheHeartIsSpentWhenItsTurnComesAndCountsDown) {
    Life& life = Life::instance();
    // Brings the hearts to exactly ten whatever the device starts with. Ten is the point where the
    // next heart spent takes the number from two digits to one.
    life.Add(10 - life.num(), true);
    popup->AddSekigae();
    popup->AddUseLife();
    popup->AddUseLife();
    EXPECT_EQ(life.num(), 10);

    RunUntil([&] { return life.num() == 9; });
    EXPECT_TRUE(GameProgress::isInRound());
    // The stock is already at nine, but the display still shows ten, so this is the heart's place
    // beside two digits.
    const float besideTwoDigits = Find("UseLife/Heart").localPosition().x;
    Run(0.3);
    Shot("heart1");
    EXPECT_THAT(Texts(popup), ElementsAre("0", "1", "/5"));
    Run(0.25);
    Shot("heart2");
    Run(0.45);
    EXPECT_THAT(Texts(popup), ElementsAre("9", "/5"));

    RunUntil([&] { return life.num() == 8; });
    // From nine to eight the number has one digit throughout, and the heart stands 24 units
    // further right than beside the ten.
    EXPECT_EQ(Find("UseLife/Heart").localPosition().x, besideTwoDigits + 24);
    RunToEnd();
    EXPECT_FALSE(IsShown("UseLife"));
    EXPECT_THAT(Audio::history(), Contains("se_use_life"));
}

}  // namespace
}  // namespace gorvex::test
