/*
 * Drumroll writes a freshly scrambled number to the price frame by frame, while a repeating timer
 * raises keta_, the count of settled digits. Skip ends the roll early by clearing isPlaying_,
 * which the routine sees when it next resumes.
 */
#include "menus/gacha/drumroll_text.h"

#include <charconv>

#include "kit/sound_manager.h"
#include "platform/core/chance.h"

namespace gorvex {

int64_t DrumrollText::GetRundomNumber(int64_t value, int keta) {
    int64_t modulus = 1;
    // Growth stops past the value: 1234 with keta 6 gets 10000, not a million.
    for (int i = 0; i < keta && modulus <= value; ++i) modulus *= 10;
    std::string text = std::to_string(value % modulus);
    // The remainder loses its leading zeros: 1205 with keta 2 leaves 5, which has to show as 05.
    if (std::ssize(text) < keta) text.insert(0, keta - text.size(), '0');
    while (std::ssize(text) < rollWidth) text.insert(text.begin(), static_cast<char>('0' + Chance::Range(1, 10)));
    int64_t rolled = 0;
    std::from_chars(text.data(), text.data() + text.size(), rolled);
    return rolled;
}

Routine DrumrollText::Drumroll() {
    isPlaying_ = true;
    number_ = price_->number();
    const auto ketaMax = static_cast<int>(std::to_string(number_).size());
    SoundManager::PlaySe(seCounter);
    keta_ = 0;
    timer_ = InvokeRepeating(ketaTime, ketaTime, [this] { ++keta_; });
    for (;;) {
        if (keta_ >= ketaMax) {
            timer_.Stop();
            price_->SetNumber(number_);
            SoundManager::StopSe();
            SoundManager::PlaySe(seFinish);
            isPlaying_ = false;
            co_return;
        }
        if (!isPlaying_) co_return;
        price_->SetNumber(GetRundomNumber(number_, keta_));
        co_await NextFrame();
    }
}

void DrumrollText::Skip() {
    if (!isPlaying_) return;
    timer_.Stop();
    SoundManager::StopSe();
    price_->SetNumber(number_);
    isPlaying_ = false;
}

}  // namespace gorvex
