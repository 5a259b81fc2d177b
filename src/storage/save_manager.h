// The one door of persistent records to storage. A save file is a CRC-32, then a body that opens with a version text.
// The records that older releases kept in the preference store are read here too, so that their owners can take
// them over.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/files.h"
#include "storage/binary_stream.h"
#include "storage/xml_record.h"

namespace gorvex::SaveManager {

inline constexpr char KEY_VERSION[] = ".version";
inline constexpr char KEY_BODY[] = ".body";
inline constexpr char KEY_CRC[] = ".crc";

using VersionedReadCallback = std::function<void(BinaryReader&, const std::string& version)>;

std::filesystem::path GetPath(std::string_view label);
bool Exists(std::string_view label);
void Delete(std::string_view label);
// Every file directly in the data folder. The preferences stay.
void DeleteAll();

// Every failure reaches the caller.
void Save(std::string_view label, const WriteCallback& onWrite, std::string_view version);
// A missing file calls nothing. Every failure, the callback's too, is logged and goes no further.
void Load(std::string_view label, const VersionedReadCallback& onRead);
void Load(std::string_view label, const ReadCallback& onRead);

// Older binary records.

class Listener {
public:
    virtual ~Listener() = default;
    virtual void read(BinaryReader& reader) = 0;
};

// Tells whether an older record was there and could be read.
class OldData : public Listener {
public:
    explicit OldData(Listener& listener) : listener(listener) {}

    void read(BinaryReader& reader) override;
    bool Check(std::string_view label, std::string_view version);

    Listener& listener;
    bool loadSuccess = false;
};

void load(std::string_view label, std::string_view version, Listener& listener);
void DeleteOldData(std::string_view oldLabel);
void LogOldData(std::string_view oldLabel, std::string_view oldVersion);
// Takes over the older record when there is one, else loads the file.
void LoadSupportOldData(std::string_view label, const ReadCallback& onRead, Listener& listener,
                        std::string_view oldLabel, std::string_view oldVersion, const WriteCallback& onWrite,
                        std::string_view version);

// Older XML records. A record type has `void ReadXml(const XmlRecord&)`, and its root element is named as its label.

bool ExistOldXml(std::string_view label, std::string_view version);
void DeleteOldXml(std::string_view oldLabel);
// Calls nothing when the record is absent; a decoding failure reaches the caller.
void ReadOldXml(std::string_view label, std::string_view version, const std::function<void(const XmlRecord&)>& onRead);
// False when the record is absent or unreadable. An unreadable one is logged and deleted: it would fail at every start.
bool TryReadOldXml(std::string_view label, std::string_view version,
                   const std::function<void(const XmlRecord&)>& onRead);

template <class Record>
Record LoadXml(std::string_view label, std::string_view version) {
    Record record;
    ReadOldXml(label, version, [&](const XmlRecord& xml) { record.ReadXml(xml); });
    return record;
}

template <class Record>
std::optional<Record> TryLoadXml(std::string_view label, std::string_view version) {
    Record record;
    if (!TryReadOldXml(label, version, [&](const XmlRecord& xml) { record.ReadXml(xml); })) return std::nullopt;
    return record;
}

// JSON files. A record type has `std::string ToJson() const` and `void ReadJson(std::string_view)`.

template <class Record>
void SaveJson(std::string_view label, const Record& record) {
    Files::WriteText(GetPath(label), record.ToJson());
}

// The defaults when the file is missing; a parse failure reaches the caller.
template <class Record>
Record LoadJson(std::string_view label) {
    Record record;
    if (Exists(label)) record.ReadJson(Files::ReadText(GetPath(label)));
    return record;
}

template <class Record>
Record LoadJsonSupportOldXml(std::string_view label, std::string_view oldLabel, std::string_view oldVersion) {
    const std::optional<Record> old = TryLoadXml<Record>(oldLabel, oldVersion);
    if (!old) return LoadJson<Record>(label);
    LogOldData(oldLabel, oldVersion);
    SaveJson(label, *old);
    DeleteOldXml(oldLabel);
    return *old;
}

}  // namespace gorvex::SaveManager
