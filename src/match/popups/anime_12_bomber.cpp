/*
 * Shows a card with a number on it for about a second: 0.2 to fade in, 0.7 held and 0.1 to fade
 * out, or half of that with hiSpeed. Init comes first and sets the number, its sprite and the
 * depths. Anime then shows the node and waits for Show, which reports the number between fade-in
 * and hold and hides the node at the end.
 */
#include "match/popups/anime_12_bomber.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "kit/my_tween.h"
#include "platform/ui/clip_player.h"

namespace gorvex {
namespace {

constexpr float fadeInTime = 0.2f;
constexpr float holdTime = 0.7f;
constexpr float fadeOutTime = 0.1f;

}  // namespace

std::string Anime12Bomber::GetNumberStr(GxCard::Number number) {
    using enum GxCard::Number;
    static constexpr std::array labels{"03", "04", "05", "06", "07", "08", "09", "10", "J", "Q", "K", "A", "02"};
    if (number != JK && (number < _03 || number > _02)) {
        throw std::invalid_argument(fmt::format("nuknown number={}", ToString(number)));
    }
    // The index is the distance from _03, so the labels must keep the enum's order: _03 gives
    // index 0 and a name ending in "L_03". JK is answered before the lookup, as it has no label in
    // the array.
    const char* label = number == JK ? "Joker" : labels.at(static_cast<size_t>(number) - static_cast<size_t>(_03));
    return fmt::format("Q_bomber_number_L_{}", label);
}

void Anime12Bomber::Init(GxCard::Number number, int& depth) {
    number_ = number;
    cardSp->depth = depth;
    numberSp->depth = 1;  // counted from the card's
    depth += 2;
    numberSp->SetSpriteName(GetNumberStr(number));
    numberSp->FitNaturalSize();
}

Routine Anime12Bomber::Anime(OnNumber onNumber) {
    SetActive(true);
    // On its own node, so that hiding the cut-in also ends it.
    co_await StartRoutine(Show(std::move(onNumber)));
}

void Anime12Bomber::Stop() {
    if (!activeSelf()) return;
    MyTween::Stop(cardSp);
    SetActive(false);
}

Routine Anime12Bomber::Show(OnNumber onNumber) {
    const float speed = hiSpeed ? 2 : 1;
    Get<ClipPlayer>()->speed = speed;
    cardSp->SetAlpha(0);
    co_await MyTween::Add(cardSp, fadeInTime / speed).FadeIn().Finished();
    if (onNumber) LogFailure([&] { onNumber(number_); });
    co_await Seconds(holdTime / speed);
    co_await MyTween::Add(cardSp, fadeOutTime / speed).FadeOut().Finished();
    SetActive(false);
}

}  // namespace gorvex
