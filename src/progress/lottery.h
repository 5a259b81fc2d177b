// The draw cycle: of every five prize draws, one of the first four may take the open limited-time set.
#pragma once

#include "storage/singleton.h"

namespace gorvex {

class Lottery : public Singleton<Lottery> {
public:
    static constexpr int countMax = 5;
    static constexpr char LABEL[] = "Z1fcUdbK8ZQ4A8Zh3";

    // Moves on by one draw and saves. True when that draw is the one.
    bool Pop();
    void ResetCounter();

protected:
    void OnCreate() override;

private:
    int counter_ = 0;
    int counterWin_ = 0;
};

}  // namespace gorvex
