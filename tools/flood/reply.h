// An answer read as its bytes come, in pieces of any size: its status, whether it closes, and where it ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gorvex::flood {

class Reply {
public:
    enum class State { Partial, Whole, Unreadable };

    // Takes the next bytes of the connection. Once the answer is whole, what follows it is not read.
    State Feed(std::string_view bytes);
    // 0 until its status line has come.
    int status() const { return status_; }
    bool closes() const { return closes_; }
    size_t bodyRead() const { return bodyRead_; }
    // For the next answer on the same connection.
    void Reset() { *this = {}; }

private:
    State ReadHead();
    void Take(size_t count);

    std::string head_;
    State state_ = State::Partial;
    bool isInBody_ = false;
    size_t bodyLeft_ = 0;
    size_t bodyRead_ = 0;
    int status_ = 0;
    bool closes_ = false;
};

}  // namespace gorvex::flood
