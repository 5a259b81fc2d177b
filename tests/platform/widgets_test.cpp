/*
 * Builds widgets on a bare screen and checks what they measure, what they draw and how they answer
 * taps, drags and typing. Text rules are checked through sizes: a label must measure like a
 * plainer text that is known to look the same. Drawing is checked through the draw list of the
 * whole world, whose vertices and textures the tests read directly. Widgets stay on the screen
 * until their test ends or destroys them, so a later drawing also holds the earlier ones.
 */
#include <gmock/gmock.h>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/graphics/text_block.h"
#include "platform/ui/build.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

class Widgets : public testing::Test {
protected:
    // The text argument replaces whatever text the spec holds. Every call adds another label to
    // the screen.
    Vec2 SizeOf(const std::string& text, ui::LabelSpec spec = {}) {
        spec.text = text;
        return ui::Label(screen, spec)->size();
    }

    DrawList Drawn(float pixelsPerUnit = 1) {
        DrawList list;
        list.pixelsPerUnit = pixelsPerUnit;
        scene.world().Draw(list);
        return list;
    }

    SceneDriver scene;
    // Initialised through scene, so it must stay declared after it.
    Node& screen = scene.Show([](Node&) {});
};

TEST_F(Widgets, LabelsReadMarksSymbolsAndLineEnds) {
    const struct {
        const char* why;
        // A std::string with an explicit length, since one case has a zero byte in the middle,
        // where a C string would end.
        std::string text;
        std::string looksLike;
    } cases[] = {
        {"marks in either case take no room", "[FFFF00]あ[ffffff]い", "あい"},
        {"a bracketed word is text", "[FFFF00][パス][FFFFFF]", "[パス]"},
        {"only six hex digits are a mark", "[FFFF0G][FFF][-FFFFF]", "[FFFF0G][FFF][-FFFFF]"},
        {"CR LF is one break", "あ\r\nい\r\n\r\nう", "あ\nい\n\nう"},
        {"the longest symbol wins", "1ME", "1円"},
        {"broken UTF-8 is replaced", std::string("a\xFF\0b", 4), "a\uFFFDb"},
    };
    for (const auto& [why, text, looksLike] : cases) {
        // Both M and ME fit at the same place in "1ME". Taking the shorter one first would give
        // "1万万E" instead of "1円".
        const Vec2 size = SizeOf(text, {.symbols = {{"M", "万万"}, {"ME", "円"}}});
        // Colour marks are off for the expected text, so that its brackets are measured as the
        // letters they should look like.
        const Vec2 expected = SizeOf(looksLike, {.colorMarks = false});
        EXPECT_NEAR(size.x, expected.x, 0.5) << why;
        // The height stands for the number of lines, so it has to match exactly, while the width
        // may differ by rounding.
        EXPECT_EQ(size.y, expected.y) << why;
    }
    EXPECT_FALSE(Drawn().batches().empty());
}

TEST_F(Widgets, LabelsWrapAndShrink) {
    const float line = theme::body.size * theme::body.lineHeight;
    // Room for four full-width letters and a little more, but not for a fifth: eight letters make
    // two lines. The label then reports the wrap width, not the width of its letters.
    const float fourLetters = 4.1f * theme::body.size;
    EXPECT_EQ(SizeOf("あいうえおかきく", {.wrapWidth = fourLetters}), Vec2(fourLetters, 2 * line));
    // A full stop may not begin a line, so the letter before it goes down with it.
    EXPECT_FLOAT_EQ(SizeOf("あいうえ。かきく", {.wrapWidth = fourLetters}).y, 3 * line);

    // A zero in maxSize leaves that direction unlimited.
    EXPECT_NEAR(SizeOf("あいうえおかきく", {.maxSize = {100, 0}}).x, 100, 0.1);
    // Twelve letters need three lines at full size, so the text has to shrink to stay within the
    // height of two.
    EXPECT_LE(SizeOf("あいうえおかきくけこさし", {.wrapWidth = fourLetters, .maxSize = {0, 2 * line}}).y, 2 * line);
}

