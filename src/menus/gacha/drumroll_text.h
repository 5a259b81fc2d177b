// Rolls a price up on its label: random digits that settle one by one from the right, every half second.
#pragma once

#include <cstdint>
#include <string>

#include "menus/collection/price.h"

namespace gorvex {

class DrumrollText : public Component {
public:
    static constexpr double ketaTime = 0.5;
    static constexpr int rollWidth = 8;

    // The value's last keta digits, below random ones from 1 to 9 up to eight digits in all.
    static int64_t GetRundomNumber(int64_t value, int keta);

    Routine Drumroll();
    void Skip();
    bool isPlaying() const { return isPlaying_; }
    int keta() const { return keta_; }

    std::string seCounter = "se_counter";
    std::string seFinish = "se_finish";

private:
    void Wake() override { price_ = Get<Price>(); }

    Ref<Price> price_;
    RoutineHandle timer_;
    // As wide as the label it rolls, so that no price it is given can overflow.
    int64_t number_ = 0;
    int keta_ = 0;
    bool isPlaying_ = false;
};

}  // namespace gorvex
