/*
 * Holds pictures, textures, draw lists, the rasteriser and atlases to exact pixels and sizes.
 * Painted computes a picture from a formula; the tests send it through encoding, reducing or
 * drawing and compare the result with the formula, or with a second way to the same result.
 * Drawing tests fill a DrawList and read the frame that Drawn makes of it, so the rasteriser also
 * judges what ChangedArea reports. The texture and resource tests first write files to a temporary
 * folder, then check how densely they are decoded and how long they are shared.
 */
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/graphics/draw_list.h"
#include "platform/graphics/rasteriser.h"
#include "platform/graphics/resources.h"
#include "platform/graphics/texels.h"
#include "platform/graphics/texture_backing.h"
#include "support/device/test_device.h"

namespace gorvex {
namespace {

using Pixel = std::array<uint8_t, 4>;

constexpr Rect whole{{0, 0}, {1, 1}};
constexpr Pixel red{255, 0, 0, 255};
constexpr Pixel white{255, 255, 255, 255};
constexpr Pixel black{0, 0, 0, 255};

// Calls paint once per pixel, row by row from the top, which a paint function with a state of its
// own may rely on. The index runs on past the first row: at width 9, i = 11 asks for the colour of
// (2, 1) and writes it to pixel(11, 0), so rows must lie in memory without gaps.
Image Painted(int width, int height, const std::function<Pixel(int x, int y)>& paint) {
    Image image = Image::Blank(width, height);
    for (int i = 0; i < width * height; ++i) std::ranges::copy(paint(i % width, i / width), image.pixel(i, 0));
    return image;
}

// Red tells the column and green the row, so a shifted, flipped or swapped picture differs. The
// values wrap at 256: column 37 gives 259, stored as 3.
Image Gradient(int width, int height) {
    return Painted(width, height, [](int x, int y) { return Pixel{uint8_t(x * 7), uint8_t(y * 5), 9, 255}; });
}

Pixel At(const Image& image, int x, int y) {
    const uint8_t* pixel = image.pixel(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// One unit is one pixel here. The origin lies in the middle of the frame with y upwards, while
// image rows count downwards, so pixel (16, 15) has its centre at (0.5, 0.5).
Image Drawn(const DrawList& list) {
    return Rasterise(list, {32, 32}, {32, 32});
}

TEST(Image, SurvivesEncodingAndCropping) {
    const Image image = Gradient(9, 5);
    EXPECT_EQ(Image::Decode(image.EncodePng()).rgba, image.rgba);
    // The crop starts at (2, 1), so its last pixel (6, 3) is the picture's last, (8, 4).
    EXPECT_EQ(At(image.Cropped(2, 1, 7, 4), 6, 3), At(image, 8, 4));
    // One column further, 3 + 7 = 10 passes the width of 9; a crop must lie wholly inside and is
    // not cut to fit.
    EXPECT_THROW(image.Cropped(3, 1, 7, 4), std::out_of_range);
    // A picture of one colour must keep it up to the last pixel, even when the two sides change by
    // different factors.
    EXPECT_EQ(At(Painted(8, 8, [](int, int) { return red; }).Resized(3, 5), 2, 4), red);
}

TEST(Image, ReducesToTheMeanOfEachAreaInLinearLight) {
    // Each pixel of the reduced picture covers one black and one white column, so its light is
    // exactly half.
    const Image stripes = Painted(8, 2, [](int x, int) { return x % 2 ? white : black; });
    const Image grey = stripes.Reduced(0.5f);
    ASSERT_EQ(grey.width, 4);
    ASSERT_EQ(grey.height, 1);
    // Half of the light, which is brighter than half of the sRGB value.
    for (int x = 0; x < 4; ++x) EXPECT_NEAR(At(grey, x, 0)[0], 188, 2);

    // A clear neighbour lends no colour, whatever its hidden value.
    const Image edge = Painted(2, 2, [](int x, int) { return x ? Pixel{0, 0, 255, 0} : red; }).Reduced(0.5f);
    // Colour is weighed by alpha: red at 255 and blue at 0 give pure red, where a plain mean would
    // mix in half of the hidden blue. Alpha itself is the plain mean, 127.5.
    EXPECT_EQ(At(edge, 0, 0)[0], 255);
    EXPECT_EQ(At(edge, 0, 0)[2], 0);
    EXPECT_NEAR(At(edge, 0, 0)[3], 128, 1);

    // Sides that do not halve evenly go up: 4.5 becomes 5 and 2.5 becomes 3.
    const Image odd = Gradient(9, 5).Reduced(0.5f);
    EXPECT_EQ((std::pair{odd.width, odd.height}), (std::pair{5, 3}));
    // Reduced takes no share of 1, whereas DecodeReduced accepts it and returns the picture
    // unchanged.
    EXPECT_THROW(stripes.Reduced(1), std::invalid_argument);
}

TEST(Image, ReducesAsItReadsAsItWouldReduceTheWholePicture) {
    // Fine detail and uneven alpha in every row, over many bands, so that a seam or a row weighed twice shows.
    uint32_t noise = 12345;
    // The generator is captured by reference and moves on at each pixel, so no two rows are simply
    // repeated. Its fixed seed and unsigned wrapping give the same picture on each run.
    const Image image = Painted(53, 911, [&noise](int, int) {
        noise = noise * 1103515245 + 12345;
        return Pixel{uint8_t(noise >> 8), uint8_t(noise >> 16), uint8_t(noise >> 24), uint8_t(noise >> 4)};
    });
    const Bytes png = image.EncodePng();
    // Shares whose steps do not line up with whole rows, so that a row of the result often draws
    // on parts of source rows.
    for (const float share : {0.5625f, 0.3f, 0.89f, 0.07f}) {
        const Image whole = image.Reduced(share), banded = Image::DecodeReduced(png, share);
        ASSERT_EQ((std::pair{banded.width, banded.height}), (std::pair{whole.width, whole.height})) << share;
        int most = 0;
        // The bytes are promoted to int before the subtraction, so a negative difference does not
        // wrap. The largest one over all four channels counts.
        for (size_t i = 0; i < whole.rgba.size(); ++i) most = std::max(most, std::abs(whole.rgba[i] - banded.rgba[i]));
        // One step is left for rounding, as the two ways need not add up their sums in the same
        // order.
        EXPECT_LE(most, 1) << share;
    }
    EXPECT_EQ(Image::DecodeReduced(png, 1).rgba, image.rgba);
}

TEST(Texture, DecodesAtTheDensityThatTheWindowShows) {
    const test::TempFolder folder;
    const auto path = folder.path() / "sheet.png";
    Files::Write(path, Gradient(40, 20).EncodePng());
    // One request for texels and what must come of it. A drawnDensity of 0 marks a picture that
    // must keep its full size, and a largestScale of 0 one whose scale is still unknown.
    struct Case {
        float drawnDensity;
        TexelsWanted wanted;
        int width;
        size_t copies;
        float largestScale = 1;
    };
    // The density needed is pixelsPerUnit times largestScale, and the share kept is that over
    // drawnDensity. For the fifth case 0.5 * 2 / 2 = 0.5, so 40 texels become 20; for the third
    // 1.9 / 2 = 0.95, which is not worth a reduction. Four copies are the full picture and three
    // halvings.
    const Case cases[] = {
        {2, {}, 40, 4},                                               // no window: every texel and every half
        {2, {.pixelsPerUnit = 1, .withHalves = false}, 20, 1},        // a window of half the density
        {2, {.pixelsPerUnit = 1.9f, .withHalves = false}, 40, 1},     // too little to gain
        {0, {.pixelsPerUnit = 1}, 40, 4},                             // a picture that is never reduced
        {2, {.pixelsPerUnit = 0.5f, .withHalves = false}, 20, 1, 2},  // drawn at twice its size
        {2, {.pixelsPerUnit = 0.5f, .withHalves = false}, 40, 1, 0},  // its scale not yet known
    };
    for (const Case& c : cases) {
        // The file has two pixels to a unit, so its 40 x 20 pixels measure 20 x 10 units, however
        // few texels are decoded later.
        const TexturePtr texture = Texture::FromFile(path, 2, c.drawnDensity);
        // Cleared first, so that the scale comes from the case alone; the last case needs it to
        // stay at 0.
        texture->backing().largestScale = 0;
        texture->DrawnUpTo(c.largestScale);
        const Texels& texels = texture->backing().Decoded(c.wanted);
        EXPECT_EQ(texels.front().width, c.width) << c.wanted.pixelsPerUnit;
        EXPECT_EQ(texels.size(), c.copies) << c.wanted.pixelsPerUnit;
        // Its units stay those of the picture as it ships.
        EXPECT_EQ(texture->size(), (Vec2{20, 10}));
    }

    // Read again, for a denser window.
    const TexturePtr texture = Texture::FromFile(path, 2, 2);
    EXPECT_EQ(texture->backing().Decoded({.pixelsPerUnit = 1}).front().width, 20);
    // reducedFor keeps the density for which the texels were reduced, and goes back to 0 once they
    // are held in full.
    EXPECT_EQ(texture->backing().reducedFor, 1);
    // Restart comes before the second request, so that the file is decoded anew for it instead of
    // the 20 texels serving on.
    texture->backing().Restart();
    EXPECT_EQ(texture->backing().Decoded({.pixelsPerUnit = 2}).front().width, 40);
    EXPECT_EQ(texture->backing().reducedFor, 0);

    // The scale counts as the window's density does.
    const TexturePtr popup = Texture::FromFile(path, 2, 2);
    popup->DrawnUpTo(1.5f);
    // 0.5 pixels per unit at a scale of 1.5 need a density of 0.75; of the 2 in the file that is a
    // share of 0.375, and 40 * 0.375 = 15.
    EXPECT_EQ(popup->backing().Decoded({.pixelsPerUnit = 0.5f}).front().width, 15);
    EXPECT_EQ(popup->backing().reducedFor, 0.75f);
}

TEST(Image, RefusesWhatIsNotAWholePictureWithinTheLimits) {
    const Bytes png = Gradient(40, 8).EncodePng();
    // The limit holds for the longer side and is checked on measuring: 40 pixels do not pass a
    // maximum of 39.
    EXPECT_THROW(Image::Measure(png, {.maxSide = 39}), std::runtime_error);
    // Nothing at all, two beginnings of a file with no picture behind them, and a PNG cut in half.
    // Both ways of decoding must throw, so that a partly read picture never passes for a whole
    // one.
    const ByteSpan cases[] = {
        {}, AsBytes("GIF89a"), AsBytes("\xFF\xD8\xFF\xE0 no"), ByteSpan(png).first(png.size() / 2)};
    for (const ByteSpan bytes : cases) {
        EXPECT_THROW(Image::Decode(bytes), std::runtime_error);
        EXPECT_THROW(Image::DecodeReduced(bytes, 0.5f), std::runtime_error);
    }
}

TEST(Rasteriser, CopiesAPictureTheRightWayUp) {
    const Image image = Gradient(32, 32);
    DrawList list;
    // A quad of 32 units shows 32 texels on 32 pixels, so the result must match byte for byte. The
    // gradient differs along both axes, which makes a flip of either one show.
    list.AddQuad(Texture::FromImage(image), {}, Rect::Around({0, 0}, {32, 32}), whole, {});
    EXPECT_EQ(Drawn(list).rgba, image.rgba);
}

TEST(Rasteriser, LeavesNoSeamBetweenTurnedTranslucentQuads) {
    // The turn and the fractional shift make the shared edge at x = 0.4 cross pixels at a slant,
    // where a rule for who owns a pixel is put to the test.
    const Affine pose = Affine::From({0.3f, 0.1f, 0}, {0, 0, 31}, {1, 1, 1});
    DrawList list;
    list.AddQuad(nullptr, pose, {{-40, -40}, {0.4f, 40}}, whole, Color::Grey(1, 0.4f));
    list.AddQuad(nullptr, pose, {{0.4f, -40}, {40, 40}}, whole, Color::Grey(1, 0.4f));
    // White at 0.4 over black gives 255 * 0.4 = 102. A pixel drawn by both quads would come to
    // about 163 and one missed by both would stay 0, so a single even grey proves that each was
    // drawn once.
    EXPECT_EQ(Drawn(list).rgba, Painted(32, 32, [](int, int) { return Pixel{102, 102, 102, 255}; }).rgba);
}

TEST(Rasteriser, ClipsAndAdds) {
    const Rect all = Rect::Around({0, 0}, {32, 32});
    DrawList list;
    list.AddQuad(nullptr, {}, all, whole, Color::Hex(0xFF0000));
    // Leaves the quarter to the right of and above the middle; the clip may reach beyond the
    // frame.
    list.SetClip(Rect{{0, 0}, {99, 99}});
    list.AddQuad(nullptr, {}, all, whole, Color::Hex(0x00FFFF), Blend::Add);
    const Image drawn = Drawn(list);
    // Cyan added to red gives white. The centre of (16, 15) is at (0.5, 0.5), inside the clip; its
    // neighbours to the left and below have a negative coordinate and stay red.
    EXPECT_EQ(At(drawn, 16, 15), white);
    EXPECT_EQ(At(drawn, 15, 15), red);
    EXPECT_EQ(At(drawn, 16, 16), red);
}

// What a window draws again over the last frame must leave it as the whole new frame: every pixel that differs lies
// within the changed area.
TEST(DrawList, TellsWhereTwoFramesDiffer) {
    struct Quad {
        // Also the index into pictures, whose first entry is null for that reason.
        int picture;  // 0: plain colour
        Rect at;
        std::optional<Rect> clip;
    };
    // Made once for both frames, so that a quad that has not changed names the same texture in
    // each.
    const std::vector<TexturePtr> pictures{
        nullptr, Texture::FromImage(Gradient(4, 4)), Texture::FromImage(Painted(4, 4, [](int, int) { return red; })),
        Texture::FromImage(Painted(4, 4, [](int x, int) { return x < 2 ? white : black; }))};
    const auto listOf = [&](const std::vector<Quad>& quads) {
        DrawList list;
        for (const Quad& quad : quads) {
            // Set for each quad, also when it has none, as the clip of the quad before would
            // otherwise still apply.
            list.SetClip(quad.clip);
            list.AddQuad(pictures[quad.picture], {}, quad.at, whole, Color::Hex(0x3366CC));
        }
        return list;
    };
    // Covers the whole frame in both lists, so a report that took in unchanged quads would fail
    // the limit on the area.
    const Quad back{0, Rect::Around({0, 0}, {32, 32})};
    const Quad left{1, {{-14, -4}, {-6, 4}}};
    const Quad digits{2, {{-2, -4}, {6, 4}}};
    const Quad right{1, {{8, -4}, {14, 4}}};
    const struct {
        const char* what;
        std::vector<Quad> before, after;
    } cases[] = {
        {"new digits", {back, left, digits, right}, {back, left, {3, digits.at}, right}},
        {"moved", {back, left, digits, right}, {back, left, {2, {{-2, -10}, {6, -2}}}, right}},
        {"shown", {back, left, right}, {back, left, digits, right}},
        {"hidden", {back, left, digits, right}, {back, left, right}},
        {"clipped", {back, left, right}, {back, left, {3, {{-16, -16}, {16, 16}}, Rect{{0, 0}, {4, 4}}}, right}},
    };
    for (const auto& c : cases) {
        const DrawList before = listOf(c.before), after = listOf(c.after);
        const std::optional<Rect> changed = ChangedArea(before, after);
        // Asserted, since the lines below read through the optional.
        ASSERT_TRUE(changed) << c.what;
        // The limit is 256 square units. New digits take 8 x 8 = 64, and the moved ones 8 x 14 =
        // 112 with their old and new places together. The clipped quad would fill all 1024 if its
        // 4 x 4 clip were not counted.
        EXPECT_LT(changed->size().x * changed->size().y, 32 * 32 / 4) << c.what << ": only a part";
        const Image old = Drawn(before), now = Drawn(after);
        int differing = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (At(old, x, y) == At(now, x, y)) continue;
                ++differing;
                // Turns a pixel into the place of its centre: (0, 0) lies at (-15.5, 15.5).
                EXPECT_TRUE(changed->Contains({static_cast<float>(x) - 15.5f, 15.5f - static_cast<float>(y)}))
                    << c.what << " at " << x << ", " << y;
            }
        }
        // Without a differing pixel the check in the loop would never run and the case would prove
        // nothing.
        EXPECT_GT(differing, 0) << c.what;
        // A list built again from the same quads must count as equal: an empty area, which is not
        // the same as no answer.
        EXPECT_EQ(ChangedArea(after, listOf(c.after)), Rect{}) << c.what << ": alike";
    }
}

TEST(Rasteriser, AveragesAFinePatternThatIsDrawnSmall) {
    // About 5.4 texels fall on each pixel, so reading one or two of them would leave bands of
    // light and dark. Unlike Reduced, drawing averages the stored values, which gives 128 and not
    // 188.
    const Image stripes = Painted(200, 200, [](int x, int) { return x % 2 ? white : black; });
    DrawList list;
    list.AddQuad(Texture::FromImage(stripes), {}, Rect::Around({0, 0}, {37, 37}), whole, {});
    const Image drawn = Drawn(list);
    for (int x = 0; x < drawn.width; ++x) EXPECT_NEAR(At(drawn, x, 9)[0], 128, 2);
}

// The window halves a picture that it holds already; both renderers must then sample the same copies.
TEST(Texels, HalvesAHeldPictureAsTheyHalveOneOnDecoding) {
    // Odd sides, even ones and a narrow strip, as the halving of odd sides is where two ways of
    // doing it would part.
    for (const auto [width, height] : {std::pair{9, 5}, std::pair{16, 16}, std::pair{3, 40}}) {
        const Image translucent = Painted(width, height, [](int x, int y) {
            // Colour and alpha both vary, so that the weighing by alpha counts. At (15, 15) alpha
            // would be 265 and wraps to 9.
            return Pixel{uint8_t(x * 23), uint8_t(y * 7), 200, uint8_t(40 + x * y)};
        });
        const Texels decoded = MakeTexels(translucent);
        const Texels halved = HalvedCopies(MakeTexels(translucent, false).front(), 3);
        // The decoded texels begin with the full picture, which the halved ones leave out; hence
        // copy i here is copy i + 1 there.
        ASSERT_EQ(halved.size(), decoded.size() - 1) << width << "x" << height;
        for (size_t i = 0; i < halved.size(); ++i) {
            EXPECT_EQ(halved[i].width, decoded[i + 1].width);
            EXPECT_EQ(halved[i].rgba, decoded[i + 1].rgba) << width << "x" << height << " copy " << i + 1;
        }
    }
}

TEST(Resources, SharesAnAtlasUntilNobodyHoldsIt) {
    const test::TempFolder assets;
    const test::TestDevice device({.assets = assets.path()});
    Files::Write(assets.path() / "atlases/Popup/sheet.png", Gradient(4, 4).EncodePng());
    // Sizes are taken from the JSON, not from the sheet, which has 4 x 4 pixels here. A rect is a
    // corner and a size.
    Files::WriteText(assets.path() / "atlases/Popup/a.json", R"({"image": "sheet.png", "pixels": [100, 50],
        "sprites": [{"name": "s", "rect": [25, 25, 50, 25], "size": [30, 20], "trim": [1, 2, 25, 12]}]})");