TEST_F(Widgets, TextBeyondWhatABlockLaysOutIsCutMarkedAndLoggedOnce) {
    std::vector<std::string> warnings;
    // The listener writes into warnings, which is declared first and so outlives it.
    const Log::Listener listener([&](LogType type, std::string_view message) {
        if (type == LogType::Warning) warnings.emplace_back(message);
    });
    const auto repeated = [](std::string_view letter, size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i) text += letter;
        return text;
    };
    const std::string full = repeated("あ", TextBlock::maxCharacters);
    // Measures with a bare TextBlock, so the expected size does not come from the label under
    // test.
    const auto measured = [](const std::string& text) { return TextBlock{{{.text = text}}, theme::body}.Measure(); };
    const struct {
        const char* why;
        std::string text;
        Vec2 looksLike;
        // Number of warnings after two fittings of the same text. The news holds 20,000 lines of 5
        // characters, line end included, hence the division by 5 for the part that is kept.
        size_t warned;
    } cases[] = {
        {"as many letters as a block lays out", full, measured(full), 0},
        {"colour marks are no letters", "[FFFF00]" + full, measured(full), 0},
        {"one more", full + "い", measured(full + std::string(TextBlock::cutMark)), 1},
        {"news of a hundred thousand", repeated("お知らせ\n", 20'000),
         measured(repeated("お知らせ\n", TextBlock::maxCharacters / 5) + std::string(TextBlock::cutMark)), 1},
    };
    for (const auto& [why, text, looksLike, warned] : cases) {
        // Every count starts from zero, whatever the earlier cases or the measuring logged.
        warnings.clear();
        const auto label = ui::Label(screen, {.text = text});
        EXPECT_EQ(label->size(), looksLike) << why;
        label->SetStyle(theme::body.Sized(20));
        // The result is not needed: asking for the size makes the label fit its text in the new
        // style, which must not warn again.
        label->size();
        EXPECT_EQ(warnings.size(), warned) << why << ": fitted again, the same text is not told of twice";
        label->node().Destroy();
    }
}

TEST_F(Widgets, TextIsPaintedOnceForEachDensityAndTheCacheIsBounded) {
    const auto label = ui::Label(screen, {.text = "12:34", .style = theme::heading});
    // Held weakly, so that the test itself does not keep the texture alive and can see when the
    // cache lets go of it.
    std::weak_ptr<Texture> first = Drawn().batches()[0].texture;
    label->SetText("12:35");
    Drawn();
    label->SetText("12:34");
    // The first text was off the screen for one drawing, and yet its texture is reused rather than
    // painted again.
    EXPECT_EQ(Drawn().batches()[0].texture, first.lock());
    EXPECT_NEAR(Drawn(2).batches()[0].texture->pixels().width, 2 * first.lock()->pixels().width, 4);

    // Sixty texts that differ from each other push out the textures that are no longer drawn, the
    // first one among them.
    for (int tick = 0; tick < 60; ++tick) {
        label->SetText(std::to_string(1'000'000 + tick));
        Drawn(2);
    }
    EXPECT_TRUE(first.expired());
}

