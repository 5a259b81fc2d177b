// The records of data/: one framed file, older binary or XML record in the preference store, settings file or
// preference file a run, written where the game keeps it and then loaded by its owner as at a start.
//
// Input: a byte that picks the record, then its bytes. A framed file gets its CRC-32 put before it unless the high bit
// of the first byte is set, so that the bodies are reached; the seeds are the files without their first eight bytes.
#include "fuzz_input.h"
#include "platform/core/base64.h"
#include "platform/core/files.h"
#include "save_records.h"
#include "storage/crc32.h"

namespace gorvex::fuzz {
namespace {

void Write(const Record& record, ByteSpan bytes, bool keepsFrame) {
    const std::string label = record.label;
    switch (record.kind) {
        case Kind::Framed: {
            if (keepsFrame) {
                Files::Write(SaveManager::GetPath(label), bytes);
                return;
            }
            BinaryWriter file;
            file.Write(CRC32::Compute(bytes));
            file.WriteBytes(bytes);
            Files::Write(SaveManager::GetPath(label), file.bytes());
            return;
        }
        case Kind::OldBinary:
            Preferences::SetString(label + SaveManager::KEY_BODY, Base64::Encode(bytes));
            Preferences::SetString(label + SaveManager::KEY_CRC, std::to_string(CRC32::Compute(bytes)));
            Preferences::SetString(label + SaveManager::KEY_VERSION, record.version);
            Preferences::Save();
            return;
        case Kind::OldXml:
            Preferences::SetString(label, Base64::Encode(bytes));
            Preferences::SetString(label + SaveManager::KEY_VERSION, record.version);
            Preferences::Save();
            return;
        case Kind::Text: Files::Write(SaveManager::GetPath(label), bytes); return;
    }
}

}  // namespace
}  // namespace gorvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gorvex;
    fuzz::Input input(data, size);
    const uint8_t first = input.Byte();
    const fuzz::Record& record = fuzz::records[(first & 0x7f) % fuzz::records.size()];
    fuzz::Driver();
    fuzz::Write(record, input.Rest(), (first & 0x80) != 0);
    // A record that cannot be read is logged and leaves its owner at its defaults; anything else escapes.
    record.load();
    fuzz::EndRun();
    return 0;
}
