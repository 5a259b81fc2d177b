/*
 * Builds a full-screen sample advert, as a still poster or as a video acted out with sprites.
 * Build lays out the parts, and for a video PlayVideo then passes the time of each frame to
 * ShowVideoAt, which sets them all from that number alone. Taps, the end of the video and the wish
 * to close go out through the callbacks of the Spec. The view does not remove itself: that is up
 * to onClose.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/services/sample_ads/sample_views.h"
#include "platform/ui/build.h"

namespace gorvex {
namespace {

constexpr Vec2 pictureAt{0, 50};
constexpr Vec2 pictureSize{540, 420};
constexpr Vec2 mascotAt{-190, -140};
constexpr Vec2 progressAt{-60, -218};
constexpr Vec2 progressSize{350, 24};

// Zoom and shift hold at the start of the video. Both fade to a plain, centred picture at its end.
constexpr float openingZoom = 1.45f;
constexpr Vec2 openingShift{90, -40};
constexpr float lineFadeSeconds = 0.3f;

}  // namespace

Ref<Node> SampleFullScreenView::Create(Node& parent, const Spec& spec) {
    return parent.Instantiate(spec.isVideo ? "SampleVideo" : "SamplePoster",
                              [&](Node& root) { root.Add<SampleFullScreenView>(spec).Build(); });
}

void SampleFullScreenView::Build() {
    const SampleAdvertiser& advertiser = sampleAdvertisers.at(spec_.advertiser);
    const std::string atlas = fmt::format("SampleAds/{}", advertiser.name);
    node().Add<Panel>().depth = theme::layer::advert;
    ui::Background(this, std::string(advertiser.wall));
    ui::TouchArea(this, {.name = "AdCover"});

    ui::Sprite(this, {.at = {0, 372}, .atlas = atlas, .sprite = "heading"});
    BuildPicture(atlas);
    // A poster keeps this last line. A video replaces it as soon as ShowVideoAt runs.
    line_ = ui::Label(this, {.name = "Line",
                             .at = {0, -292},
                             .text = std::string(advertiser.lines.back()),
                             .style = theme::title.Sized(34),
                             .maxSize = {592, 0}});
    ui::Sprite(this, {.at = {0, -346}, .sprite = "flourish"});
    ui::Button(this,
               {.name = "AdLink", .at = {0, -428}, .size = {360, 88}, .face = "button_ruby", .text = "くわしく見る"},
               spec_.onClick);
    ui::Label(this, {.name = "Notice",
                     .at = {0, -518},
                     .text = "この広告はサンプルです。お店も商品も架空のものです。",
                     .style = theme::note.Colored(theme::ivory)});
    // Last, because for a video it calls ShowVideoAt, which needs the line, scene, mascot and
    // progress bar.
    BuildTopBar();
}

void SampleFullScreenView::BuildPicture(const std::string& atlas) {
    // The clip keeps the enlarged scene inside the picture's area. The frame and the mascot are
    // outside this panel and are not cut.
    const auto opening = ui::Panel(this, {.name = "Opening", .at = pictureAt, .clip = pictureSize});
    scene_ = ui::Sprite(opening, {.atlas = atlas, .sprite = "scene"})->node();
    ui::Sprite(this, {.at = pictureAt, .atlas = "SampleAds/frame", .sprite = "frame"});
    mascot_ = ui::Sprite(this, {.at = mascotAt, .atlas = atlas, .sprite = "mascot"})->node();
    // A poster has no progress bar and no countdown, so ShowVideoAt must not be called for it.
    if (!spec_.isVideo) return;

    ui::Sprite(this, {.at = progressAt, .size = progressSize, .sprite = "slider_track", .pivot = Pivot::left});
    progress_ = ui::Sprite(this, {.name = "Progress", .at = progressAt, .sprite = "slider_fill", .pivot = Pivot::left});
}

void SampleFullScreenView::BuildTopBar() {
    // The middle of the right end of a row one touch size high, inside the margins. A view of 640
    // by 1136 with margin 20 and touch size 80 gives (300, 508), and the close button's centre is
    // then at x = 260.
    const Vec2 corner = World::current().viewSize() / 2.f - Vec2{theme::margin, theme::margin + theme::touchSize / 2};
    const auto label = ui::Sprite(this, {.name = "AdInformation",
                                         .at = {-corner.x, corner.y},
                                         .atlas = "SampleAds/frame",
                                         .sprite = "label",
                                         .pivot = Pivot::left});
    label->node().Add<Collider>().onClick.Add(spec_.onInformation);
    ui::Button(this, {.name = "AdClose", .at = {corner.x - theme::touchSize / 2, corner.y}, .face = "round_close"},
               spec_.onClose);
    if (!spec_.isVideo) return;

    const auto pill = ui::Sprite(this, {.at = {corner.x - 174, corner.y}, .size = {168, 48}, .sprite = "pill"});
    countdown_ = ui::Label(pill, {.name = "Countdown", .style = theme::label});
    // Sets the first picture now, so that nothing unset shows before the routine starts.
    ShowVideoAt(0);
}

void SampleFullScreenView::Start() {
    if (spec_.isVideo) StartRoutine(PlayVideo());
}

void SampleFullScreenView::Update() {
    // Only a whole stroke counts, so that the one that led here does not close the advert.
    const Input& input = Input::current();
    isBackKeyDown_ |= input.WasPressed(Key::Escape);
    // Kept as the last step, since the owner may destroy this view in the call.
    if (isBackKeyDown_ && input.WasReleased(Key::Escape)) spec_.onClose();
}

Routine SampleFullScreenView::PlayVideo() {
    for (const double start = Time::now(); Time::now() - start < videoSeconds;) {
        ShowVideoAt(static_cast<float>(Time::now() - start));
        co_await NextFrame();
    }
    // The loop stops at some moment past the end, so the final state is set exactly here.
    ShowVideoAt(videoSeconds);
    // After ShowVideoAt, which would overwrite it with a countdown of 0.
    countdown_->SetText("再生完了");
    spec_.onComplete();
}

// Takes seconds from 0 to videoSeconds.
void SampleFullScreenView::ShowVideoAt(float seconds) {
    const float share = seconds / videoSeconds;
    // Rounded up, so that 0 appears only at the very end: with 0.2 seconds left it still says 1.
    countdown_->SetText(fmt::format("あと {} 秒", std::ceil(videoSeconds - seconds)));
    // The fill starts as wide as it is high, 24, and grows to 350. Halfway it is 187.
    progress_->SetSize({std::lerp(progressSize.y, progressSize.x, share), progressSize.y});

    // The camera draws back from a detail to the whole picture, while the shopkeeper sways.
    const float closeness = (1 - share) * (1 - share);
    // Halfway, closeness is 0.25, which gives a scale of 1.1125 and a shift of (22.5, -10). The
    // square makes the camera slow down towards the end.
    scene_->SetLocalScale(std::lerp(1.f, openingZoom, closeness));
    scene_->SetLocalPosition(openingShift * closeness);
    // Swings up to 9 degrees to each side and comes to rest upright at the end.
    mascot_->SetLocalAngle(9 * std::sin(seconds * 5) * (1 - share));

    const auto& lines = sampleAdvertisers.at(spec_.advertiser).lines;
    const float lineSeconds = videoSeconds / static_cast<float>(lines.size());
    const size_t index = std::min(static_cast<size_t>(seconds / lineSeconds), lines.size() - 1);
    line_->SetText(std::string(lines[index]));
    // Each line fades in from its own start: 0.15 seconds into it, alpha is 0.5.
    line_->SetAlpha(std::clamp((seconds - static_cast<float>(index) * lineSeconds) / lineFadeSeconds, 0.f, 1.f));
}

}  // namespace gorvex