TEST_F(Widgets, SlicedSpritesKeepTheirBordersAndTrimmedOnesTheirPlace) {
    // The 1 by 1 image is enough because just the vertex positions are read. The rectangles are
    // given by their corners: the trimmed picture covers 10 to 20 of a full width of 40.
    const auto atlas = std::make_shared<Atlas>(
        "test", Texture::FromImage({1, 1, {0, 0, 0, 0}}),
        std::vector<AtlasSprite>{{"sliced", {40, 20}, {{0, 0}, {1, 1}}, {{0, 0}, {40, 20}}, {10, 5, 5, 5}},
                                 {"trimmed", {40, 20}, {{0, 0}, {1, 1}}, {{10, 0}, {20, 20}}, {}}});
    const auto sprite = ui::Sprite(screen, {.size = {200, 20}, .pivot = Pivot::left});
    sprite->SetAtlas(atlas);
    const auto columns = [&](const std::string& name, bool flipX) {
        sprite->SetSpriteName(name);
        sprite->flipX = flipX;
        const DrawList list = Drawn();
        std::vector<int> xs;
        for (const Vertex& vertex : list.vertices()) {
            // Keeps the vertices on one horizontal edge of the texture, so each column is counted
            // once.
            if (vertex.uv.y == 0) xs.push_back(static_cast<int>(std::lround(vertex.position.x)));
        }
        return xs;
    };
    // The borders of 10 and 5 keep their width while the middle stretches: 0, 10, 200 - 5 and 200.
    // Flipping mirrors each x to 200 - x, so the wide border moves to the right.
    EXPECT_THAT(columns("sliced", false), testing::ElementsAre(0, 10, 195, 200));
    EXPECT_THAT(columns("sliced", true), testing::ElementsAre(200, 190, 5, 0));
    // 200 units for a sprite 40 wide is a scale of 5, so 10 to 20 becomes 50 to 100 and the
    // trimmed margin stays empty.
    EXPECT_THAT(columns("trimmed", false), testing::ElementsAre(50, 100));
    EXPECT_THAT(columns("unknown", false), testing::IsEmpty());
}

TEST_F(Widgets, ButtonsSinkClickAndCanBeDisabled) {
    int clicks = 0;
    const auto button = ui::Button(screen, {.text = "出す"}, [&] { ++clicks; });
    const auto faceY = [&] { return button->face->node().localPosition().y; };

    scene.Press({0, 0});
    EXPECT_LT(faceY(), 0);
    // Leaving the button before the release takes the press back: the face comes up, and the count
    // below shows no click.
    scene.Move({0, 300});
    scene.Release();
    EXPECT_EQ(faceY(), 0);

    scene.Press({0, 0});
    // Disabled while it is held down, the button must still come up, and the release must not
    // click.
    button->SetInteractable(false);
    scene.Release();
    EXPECT_EQ(faceY(), 0);
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    scene.Tap(button);
    EXPECT_EQ(clicks, 1);
    // One entry in the whole history: the two presses that came to nothing made no sound.
    EXPECT_THAT(Audio::history(), testing::ElementsAre("se_click"));
}

TEST_F(Widgets, AListScrollsFromItsButtonsButNotFromItsSliders) {
    // The view is 400 high over a content of 2000, so the offset can reach 1600. Its top is at y =
    // 200, which puts the button at -100 on the screen and the slider at 100.
    const auto list = ui::ScrollView(screen, {.size = {600, 400}, .contentHeight = 2000});
    ui::Button(list->content, {.at = {0, -300}}, [] { ADD_FAILURE() << "a drag is no click"; });
    const auto slider = ui::Slider(list->content, {.at = {0, -100}, .value = 0.5f});
    int releases = 0;
    slider->onRelease.Add([&] { ++releases; });

    // The drag also moves 60 units up, but it began on the slider, so the list must not follow.
    scene.Drag({0, 100}, {300, 160});
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(list->offset(), 0);

    scene.Drag({0, -100}, {0, 50});
    scene.Run(2);
    // The finger moved 150 units, so an offset above 200 can only come from the glide after the
    // release.
    EXPECT_GT(list->offset(), 200) << "it glides on";
    scene.Wheel({0, 0}, -100);
    EXPECT_EQ(list->offset(), 1600);
    list->Reveal(slider->node().widget()->worldRect());
    // Reveal() scrolls no further than it must: the slider's centre is 100 below the top of the
    // content and now 40 below the top of the view.
    EXPECT_FLOAT_EQ(list->offset(), 60);
}

