/*
 * Keeps records as checksummed files in the data folder and takes over older ones from the
 * preference store. Save builds the whole body in memory, because the checksum stands in front of
 * it, and Load compares that checksum before the callback sees any data. An older binary record
 * passes the checks for checksum and version, then fills its owner through a Listener; an XML one
 * is checked for its version and handed over as an XmlRecord.
 */
#include "storage/save_manager.h"

#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/base64.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"
#include "storage/crc32.h"
#include "storage/serialize_util.h"

namespace gorvex::SaveManager {
namespace {

std::string Key(std::string_view label, std::string_view suffix) {
    return fmt::format("{}{}", label, suffix);
}

}  // namespace

std::filesystem::path GetPath(std::string_view label) {
    return Device::current().dataPath() / label;
}

bool Exists(std::string_view label) {
    return Files::Exists(GetPath(label));
}

void Delete(std::string_view label) {
    Files::Delete(GetPath(label));
}

void DeleteAll() {
    for (const auto& file : Files::List(Device::current().dataPath())) Files::Delete(file);
}

void Save(std::string_view label, const WriteCallback& onWrite, std::string_view version) {
    BinaryWriter body;
    // The version is part of the body, so the checksum covers it too.
    body.Write(version);
    onWrite(body);

    BinaryWriter file;
    file.Write(CRC32::Compute(body.bytes()));
    file.WriteBytes(body.bytes());
    Files::Write(GetPath(label), file.bytes());
}

void Load(std::string_view label, const VersionedReadCallback& onRead) {
    if (!Exists(label)) return;
    try {
        const Bytes file = Files::Read(GetPath(label));
        BinaryReader reader(file);
        const int64_t crc = reader.ReadInt64();
        // ReadInt64 has taken the first eight bytes, so the last remaining() bytes are the body:
        // of a 20-byte file, the last 12 are summed. A file shorter than eight bytes has already
        // raised by then.
        if (crc != CRC32::Compute(ByteSpan(file).last(reader.remaining()))) throw std::runtime_error("crc error");
        const std::string version = reader.ReadString();
        onRead(reader, version);
    } catch (const std::system_error& error) {
        // The files' own failures name the file.
        Log::Exception(error);
    } catch (const std::exception& error) {
        // Messages such as "end of stream" do not say which file they concern, so the label is
        // added.
        Log::Exception(std::runtime_error(fmt::format("{} in {}", error.what(), label)));
    }
}

void Load(std::string_view label, const ReadCallback& onRead) {
    // The version is read and dropped, since it stands before the caller's own data.
    Load(label, [&](BinaryReader& reader, const std::string&) { onRead(reader); });
}

void OldData::read(BinaryReader& reader) {
    listener.read(reader);
    // Reached only when the wrapped listener has returned. If it raises, the flag stays false and
    // the record counts as unread.
    loadSuccess = true;
}

bool OldData::Check(std::string_view label, std::string_view version) {
    // Since load returns nothing, the flag is its only answer. Resetting it keeps an earlier
    // success from being taken for this one.
    loadSuccess = false;
    load(label, version, *this);
    return loadSuccess;
}

void load(std::string_view label, std::string_view version, Listener& listener) {
    const std::string text = Preferences::GetString(Key(label, KEY_BODY));
    if (text.empty()) {
        Log::Debug(fmt::format("body empty {}", label));
        return;
    }
    const std::optional<Bytes> body = Base64::TryDecode(text);
    // The checksum is over the decoded bytes, not the base64 text, so the decoding has to succeed
    // first.
    if (!body || Text::TryParseInt64(Preferences::GetString(Key(label, KEY_CRC))) != CRC32::Compute(*body)) {
        Log::Debug(fmt::format("crc error {}", label));
        return;
    }
    if (Preferences::GetString(Key(label, KEY_VERSION)) != version) return;
    // A body that its owner cannot read must not keep the owner from loading its file.
    LogFailure([&] { SerializeUtil::FromByteArray(*body, [&](BinaryReader& reader) { listener.read(reader); }); });
}

void DeleteOldData(std::string_view oldLabel) {
    for (const char* suffix : {KEY_VERSION, KEY_BODY, KEY_CRC}) Preferences::DeleteKey(Key(oldLabel, suffix));
    Preferences::Save();
}

void LogOldData(std::string_view oldLabel, std::string_view oldVersion) {
    Log::Info(fmt::format("exist old dada label={0},version={1}", oldLabel, oldVersion));
}

void LoadSupportOldData(std::string_view label, const ReadCallback& onRead, Listener& listener,
                        std::string_view oldLabel, std::string_view oldVersion, const WriteCallback& onWrite,
                        std::string_view version) {
    // The temporary OldData passes the record on to listener and remembers whether it was read to
    // the end. An older record that is absent, damaged, of another version or unreadable keeps its
    // keys, and the file is loaded instead.
    if (!OldData(listener).Check(oldLabel, oldVersion)) {
        Load(label, onRead);
        return;
    }
    LogOldData(oldLabel, oldVersion);
    // By now listener has received the older record, so onWrite can write the state taken over,
    // replacing any file already under label. The order matters: if Save raises, the old keys are
    // still there for another try, while deleting them first could lose the record.
    Save(label, onWrite, version);
    DeleteOldData(oldLabel);
}

bool ExistOldXml(std::string_view label, std::string_view version) {
    if (Preferences::GetString(Key(label, KEY_VERSION)) != version) {
        Log::Debug(fmt::format("version error {}", label));
        return false;
    }
    // The XML text sits under the bare label, where a binary record has its body under a suffix:
    // for "x" the keys are "x" and "x.version".
    if (Preferences::GetString(label).empty()) {
        Log::Debug(fmt::format("xml is null {}", label));
        return false;
    }
    return true;
}

void DeleteOldXml(std::string_view oldLabel) {
    Preferences::DeleteKey(Key(oldLabel, KEY_VERSION));
    Preferences::DeleteKey(oldLabel);
    Preferences::Save();
}

void ReadOldXml(std::string_view label, std::string_view version, const std::function<void(const XmlRecord&)>& onRead) {
    if (ExistOldXml(label, version)) onRead(XmlRecord(Base64::Decode(Preferences::GetString(label)), label));
}

bool TryReadOldXml(std::string_view label, std::string_view version,
                   const std::function<void(const XmlRecord&)>& onRead) {
    // ReadOldXml makes the same test but returns silently, so without this line an absent record
    // would be reported as read.
    if (!ExistOldXml(label, version)) return false;
    try {
        ReadOldXml(label, version, onRead);
        return true;
    } catch (const std::exception& error) {
        Log::Exception(error);
        DeleteOldXml(label);
        return false;
    }
}

}  // namespace gorvex::SaveManager
