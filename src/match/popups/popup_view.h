// The cut-in layer of the table. Popups play strictly one after another, and the match waits while any does.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/gx_enums.h"
#include "kit/parts/atlas_anime.h"
#include "match/popups/anime_12_bomber.h"
#include "match/popups/anime_use_life.h"
#include "match/popups/icon_anime.h"

namespace gorvex {

class GxPlayer;

class PopupView : public Component {
public:
    // One frame animation.
    struct AnimeAtlasInfo {
        std::string atlasName;
        bool withFrame = false;
        std::string clip;  // the fanfare; empty: none
        float clipDelay = 0;
        std::map<int, int> intervalAdjusts;
        float scale = 1;
        int frame = 30;
        Vec2 position{0, 0};
    };

    // isKakumei is the state after the event. Raises for an event that has no popup.
    void Add(GxEventId id, bool isKakumei);
    // onStart goes with the icon: without one it is not run. Raises for a seat without a rank.
    void AddFinishPlayer(const GxPlayer& player, TexturePtr iconTexture, Action onStart = {});
    void AddSekigae();
    void AddChangeNpc();
    void AddBlindCard();
    void AddBomber(std::vector<GxCard::Number> numbers, Anime12Bomber::OnNumber onNumber);
    // The heart is spent when the queue gets there.
    void AddUseLife();

    // Drops what is queued and ends what plays, except the heart.
    void Stop();
    void SetHiSpeed(bool hiSpeed);
    bool isPlaying() const { return isPlaying_; }

    Ref<AtlasAnime> atlasAnime;
    Ref<AtlasAnime> frameAnime;
    Ref<IconAnime> iconAnime;
    Ref<Anime12Bomber> anime12Bomber;
    Ref<AnimeUseLife> animeUseLife;
    float delayFanStartEnd = 0.8f;

private:
    AnimeAtlasInfo EventInfo(GxEventId id, bool isKakumei) const;
    static AnimeAtlasInfo FinishInfo(const GxPlayer& player);

    // The pictures that popups share, the frame effect's and the parts' (portrait ring, 12-bomber card, heart), by
    // which of them a popup draws. They are in the window only while popups that draw them play.
    struct Shared {
        bool frame = false;
        bool parts = false;
    };
    struct Queued {
        Routine popup;
        Shared shared;
    };

    void Enqueue(Routine popup, Shared shared);
    Routine RunQueue();
    void StopPlayers();
    void PreloadShared(Shared shared) const;
    bool IsSharedReady(Shared shared) const;
    void UnloadShared() const;

    Routine PlayAtlas(AnimeAtlasInfo info, Action onStart = {});
    void StartFrames(const AnimeAtlasInfo& info, const Action& onStart);
    Routine PlayFanfare(std::string clip, float delay);
    Routine PlayFinish(AnimeAtlasInfo info, Action onStart);
    Routine PlayBomber(std::vector<GxCard::Number> numbers, Anime12Bomber::OnNumber onNumber);

    std::deque<Queued> animeQueue_;
    bool hiSpeed_ = false;
    bool isPlaying_ = false;
    // A routine that began before the latest Stop sees a different count, and leaves the players to its successor.
    int stopCount_ = 0;
};

namespace ui {

struct PopupsSpec {
    Vec2 at{0, 0};
    int depth = 50;  // of the layer's panel
};
// The whole layer with its players.
Ref<PopupView> Popups(AnyNode parent, const PopupsSpec& spec = {});

}  // namespace ui
}  // namespace gorvex
