/*
 * Plays the table's popups one after another from a queue. The Add calls pack a popup's routine
 * together with a note of the shared pictures it draws, and RunQueue loads those pictures, awaits
 * the routine and lets the pictures go once the queue is empty. Stop cannot end a waiting routine
 * directly, so it raises stopCount_. A routine compares that with the count it saved at its start
 * and leaves the players alone if they differ.
 */
#include "match/popups/popup_view.h"

#include "kit/sound_manager.h"
#include "platform/core/text.h"
#include "platform/graphics/resources.h"
#include "platform/scene/world.h"
#include "server/bundle_manager.h"

namespace gorvex {
namespace {

constexpr int bomberDepthAboveFrames = 10;
constexpr double preloadLimit = 2;  // seconds; a window that is not drawn takes no pictures

// The atlas is handed back through a shared pointer because the delivery callback keeps its own
// reference and may run after this routine has gone on. It stays null if nothing was delivered.
Routine LoadPopupAtlas(std::string name, float scale, std::shared_ptr<AtlasPtr> atlas) {
    BundleManager& bundles = BundleManager::instance();
    // Told before the bundle's picture is decoded, which takes its density from this one.
    Resources::LoadAtlas("Popup/" + name)->texture->DrawnUpTo(scale);
    co_await bundles.LoadAtlas("Popup", name, [atlas](const AtlasPtr& delivered) { *atlas = delivered; });
    // A stopped popup may still be loading the same bundle, and then that load delivers.
    co_await While([&] { return bundles.IsOnLoad(Text::ToLower(name)); });
    if (!*atlas) co_return;

    // Offline this is the shipped picture, which nothing has decoded yet.
    const TexturePtr texture = (*atlas)->texture;
    // The delivered atlas may hold another texture than the one told above, so the scale is given
    // again before decoding.
    texture->DrawnUpTo(scale);
    texture->Preload();
    const double deadline = Time::realNow() + preloadLimit;
    // A picture that is still not ready after 2 seconds no longer holds up the popup, so the queue
    // cannot hang here.
    co_await Until([&] { return texture->isReady() || Time::realNow() > deadline; });
}

}  // namespace

void PopupView::Add(GxEventId id, bool isKakumei) {
    AnimeAtlasInfo info = EventInfo(id, isKakumei);
    // Read before the call, because the order in which arguments are evaluated is not fixed and
    // the other argument moves info away.
    const bool withFrame = info.withFrame;
    Enqueue(PlayAtlas(std::move(info)), {.frame = withFrame});
}

void PopupView::AddFinishPlayer(const GxPlayer& player, TexturePtr iconTexture, Action onStart) {
    Action start;
    // Noted now, since the move into the lambda below can leave iconTexture empty.
    const bool withIcon = iconTexture != nullptr;
    if (iconTexture) {
        start = [this, iconTexture = std::move(iconTexture), onStart = std::move(onStart)] {
            if (onStart) onStart();
            iconAnime->StartAnime(iconTexture);
        };
    }
    AnimeAtlasInfo info = FinishInfo(player);
    const bool withFrame = info.withFrame;
    Enqueue(PlayFinish(std::move(info), std::move(start)), {.frame = withFrame, .parts = withIcon});
}

void PopupView::AddBomber(std::vector<GxCard::Number> numbers, Anime12Bomber::OnNumber onNumber) {
    Enqueue(PlayBomber(std::move(numbers), std::move(onNumber)), {.parts = true});
}

void PopupView::AddUseLife() {
    Enqueue(animeUseLife->Play(), {.parts = true});
}

// isPlaying_ falls at once, so an Add right after this starts a new queue while the old one is
// still unwinding. With a count of 3 before, the old routines hold 3, find 4 and leave, and the
// new queue starts with 4.
void PopupView::Stop() {
    isPlaying_ = false;
    ++stopCount_;
    animeQueue_.clear();
    StopPlayers();
    UnloadShared();
}

void PopupView::SetHiSpeed(bool hiSpeed) {
    hiSpeed_ = hiSpeed;
    atlasAnime->fps = frameAnime->fps = AtlasAnime::fpsDefault * (hiSpeed ? 2 : 1);
    iconAnime->hiSpeed = anime12Bomber->hiSpeed = animeUseLife->hiSpeed = hiSpeed;
}

// The entry goes in before the routine starts, so a new loop finds it. A loop that is already
// running picks it up by itself when it tests the queue again.
void PopupView::Enqueue(Routine popup, Shared shared) {
    animeQueue_.push_back({std::move(popup), shared});
    if (!isPlaying_) StartRoutine(RunQueue());
}

Routine PopupView::RunQueue() {
    const int stopCount = stopCount_;
    isPlaying_ = true;
    while (!animeQueue_.empty()) {
        // Taken out before anything is awaited: during a wait, Add may grow the deque and Stop may
        // clear it, and a reference into it would not survive that.
        Queued next = std::move(animeQueue_.front());
        animeQueue_.pop_front();
        // What the popups queued now share comes in at once. Drawn before it is in, it would stall a popup's frame
        // while it is decoded, so each popup waits for its own.
        Shared wanted = next.shared;
        // If this popup draws the frame effect and a later one the parts, both pictures start
        // loading here, but only the frame effect's is waited for.
        for (const Queued& later : animeQueue_) {
            wanted.frame |= later.shared.frame;
            wanted.parts |= later.shared.parts;
        }
        PreloadShared(wanted);
        if (!IsSharedReady(next.shared)) {
            const double deadline = Time::realNow() + preloadLimit;
            co_await Until([&] { return IsSharedReady(next.shared) || Time::realNow() > deadline; });
            // isPlaying_ is left as it is, because it may already belong to a newer queue.
            if (stopCount != stopCount_) co_return;
        }
        // A popup that throws is logged and costs only itself; the loop goes on to the next. The
        // players are reset because it may have broken off halfway.
        try {
            co_await std::move(next.popup);
        } catch (const std::exception& error) {
            Log::Exception(error);
            if (stopCount == stopCount_) {
                StopPlayers();
                animeUseLife->SetActive(false);
            }
        }
        if (stopCount != stopCount_) co_return;
    }
    // Lowered before the wait below, so that a popup added while the frame effect runs out starts
    // a queue of its own. That also ends this wait, and the new queue then does the unloading.
    isPlaying_ = false;
    UnloadShared();
    // A frame effect that outlasts its popup gives its picture back when it ends, unless popups have come again.
    co_await While([this] { return !isPlaying_ && frameAnime->isPlaying(); });
    if (!isPlaying_) UnloadShared();
}

void PopupView::PreloadShared(Shared shared) const {
    if (shared.frame) frameAnime->Atlas()->texture->Preload();
    // The card's atlas stands for all the parts, so it is loaded for icon and heart popups too.
    if (shared.parts) anime12Bomber->cardSp->atlas()->texture->Preload();
}

// A picture that is not asked for counts as ready, so a popup that shares nothing never waits.
bool PopupView::IsSharedReady(Shared shared) const {
    return (!shared.frame || frameAnime->Atlas()->texture->isReady()) &&
           (!shared.parts || anime12Bomber->cardSp->atlas()->texture->isReady());
}

void PopupView::UnloadShared() const {
    // A frame effect may outlast its popup; it is let go of when it ends.
    if (!frameAnime->isPlaying()) frameAnime->Atlas()->texture->Unload();
    anime12Bomber->cardSp->atlas()->texture->Unload();
}

void PopupView::StopPlayers() {
    atlasAnime->Stop();
    atlasAnime->SetAtlas(nullptr);
    frameAnime->Stop();
    iconAnime->Stop();
    anime12Bomber->Stop();
}

Routine PopupView::PlayAtlas(AnimeAtlasInfo info, Action onStart) {
    const int stopCount = stopCount_;
    const auto atlas = std::make_shared<AtlasPtr>();
    co_await LoadPopupAtlas(info.atlasName, info.scale, atlas);
    if (stopCount == stopCount_) {
        atlasAnime->SetAtlas(*atlas);
        StartFrames(info, onStart);
        co_await While([&] { return stopCount == stopCount_ && atlasAnime->isPlaying(); });
    }
    // After a Stop the view may already show a successor's atlas, so only the current popup clears
    // it.
    if (stopCount == stopCount_) atlasAnime->SetAtlas(nullptr);
    // This reference goes before the release, or the routine itself would still be holding the
    // atlas.
    atlas->reset();
    Resources::ReleaseUnused();
}

void PopupView::StartFrames(const AnimeAtlasInfo& info, const Action& onStart) {
    // Runs beside the frames, so a delayed sound does not hold them back.
    StartRoutine(PlayFanfare(info.clip, info.clipDelay));
    if (info.withFrame) frameAnime->StartAnime();
    if (onStart) onStart();
    atlasAnime->intervalAdjusts = info.intervalAdjusts;
    atlasAnime->frame = info.frame;
    atlasAnime->node().SetLocalScale(info.scale);
    atlasAnime->node().SetLocalPosition(Vec3{info.position, 0});
    atlasAnime->StartAnime();
}

Routine PopupView::PlayFanfare(std::string clip, float delay) {
    if (clip.empty()) co_return;
    const int stopCount = stopCount_;
    // The frames run at double rate in high speed, so a delay of 1 second becomes 0.5 and the
    // sound still meets the same frame.
    if (delay > 0) co_await Seconds(hiSpeed_ ? delay / 2 : delay);
    // Both tests are needed: the queue may have run dry during the delay, or a Stop may have been
    // followed by new popups that set isPlaying_ again.
    if (isPlaying_ && stopCount == stopCount_) SoundManager::PlaySe(clip);
}

Routine PopupView::PlayFinish(AnimeAtlasInfo info, Action onStart) {
    co_await PlayAtlas(std::move(info), std::move(onStart));
    // The icon may outlast the frames, and the next popup must not start under it.
    co_await While([this] { return iconAnime->isPlaying(); });
}

Routine PopupView::PlayBomber(std::vector<GxCard::Number> numbers, Anime12Bomber::OnNumber onNumber) {
    const int stopCount = stopCount_;
    int depth = atlasAnime->sprite->depth + bomberDepthAboveFrames;
    for (const GxCard::Number number : numbers) {
        anime12Bomber->Init(number, depth);
        co_await anime12Bomber->Anime(onNumber);
        // Anime also returns when Stop ends the card, and the remaining numbers are then dropped.
        if (stopCount != stopCount_) break;
    }
}

}  // namespace gorvex
