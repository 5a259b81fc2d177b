/*
 * Reads, writes and tests a window of two instants, saved as tick counts with the start first.
 */
#include "progress/time_between.h"

#include "server/server_time.h"

namespace gorvex {

TimeBetween TimeBetween::From(BinaryReader& reader) {
    return {.start = DateTime(reader.ReadInt64()), .end = DateTime(reader.ReadInt64())};
}

void TimeBetween::Write(BinaryWriter& writer) const {
    writer.Write(start.ticks());
    writer.Write(end.ticks());
}

bool TimeBetween::Check() const {
    const DateTime now = ServerTime::GetTimeNowJP();
    // The end lies outside: a window from 10:00 to 12:00 is open at 10:00 and closed at 12:00.
    return start <= now && now < end;
}

}  // namespace gorvex
