// A window in Japan time. One made without data is never open.
#pragma once

#include "platform/core/date_time.h"
#include "storage/binary_stream.h"

namespace gorvex {

struct TimeBetween {
    DateTime start = DateTime::MaxValue();
    DateTime end = DateTime::MinValue();  // the first instant after the window

    static TimeBetween From(BinaryReader& reader);
    void Read(BinaryReader& reader) { *this = From(reader); }
    void Write(BinaryWriter& writer) const;

    // Whether it is open now.
    bool Check() const;
};

}  // namespace gorvex
