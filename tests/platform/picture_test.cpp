#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/graphics/rasteriser.h"
#include "platform/graphics/resources.h"
#include "support/device/test_device.h"

namespace gorvex {
namespace {

using Pixel = std::array<uint8_t, 4>;

constexpr Rect whole{{0, 0}, {1, 1}};
constexpr Pixel red{255, 0, 0, 255};
constexpr Pixel white{255, 255, 255, 255};
constexpr Pixel black{0, 0, 0, 255};

Image Painted(int width, int height, const std::function<Pixel(int x, int y)>& paint) {
    Image image = Image::Blank(width, height);
    for (int i = 0; i < width * height; ++i) std::ranges::copy(paint(i % width, i / width), image.pixel(i, 0));
    return image;
}

Image Gradient(int width, int height) {
    return Painted(width, height, [](int x, int y) { return Pixel{uint8_t(x * 7), uint8_t(y * 5), 9, 255}; });
}

Pixel At(const Image& image, int x, int y) {
    const uint8_t* pixel = image.pixel(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Image Drawn(const DrawList& list) {
    return Rasterise(list, {32, 32}, {32, 32});
}

TEST(Image, SurvivesEncodingAndCropping) {
    const Image image = Gradient(9, 5);
    EXPECT_EQ(Image::Decode(image.EncodePng()).rgba, image.rgba);
    EXPECT_EQ(At(image.Cropped(2, 1, 7, 4), 6, 3), At(image, 8, 4));
    EXPECT_THROW(image.Cropped(3, 1, 7, 4), std::out_of_range);
    EXPECT_EQ(At(Painted(8, 8, [](int, int) { return red; }).Resized(3, 5), 2, 4), red);
}

TEST(Image, RefusesWhatIsNotAWholePictureWithinTheLimits) {
    const Bytes png = Gradient(40, 8).EncodePng();
    EXPECT_THROW(Image::Measure(png, {.maxSide = 39}), std::runtime_error);
    const ByteSpan cases[] = {
        {}, AsBytes("GIF89a"), AsBytes("\xFF\xD8\xFF\xE0 no"), ByteSpan(png).first(png.size() / 2)};
    for (const ByteSpan bytes : cases) EXPECT_THROW(Image::Decode(bytes), std::runtime_error);
}

TEST(Rasteriser, CopiesAPictureTheRightWayUp) {
    const Image image = Gradient(32, 32);
    DrawList list;
    list.AddQuad(Texture::FromImage(image), {}, Rect::Around({0, 0}, {32, 32}), whole, {});
    EXPECT_EQ(Drawn(list).rgba, image.rgba);
}

TEST(Rasteriser, LeavesNoSeamBetweenTurnedTranslucentQuads) {
    const Affine pose = Affine::From({0.3f, 0.1f, 0}, {0, 0, 31}, {1, 1, 1});
    DrawList list;
    list.AddQuad(nullptr, pose, {{-40, -40}, {0.4f, 40}}, whole, Color::Grey(1, 0.4f));
    list.AddQuad(nullptr, pose, {{0.4f, -40}, {40, 40}}, whole, Color::Grey(1, 0.4f));
    EXPECT_EQ(Drawn(list).rgba, Painted(32, 32, [](int, int) { return Pixel{102, 102, 102, 255}; }).rgba);
}

TEST(Rasteriser, ClipsAndAdds) {
    const Rect all = Rect::Around({0, 0}, {32, 32});
    DrawList list;
    list.AddQuad(nullptr, {}, all, whole, Color::Hex(0xFF0000));
    list.SetClip(Rect{{0, 0}, {99, 99}});
    list.AddQuad(nullptr, {}, all, whole, Color::Hex(0x00FFFF), Blend::Add);
    const Image drawn = Drawn(list);
    EXPECT_EQ(At(drawn, 16, 15), white);
    EXPECT_EQ(At(drawn, 15, 15), red);
    EXPECT_EQ(At(drawn, 16, 16), red);
}

TEST(Rasteriser, AveragesAFinePatternThatIsDrawnSmall) {
    const Image stripes = Painted(200, 200, [](int x, int) { return x % 2 ? white : black; });
    DrawList list;
    list.AddQuad(Texture::FromImage(stripes), {}, Rect::Around({0, 0}, {37, 37}), whole, {});
    const Image drawn = Drawn(list);
    for (int x = 0; x < drawn.width; ++x) EXPECT_NEAR(At(drawn, x, 9)[0], 128, 2);
}

TEST(Resources, SharesAnAtlasUntilNobodyHoldsIt) {
    const test::TempFolder assets;
    const test::TestDevice device({.assets = assets.path()});
    Files::Write(assets.path() / "atlases/Popup/sheet.png", Gradient(4, 4).EncodePng());
    Files::WriteText(assets.path() / "atlases/Popup/a.json", R"({"image": "sheet.png", "pixels": [100, 50],
        "sprites": [{"name": "s", "rect": [25, 25, 50, 25], "size": [30, 20], "trim": [1, 2, 25, 12]}]})");

    AtlasPtr atlas = Resources::LoadAtlas("Popup/a");
    EXPECT_EQ(atlas->Find("s")->uv, (Rect{{0.25f, 0.5f}, {0.75f, 1}}));
    EXPECT_EQ(atlas->Find("s")->trim, (Rect{{1, 2}, {26, 14}}));
    Resources::ReleaseUnused();
    EXPECT_EQ(Resources::LoadAtlas("Popup/a"), atlas);

    const std::weak_ptr<Atlas> watched = std::exchange(atlas, nullptr);
    Resources::ReleaseUnused();
    EXPECT_TRUE(watched.expired());
    EXPECT_THROW(Resources::LoadAtlas("../atlases/Popup/a"), std::invalid_argument);
}

}  // namespace
}  // namespace gorvex
