/*
 * Keeps the resume record in a versioned file through SaveManager. Save and Load hand it Write and
 * Read as callbacks, and these two must agree on the order of fields: length, bytes, seat count.
 */
#include "match/control/resume_storage.h"

#include <fmt/format.h>

#include "platform/core/base64.h"
#include "storage/save_manager.h"

namespace gorvex {
namespace {

// Marks a record without a log. An empty log is written as length 0 and so stays distinct from
// none.
constexpr int32_t noLog = -1;

}  // namespace

void ResumeStorage::Save() const {
    SaveManager::Save(LABEL, [this](BinaryWriter& writer) { Write(writer); }, VERSION);
}

void ResumeStorage::Load() {
    SaveManager::Load(LABEL, [this](BinaryReader& reader, const std::string& version) { Read(reader, version); });
}

void ResumeStorage::Delete() {
    SaveManager::Delete(LABEL);
}

void ResumeStorage::Write(BinaryWriter& writer) const {
    writer.Write(saveData ? static_cast<int32_t>(saveData->size()) : noLog);
    if (saveData) writer.WriteBytes(*saveData);
    writer.Write(playerNumZenkai);
}

void ResumeStorage::Read(BinaryReader& reader, const std::string& version) {
    // Fields are read into a fresh record and assigned at the end, so an exception halfway leaves
    // this one as it was.
    ResumeStorage read;
    // Versions 3 to 5 share this layout; saveDataVersion tells the user of the log which one it
    // came from.
    if (version == VERSION || version == VERSION_v4 || version == VERSION_v3) {
        read.saveDataVersion = version;
        if (const int32_t length = reader.ReadInt32(); length != noLog) read.saveData = reader.ReadBytes(length);
        read.playerNumZenkai = reader.ReadInt32();
    }
    *this = std::move(read);
}

std::string ResumeStorage::ToStringDebug() const {
    return fmt::format("saveDataVersion={},playerNumZenkai={},saveData={}", saveDataVersion, playerNumZenkai,
                       saveData ? Base64::Encode(*saveData) : "null");
}

}  // namespace gorvex