    AtlasPtr atlas = Resources::LoadAtlas("Popup/a");
    // The rect from (25, 25) to (75, 50) over 100 x 50 pixels gives 0.25 to 0.75 across and 0.5 to
    // 1 down.
    EXPECT_EQ(atlas->Find("s")->uv, (Rect{{0.25f, 0.5f}, {0.75f, 1}}));
    // The trim stays in its own units: 1 + 25 = 26 and 2 + 12 = 14.
    EXPECT_EQ(atlas->Find("s")->trim, (Rect{{1, 2}, {26, 14}}));
    Resources::ReleaseUnused();
    // The same object, since atlas still holds it and ReleaseUnused must leave it alone.
    EXPECT_EQ(Resources::LoadAtlas("Popup/a"), atlas);

    // Drops the test's own hold; a weak pointer lets it look on without keeping the atlas alive.
    const std::weak_ptr<Atlas> watched = std::exchange(atlas, nullptr);
    Resources::ReleaseUnused();
    EXPECT_TRUE(watched.expired());
    // The path would lead to the atlas that exists, so it is the step upwards in the name that is
    // refused.
    EXPECT_THROW(Resources::LoadAtlas("../atlases/Popup/a"), std::invalid_argument);
}

// Most of a sheet by area sets the density to which the window may reduce it, and finer parts do not raise it.
TEST(Resources, TellsHowDenseAPictureIsDrawn) {
    const test::TempFolder assets;
    const test::TestDevice device({.assets = assets.path()});
    const Bytes sheet = Gradient(4, 4).EncodePng();
    // Writes a sheet and its JSON side by side. The image is named without its folder, as it is
    // looked up next to the JSON: "Popup/band" names "band.png".
    const auto atlas = [&](const std::string& name, const std::string& sprites) {
        Files::Write(assets.path() / "atlases" / (name + ".png"), sheet);
        Files::WriteText(assets.path() / "atlases" / (name + ".json"),
                         R"({"image": ")" + std::filesystem::path(name).filename().string() +
                             R"(.png", "pixels": [400, 400], "sprites": [)" + sprites + "]}");
    };
    // The big sprite has 200 texels for 100 units, a density of 2, and outweighs the glow with its
    // 40000 texels against 2500.
    atlas("cards", R"({"name": "big", "rect": [0, 0, 200, 200], "size": [100, 100]},
                      {"name": "glow", "rect": [200, 0, 50, 50], "size": [50, 50]})");
    // Comes to 3 texels a unit, yet a density of 2 is expected below: what is finer counts no
    // higher.
    atlas("fine", R"({"name": "a", "rect": [0, 0, 300, 300], "size": [100, 100]})");
    // The large sprite has 100 texels for 200 units, so 0.5 stands although the small one has 2.
    atlas("thumbs", R"({"name": "a", "rect": [0, 0, 100, 100], "size": [200, 200]},
                       {"name": "b", "rect": [100, 0, 20, 20], "size": [10, 10]})");
    atlas("Popup/band", R"({"name": "a", "rect": [0, 0, 200, 200], "size": [100, 100]})");
    Files::Write(assets.path() / "textures/felt.png", sheet);
    Files::Write(assets.path() / "textures/portraits/cat.png", sheet);

    const std::pair<const char*, float> densities[] = {{"cards", 2}, {"fine", 2}, {"thumbs", 0.5f}, {"Popup/band", 2}};
    for (const auto& [name, density] : densities) {
        EXPECT_EQ(Resources::LoadAtlas(name)->texture->backing().density, density) << name;
    }
    // A popup keeps every texel until it is told the scale at which it is shown.
    EXPECT_EQ(Resources::LoadAtlas("Popup/band")->texture->backing().largestScale, 0);
    EXPECT_EQ(Resources::LoadAtlas("cards")->texture->backing().largestScale, 1);
    // Both files hold the same bytes, so the difference comes from the name under which the
    // texture is loaded.
    EXPECT_TRUE(Resources::LoadTexture("felt")->backing().fitsDrawing);
    EXPECT_FALSE(Resources::LoadTexture("portraits/cat")->backing().fitsDrawing);
}

}  // namespace
}  // namespace gorvex
