/*
 * Spends a heart and animates the count from its old value to its new one. Play records the
 * spending together with the round's progress, then ShowCount splits both counts into digits and
 * gives each place its old and new one. Places where the two differ are animated, along with the
 * effect under them. With hiSpeed the clips and pauses take half the time, while the closing fade
 * keeps its length.
 */
#include "match/popups/anime_use_life.h"

#include <algorithm>

#include <fmt/format.h>

#include "kit/my_tween.h"
#include "kit/sound_manager.h"
#include "platform/core/files.h"
#include "progress/game_progress.h"
#include "progress/life.h"

namespace gorvex {
namespace {

constexpr float fadeOutTime = 0.1f;
constexpr float heartShift = 24;  // to the left, for each digit beyond the first

std::string Decimal(int value) {
    return std::to_string(std::max(value, 0));
}

// Counts places from the right: in "12", place 0 is 2, place 1 is 1, and place 2 lies past the end
// and gives noDigit.
int DigitAt(const std::string& decimal, size_t place) {
    return place < decimal.size() ? decimal[decimal.size() - 1 - place] - '0' : AnimeUseLifeNumber::noDigit;
}

void PrepareDigit(ClipPlayer& part, Label& label, int digit, float alpha, Vec3 scale) {
    part.Stop();
    part.SetActive(digit >= 0);
    if (digit < 0) return;
    label.SetText(std::to_string(digit));
    label.SetAlpha(alpha);
    label.node().SetLocalScale(scale);
    label.node().SetLocalAngles({1, 1, 1});
}

}  // namespace

// Either side may be noDigit. From 10 to 9 the tens place gets 1 and noDigit, so the 1 leaves and
// nothing comes in. A place with no digit on both sides is hidden altogether.
void AnimeUseLifeNumber::SetNumber(int degitBefore, int degitAfter) {
    degitBefore_ = degitBefore;
    degitAfter_ = degitAfter;
    SetActive(degitBefore >= 0 || degitAfter >= 0);
    if (!activeSelf()) return;
    PrepareDigit(*animeOut, *numberOut, degitBefore, 1, {numberScale, numberScale, 1});
    PrepareDigit(*animeIn, *numberIn, degitAfter, 0, {0, 0, 0});
}

void AnimeUseLifeNumber::Play(bool hispeed) {
    if (degitBefore_ == degitAfter_) return;
    animeOut->speed = animeIn->speed = hispeed ? 2 : 1;
    if (degitBefore_ >= 0) animeOut->Play(clipOut);
    if (degitAfter_ >= 0) animeIn->Play(clipIn);
}

Routine AnimeUseLife::Play() {
    SetActive(true);
    Life& life = Life::instance();
    // Must be read before useLife, as the digits need the old count as well as the new.
    const int before = life.num();
    const int capacity = life.heartCase.num;
    // A heart spent is a round paid for, even across a crash. A full disk must not stop the round here.
    LogFailure([&life] {
        Files::Together([&life] {
            life.useLife();
            GameProgress::SetProgress(GameProgress::Progress::InRound);
        });
    });
    ShowCount(before, life.num(), capacity);

    rootWidget->SetAlpha(1);
    animeUnder->SetActive(false);
    co_await Pause(waitFadeIn);

    animeUnder->SetHispeed(hiSpeed);
    animeUnder->Play();
    for (const auto& digit : numberAnimes) digit->Play(hiSpeed);
    co_await Pause(waitSe);
    SoundManager::PlaySe(se);
    co_await While([this] { return animeUnder->isPlaying(); });
    co_await Pause(waitFadeOut);

    co_await MyTween::Add(rootWidget, fadeOutTime).FadeOut().Finished();
    SetActive(false);
}

void AnimeUseLife::ShowCount(int before, int after, int capacity) {
    caseNumLabel->SetText(fmt::format("/{0}", capacity));
    const std::string digitsBefore = Decimal(before);
    const std::string digitsAfter = Decimal(after);
    for (size_t place = 0; place < numberAnimes.size(); ++place) {
        numberAnimes[place]->SetNumber(DigitAt(digitsBefore, place), DigitAt(digitsAfter, place));
    }
    const auto extraDigits = static_cast<float>(digitsBefore.size() - 1);
    // Counted from the position kept in Wake, so repeated shows do not add up. The old count
    // decides: 9 gives no shift, 10 gives 24 and 100 gives 48.
    heartSprite->SetLocalPosition(heartSpritePos_ - Vec3{heartShift * extraDigits, 0, 0});
}

}  // namespace gorvex
