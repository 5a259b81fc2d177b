// Something under way outside the frame: a request or a bundle load. It moves on when its owner polls it, and
// neither polling nor destroying it ever waits. Main thread only.
#pragma once

#include <chrono>
#include <cstddef>

namespace gorvex {

class Transfer {
public:
    virtual ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Ask once a frame.
    bool isDone();

    static size_t countUnderWay();
    // For a host whose clock runs faster than real time: polls until each transfer is done or older than the patience.
    static void AwaitAll(std::chrono::milliseconds patience);

protected:
    Transfer();

private:
    // Does what can be done at once. True when the transfer is over; it is not called again then.
    virtual bool Advance() = 0;

    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool isDone_ = false;
};

}  // namespace gorvex
