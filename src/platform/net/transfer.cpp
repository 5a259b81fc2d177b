#include "platform/net/transfer.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace gorvex {
namespace {

constexpr std::chrono::microseconds pollPause{200};

std::vector<Transfer*> underWay;

}  // namespace

Transfer::Transfer() {
    underWay.push_back(this);
}

Transfer::~Transfer() {
    std::erase(underWay, this);
}

bool Transfer::isDone() {
    if (!isDone_ && Advance()) {
        isDone_ = true;
        std::erase(underWay, this);
    }
    return isDone_;
}

size_t Transfer::countUnderWay() {
    return underWay.size();
}

void Transfer::AwaitAll(std::chrono::milliseconds patience) {
    const auto isAwaited = [&](const Transfer* transfer) {
        return std::chrono::steady_clock::now() - transfer->started_ < patience;
    };
    while (std::ranges::any_of(underWay, isAwaited)) {
        // By index: polling adds and removes transfers. One that is passed over gets its turn in the next pass.
        for (size_t i = 0; i < underWay.size(); ++i) underWay[i]->isDone();
        if (!underWay.empty()) std::this_thread::sleep_for(pollPause);
    }
}

}  // namespace gorvex
