/*
 * Plays an atlas's numbered sprites as a flipbook. SetAtlas lists the names and derives the
 * prefix, StartAnime replaces the current run, and Play shows each frame until the next is due. A
 * finished run and a stopped one both clear the events, but just the finished one calls onFinish.
 */
#include "kit/parts/atlas_anime.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr size_t tailLength = 3;

}  // namespace

void AtlasAnime::SetAtlas(const AtlasPtr& atlas) {
    sprite->SetSpriteName("");
    sprite->SetAtlas(atlas);
    if (!atlas) return;
    ListSprites();
    // Cuts the last three characters, so walk_001 gives walk_; a shorter name gives an empty
    // prefix.
    if (!list.empty()) prefix = list.front().substr(0, list.front().size() - std::min(list.front().size(), tailLength));
}

void AtlasAnime::StartAnime() {
    SetActive(true);
    playing_.Stop();
    // A finish handler may have started the next run before this call returns.
    const RoutineHandle started = StartRoutine(Play());
    if (started.isRunning()) playing_ = started;
}

void AtlasAnime::Stop() {
    if (!isPlaying()) return;
    playing_.Stop();
    ClearEvents();
    SetActive(false);
}

void AtlasAnime::Wake() {
    if (sprite && sprite->atlas()) ListSprites();
}

Routine AtlasAnime::Play() {
    onStart();
    const double interval = 1.0 / fps;
    double due = Time::now();
    for (int i = offset; i < frame; ++i) {
        // With offset 2 and frame 6, inverse shows 5, 4, 3, 2.
        const int index = inverse ? frame - 1 - i + offset : i;
        ShowFrame(index);
        onUpdate(index);
        // Counted from the last due time, so a late frame does not slow the whole run.
        due += interval * (intervalAdjusts.contains(index) ? intervalAdjusts.at(index) : 1);
        co_await While([due] { return Time::now() < due; });
    }
    // Copied before the clearing, so a handler can attach others for the next run.
    const Event<> handlers = onFinish;
    ClearEvents();
    if (!visibleInEnd) SetActive(false);
    handlers();
}

void AtlasAnime::ShowFrame(int index) {
    // Digits after the first character set the least width: D3 turns 7 into 007. tailFormat must
    // not be empty, or substr raises.
    const int digits = Text::TryParseInt(std::string_view(tailFormat).substr(1)).value_or(1);
    const std::string name = fmt::format("{}{:0{}}", prefix, index, digits);
    const bool exists = std::ranges::find(list, name) != list.end();
    sprite->SetEnabled(exists);
    if (!exists) return;
    sprite->SetSpriteName(name);
    sprite->FitNaturalSize();
}

void AtlasAnime::ListSprites() {
    list.clear();
    for (const AtlasSprite& each : sprite->atlas()->sprites()) list.push_back(each.name);
}

void AtlasAnime::ClearEvents() {
    onStart.Clear();
    onUpdate.Clear();
    onFinish.Clear();
}

}  // namespace gorvex
