// The resume file: the engine's log of the current round, and how many seats the round before had.
#pragma once

#include <optional>
#include <string>

#include "storage/binary_stream.h"

namespace gorvex {

struct ResumeStorage {
    static constexpr char LABEL[] = "w5MgHfoaO3RAtUR6";
    static constexpr char VERSION[] = "5";
    static constexpr char VERSION_v4[] = "4";
    static constexpr char VERSION_v3[] = "3";

    void Save() const;
    // A missing or damaged file changes nothing.
    void Load();
    static void Delete();

    void Write(BinaryWriter& writer) const;
    // An unknown version empties the record.
    void Read(BinaryReader& reader, const std::string& version);
    std::string ToStringDebug() const;

    std::string saveDataVersion;  // of the record read last
    std::optional<Bytes> saveData;
    int32_t playerNumZenkai = 0;
};

}  // namespace gorvex
