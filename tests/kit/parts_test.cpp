/*
 * Exercises the smaller parts of the kit one by one: single-instance components, fades, sprite
 * animation, swipes, masks, screen fitting, particles, trails, timers and the log view. A test
 * builds a few nodes in a SceneDriver, attaches the component, lets scene time pass or simulates
 * touches, and then reads the resulting positions, sprites or meshes. Expected times and
 * coordinates follow from the values set at the top of the test, so the two have to be changed
 * together.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "kit/bug_reporter_view.h"
#include "kit/create_template.h"
#include "kit/effects/feather.h"
#include "kit/effects/feather_vol2.h"
#include "kit/effects/timer.h"
#include "kit/effects/trail.h"
#include "kit/fade.h"
#include "kit/fit/screen_fit.h"
#include "kit/kit_hooks.h"
#include "kit/parts/atlas_anime.h"
#include "kit/parts/swipe_move.h"
#include "kit/parts/ui_sprite_add.h"
#include "kit/parts/widget_mask_texture.h"
#include "kit/screen_layout.h"
#include "kit/singleton_component.h"
#include "platform/graphics/resources.h"
#include "platform/services/unattended_desktop.h"
#include "storage/bug_reporter.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

using testing::ElementsAre;

struct Manager : SingletonComponent<Manager> {
    // Counts the instances that really come into use. A copy that gives way to the existing
    // instance must not get this far, so the count stays at 1.
    void OnCreate() override { ++*created; }
    static inline PerRun<int> created;
};

TEST(SingletonComponent, OutlivesScreensAndTheirCopiesButNotTheRun) {
    SceneDriver scene;
    const Ref<Manager> first = Manager::instance();
    // The screen brings its own Manager, as a screen that is shown again might. The existing one
    // stays in charge and the node of the newcomer disappears.
    scene.Show([](Node& root) { root.AddChild("Copy").Add<Manager>(); });
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_EQ(first->node().name, "Manager");
    EXPECT_FALSE(scene.IsShown("Copy"));
    EXPECT_EQ(*Manager::created, 1);

    scene.Stop();
    // Between runs instance() gives null instead of creating an object that would belong to no
    // run.
    EXPECT_FALSE(Manager::instance());
    scene.Start();
    EXPECT_TRUE(Manager::instance());
}

TEST(Fade, HidesItselfWhenClearAndReportsOnlyTheNextEnd) {
    SceneDriver scene;
    Ref<Fade> veil;
    scene.Show([&](Node& root) {
        const auto fill = ui::Fill(ui::Screen(root), {});
        veil = fill->node().Add<Fade>();
        veil->fade = fill;
    });
    int finishes = 0;
    // The handler is used up by the first end it reports. FadeIn consumes it, so the FadeOut below
    // leaves finishes at 1.
    veil->onFinish = [&] { ++finishes; };
    scene.RunRoutine(veil->FadeIn());
    EXPECT_FALSE(veil->activeSelf());
    // FadeIn has switched the node off, so FadeOut has to switch it on again before it can run.
    scene.RunRoutine(veil->FadeOut());
    EXPECT_TRUE(veil->activeSelf());
    EXPECT_EQ(veil->fade->alpha(), 1);
    EXPECT_EQ(finishes, 1);
}

TEST(AtlasAnime, KeepsToTheClockAndLeavesGapsBlank) {
    SceneDriver scene;
    const auto sprite = ui::Sprite(scene.root(), {});
    auto& anime = sprite->node().Add<AtlasAnime>();
    anime.sprite = sprite;
    // f002 is absent on purpose: the animation has four frames, and the one without a sprite must
    // be blank while still taking its time.
    anime.SetAtlas(std::make_shared<Atlas>("run", nullptr, std::vector<AtlasSprite>{{"f000"}, {"f001"}, {"f003"}}));
    anime.frame = 4;
    anime.fps = 10;
    anime.inverse = true;
    // One frame lasts three intervals instead of one. At 10 frames a second the four frames take
    // 0.1 + 0.1 + 0.3 + 0.1 = 0.6 seconds. The end is compared as an absolute time, so the scene
    // must not run before StartAnime.
    anime.intervalAdjusts = {{1, 3}};
    std::vector<std::string> shown;
    anime.onUpdate.Add([&](int) { shown.push_back(sprite->enabled() ? sprite->spriteName() : ""); });
    double end = 0;
    anime.onFinish.Add([&] { end = Time::now(); });

    anime.StartAnime();
    scene.RunUntil([&] { return !anime.isPlaying(); });
    EXPECT_THAT(shown, ElementsAre("f003", "", "f001", "f000"));
    EXPECT_NEAR(end, 0.6, 0.02);
}

TEST(SwipeMove, TurnsThePageOnlyAfterALongDragFromInsideItsArea) {
    SceneDriver scene;
    std::vector<int> moves;
    Ref<SwipeMove> swipe;
    scene.Show([&](Node& root) {
        swipe = ui::TouchArea(root)->node().Add<SwipeMove>();
        swipe->target = root.AddChild("Page");
        swipe->onMove = [&](int direction) {
            moves.push_back(direction);
            swipe->ResetPos(false);
        };
        swipe->isEnableDragArea = true;
        swipe->dragAreaMax = 800;
    });
    // The drags start at x = 0. Moving 120 to the left reports 1, and 80 is too short to count.
    // The third is long enough but starts at height 400, outside the drag area, and 120 to the
    // right reports -1. After all four the page must be back at its place, whether or not it
    // turned.
    for (const Vec2 end : {Vec2{-120, 0}, {-80, 0}, {200, 400}, {120, 0}}) {
        scene.Drag({0, end.y}, end);
        scene.Run(1.5);
        EXPECT_NEAR(swipe->target->localPosition().x, 0, 0.1);
    }
    EXPECT_THAT(moves, ElementsAre(1, -1));
}

TEST(UIButtonEffect, GlowsWhileTheButtonIsHeld) {
    SceneDriver scene;
    Ref<Sprite> glow;
    scene.Show([&](Node& root) {
        const auto button = ui::Button(root, {});
        glow = ui::Sprite(button, {.sprite = "glow"});
        button->node().Add<UIButtonEffect>().target = glow->node();
    });
    EXPECT_FALSE(glow->enabled());
    scene.Press({0, 0});
    scene.Run(0.15);
    EXPECT_EQ(glow->alpha(), 1);
    scene.Release();
    scene.Run(0.25);
    // The glow is switched off after fading, not just left transparent.
    EXPECT_FALSE(glow->enabled());
}

TEST(WidgetMaskTexture, ShowsThePartOfTheTargetUnderIt) {
    SceneDriver scene;
    Ref<MaskedPicture> masked;
    scene.Show([&](Node& root) {
        const auto target = ui::Picture(root, {.size = {400, 200}, .texture = "cover"});
        masked = root.AddChild("Masked", {100, 50}).Add<MaskedPicture>();
        masked->SetSize({100, 100});
        // Two pixels, the left one transparent and the right one opaque, so the alpha of the first
        // and last vertex shows that the mask shapes the picture.
        masked->texture = Texture::FromImage({2, 1, {0, 0, 0, 0, 0, 0, 0, 255}});
        masked->node().Add<WidgetMaskTexture>().targetTexture = target;
    });
    // The target spans -200 to 200 across and -100 to 100 upwards, and the masked part begins at
    // (50, 0). That gives offsets of 250 / 400 = 0.625 and 100 / 200 = 0.5. Its size of 100 by 100
    // gives the scales 0.25 and 0.5.
    EXPECT_EQ(masked->material->offset, (Vec2{0.625f, 0.5f}));
    EXPECT_EQ(masked->material->scale, (Vec2{0.25f, 0.5f}));
    DrawList list;
    masked->Draw(list, {});
    EXPECT_EQ(list.vertices().front().rgba >> 24, 0);
    EXPECT_EQ(list.vertices().back().rgba >> 24, 255);
}

TEST(CardArt, EveryCardIsOnTheSheetAndSharpAtTwiceTheSize) {
    std::vector<std::string> names;
    for (const char suit : {'S', 'C', 'H', 'D'}) {
        for (int face = 1; face <= 13; ++face) names.push_back(fmt::format("{}{:02}", suit, face));
    }
    names.insert(names.end(), {"JK", "card00", "card_reverse"});
    // Four suits of 13 faces make 52, and the three extra pictures make 55.
    ASSERT_EQ(names.size(), 55u);

    SceneDriver scene;
    const AtlasPtr atlas = Resources::LoadAtlas("cards");
    const Vec2 sheetPixels{atlas->texture->pixels().width, atlas->texture->pixels().height};
    for (const std::string& name : names) {
        const AtlasSprite* card = atlas->Find(name);
        ASSERT_NE(card, nullptr) << name;
        // Drawn at twice the size, a card needs two pixels of its sheet a unit.
        const Vec2 pixels = card->uv.size() * sheetPixels;
        // One pixel of tolerance absorbs the rounding of the sheet coordinates.
        EXPECT_GE(pixels.x, 2 * card->trim.size().x - 1) << name;
        EXPECT_GE(pixels.y, 2 * card->trim.size().y - 1) << name;
    }

    // At their natural size, a page at a time.
    constexpr int columns = 4;
    constexpr int rows = 5;
    const Vec2 cell = atlas->Find("S01")->size + Vec2{12, 16};
    // Twenty cards fit on a page, so the 55 names give pages of 20, 20 and 15.
    for (size_t first = 0, page = 1; first < names.size(); first += columns * rows, ++page) {
        scene.Show([&](Node& root) {
            const auto screen = ui::Screen(root, {.background = "bg_velvet"});
            for (size_t i = first; i < std::min(names.size(), first + columns * rows); ++i) {
                const int place = static_cast<int>(i - first);
                // Centres the grid on the screen and fills it row by row from the top. Place 5 is
                // column 1 of row 1, which lies half a cell left of the centre and one cell above
                // it. The division by columns must stay an integer division, or the rows would
                // slant.
                const Vec2 at{cell.x * (place % columns - (columns - 1) / 2.f),
                              cell.y * ((rows - 1) / 2.f - static_cast<float>(place / columns))};
                ui::Sprite(screen, {.at = at, .atlas = "cards", .sprite = names[i]});
            }
        });
        scene.Shot(fmt::format("cards_{}", page), 2);
    }
}

TEST(ScreenFit, ATallScreenGetsATallerInterfaceOnEveryScreen) {
    SceneDriver scene({.screen = {1080, 2340}});
    KitHooks::instance().bannerSize = [] { return Vec2{1080, 168.75f}; };
    // The second visit must give the same numbers, so an adjustment may not add up from screen to
    // screen.
    for (int visit = 0; visit < 2; ++visit) {
        scene.Show(
            [](Node& root) { ui::Screen(root, {.headerAndFooter = true})->AddChild("Bar").Add<AdjustLayout>(); });
        EXPECT_NEAR(scene.world().viewSize().y, 1387, 0.01);
        EXPECT_TRUE(scene.IsShown("HeaderAndFooter"));
        EXPECT_NEAR(scene.Find("Bar").localPosition().y, -4, 0.05);
    }
}

TEST(ScreenFit, TheFiveSeatRowShrinksOrSpreads) {
    // At 700 the row shrinks to 700 / 740 and its position shrinks with it, from -74 to -70. At
    // 800 it keeps its scale, but the cells are 120 wide instead of 100 and the row moves 30 to
    // the left, to -104.
    for (const auto& [width, scale, cell, x] :
         {std::tuple{700, 700.f / 740, 100.f, -70.f}, {800, 1.f, 120.f, -104.f}}) {
        SceneDriver scene({.screen = {width, 1136}});
        Node& row = scene.root().AddChild("Row", {-74, 0});
        const Grid& grid = row.Add<Grid>();
        // The scene isn't stepped before the checks, so the layout must be adjusted as soon as the
        // component is added. It needs the Grid that is already on the node.
        row.Add<AdjustPlayerView5Players>();
        EXPECT_FLOAT_EQ(row.localScale().x, scale);
        EXPECT_FLOAT_EQ(grid.cellWidth, cell);
        EXPECT_FLOAT_EQ(row.localPosition().x, x);
    }
}

TEST(Feathers, FallAndLeaveNothingBehind) {
    SceneDriver scene;
    auto& first = scene.root().AddChild("First").Add<FeatherManager>();
    first.Spawn(7);
    EXPECT_EQ(scene.Find("First/feather_007").localPosition(), (Vec3{0, 250, 0}));

    CreateTemplate::CreateFromResources<FeatherManager_vol2>();
    scene.Run(1.4);
    // A Ref turns false when its node is destroyed, which is how the end of the feather is noticed
    // below.
    const Ref<Node> feather = scene.Find("feather_003");
    EXPECT_NEAR(feather->localPosition().x, 20, 1e-3);
    EXPECT_NEAR(feather->localPosition().y, 60, 1e-3);
    scene.Run(4);
    EXPECT_LT(feather->localPosition().y, 30);
    scene.Run(3);
    EXPECT_FALSE(feather);
    EXPECT_TRUE(first.node().children().empty());
}

TEST(Trail, FollowsItsNodeAndRunsOutWhenThatStands) {
    SceneDriver scene;
    Node& node = scene.root().AddChild("Comet");
    const Mesh& mesh = node.Add<Mesh>();
    auto& trail = node.Add<Trail>();
    trail.createPointInFrame = true;
    trail.Play();
    // Three steps leave three points with two vertices each. The two stretches between them need
    // two triangles apiece, hence twelve indices.
    for (int x = 0; x < 3; ++x) {
        node.SetLocalPosition(Vec2{10 * x, 0});
        scene.Step();
    }
    EXPECT_THAT(mesh.triangles, ElementsAre(0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5));
    // Vertices are relative to the node. It now stands at 20 and the oldest point was set at 0, so
    // that point lies at -20.
    EXPECT_NEAR(mesh.vertices.front().x, -20, 1e-3);
    scene.Run(1.1);
    EXPECT_FALSE(trail.isTrail());
    EXPECT_TRUE(mesh.triangles.empty());
}

TEST(Timer, CountsDownAndMayBeRestartedFromItsEnd) {
    SceneDriver scene;
    scene.frameSeconds = 0.25;
    auto& timer = scene.root().AddChild("Timer").Add<Timer>();
    std::vector<float> seen;
    const auto note = [&](float remaining) { seen.push_back(remaining); };
    // The zero timer ends on the first step without reporting a remaining time, and its end
    // handler starts the same timer again. The 0.75 seconds then give 0.5 and 0.25, and the end is
    // noted as -1. The two steps left over show that nothing follows.
    timer.StartTimer(0, note, [&] { timer.StartTimer(0.75f, note, [&] { note(-1); }); });
    scene.Step(6);
    EXPECT_THAT(seen, ElementsAre(0.5f, 0.25f, -1));
}

TEST(BugReporterView, MailsAndClearsTheLogInDebugBuildsOnly) {
    SceneDriver scene({.debugBuild = true});
    const Layout view = [](Node& root) { root.AddChild("View").Add<BugReporterView>(); };
    BugReporter::instance().AddLog("trouble");
    scene.Show(view);
    scene.TapWhenReady("送信");
    scene.TapWhenReady("キャンセル");
    scene.Step();
    // Sending opens a mail link that carries the log, and after both taps the buffer is empty.
    EXPECT_THAT(UnattendedDesktop::current().links, ElementsAre(testing::HasSubstr("trouble")));
    EXPECT_EQ(BugReporter::instance().logBuffer(), "");

    // The changed option counts from the next start, so the restart has to come before the view is
    // shown.
    scene.device.options.debugBuild = false;
    scene.Restart();
    scene.Show(view);
    EXPECT_FALSE(scene.IsShown("View"));
}

}  // namespace
}  // namespace gorvex::test