TEST_F(Widgets, TextFieldsEditWholeCharactersWithinTheirLimit) {
    const auto field = ui::TextField(screen, {.characterLimit = 5});
    int submits = 0;
    field->onSubmit.Add([&] { ++submits; });

    scene.Tap(field);
    // The line end is not kept, leaving あいう. Left and Backspace then remove い, and of ABCDEF just
    // ABC fits between あ and う within the limit of 5.
    scene.Type("あい\nう");
    scene.PressKey(Key::Left);
    scene.PressKey(Key::Backspace);
    scene.Type("ABCDEF");
    EXPECT_EQ(field->text(), "あABCう");

    field->SetText("名");
    // Text still being composed is shown in the label but does not belong to the field's text
    // until it is committed.
    field->OnComposition("まえ");
    EXPECT_EQ(field->label->text(), "名まえ");
    EXPECT_EQ(field->text(), "名");
    // A tap elsewhere commits the composition, takes the focus away and submits. This is the only
    // submit, so the line end typed earlier did not cause one.
    scene.TapAt({0, 300});
    EXPECT_EQ(field->text(), "名まえ");
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(submits, 1);
}

TEST_F(Widgets, GridsSkipHiddenCellsAndMoversArrive) {
    auto& grid = screen.AddChild("Grid").Add<Grid>();
    grid.columns = 2;
    grid.centred = true;
    ui::Group(grid, {.active = false});
    ui::Group(grid);
    ui::Group(grid);
    const auto last = ui::Fill(grid, {.size = {10, 10}});
    scene.Step();
    // Without the hidden cell this is the third one, on the left of the second row. Counted with
    // it, the cell would be the fourth and sit on the right.
    EXPECT_EQ(last->node().localPosition(), Vec3(-50, -50, 0));

    auto& spring = last->node().Add<SpringPosition>();
    ColorTween::Begin(last, 0.5f, theme::ruby);
    scene.Run(1);
    // An exact comparison: the spring ends on its goal, not just near it, and then switches itself
    // off.
    EXPECT_EQ(last->node().localPosition(), spring.goal);
    EXPECT_FALSE(spring.enabled());
    EXPECT_EQ(last->color, theme::ruby);
}

TEST_F(Widgets, ASheetOfAllOfThemIsDrawn) {
    ui::Background(screen, "bg_velvet");
    ui::Label(screen, {.at = {0, 500}, .text = "コレクション 123", .style = theme::heading});
    ui::Label(screen, {.at = {0, 440},
                       .text = "12O4800ME",
                       .style = theme::heading.Sized(36),
                       .symbols = {{"O", "億", 0.7f}, {"ME", "万円", 0.7f}}});
    ui::Label(screen, {.at = {0, 390}, .text = "Prime ♠♥♦♣★", .style = {.font = Font::Italic, .size = 40}});
    const auto window = ui::Window(screen, {.at = {0, 140}, .size = {600, 360}, .title = "確認"});
    ui::Label(window, {.at = {0, 50}, .text = "ハートを[FFFF00][1つ][FFFFFF]使って\r\n次のラウンドへ進みますか？"});
    ui::Button(window, {.at = {-130, -90}, .text = "いいえ"})->SetInteractable(false);
    ui::Button(window, {.at = {130, -90}, .face = "button_ruby", .text = "とても長いボタンの名前"});
    ui::Slider(screen, {.at = {-150, -110}, .value = 0.7f});
    ui::Picture(screen, {.at = {150, -120}, .size = {116, 116}, .texture = "icon_default", .round = true});
    ui::TextField(screen, {.at = {0, -240}, .placeholder = "なまえ"});
    const auto field = ui::TextField(screen, {.at = {0, -330}, .align = Align::Left});
    // Leaves the field focused with a composition in progress, so the picture shows that state as
    // well.
    field->Focus();
    field->OnText("レオン");
    field->OnComposition("おう");
    ui::Label(screen, {.at = {-150, -430}, .text = "ランキング Lv42", .style = theme::outlined});
    ui::Label(screen, {.at = {150, -430}, .text = "小さな注意書き ver 3.1.0", .style = theme::note});
    scene.Step();
    // A rough lower bound on what was drawn; the details are left to the picture taken next.
    EXPECT_GT(Drawn().batches().size(), 10u);
    scene.Shot("widgets", 1.5f);
}

}  // namespace
}  // namespace gorvex::test
