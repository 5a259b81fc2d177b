#include "engine/gx_rule_new.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/gx_rule.h"
#include "storage/save_manager.h"
#include "storage/serialize_util.h"

namespace gorvex {
namespace {

constexpr char fileVersion[] = "1";

int ReadVersion(BinaryReader& reader) {
    const std::string version = reader.ReadString();
    for (const char* known : {GxRuleNew::DATA_VERSION, GxRuleNew::DATA_VERSION_v5, GxRuleNew::DATA_VERSION_v4,
                              GxRuleNew::DATA_VERSION_v3}) {
        if (version == known) return std::stoi(version);
    }
    throw std::runtime_error("unknown version=" + version);
}

// No round can be dealt or led with these out of range. Odd values of the other options do no harm and are kept.
void RequirePlayable(const GxRuleNew& rule) {
    // Every round checks its rules, so the fields are found only once.
    static const std::array fields = {GxRuleNew::FindField("playerNum"), GxRuleNew::FindField("jkNum"),
                                      GxRuleNew::FindField("startType")};
    for (const GxRuleNew::Field* field : fields) {
        const int value = field->get(rule);
        if (value < field->firstValue || value > field->lastValue()) {
            throw std::runtime_error(fmt::format("invalid {}={}", field->name, value));
        }
    }
}

}  // namespace

void GxRuleNew::Write(BinaryWriter& writer) const {
    // The bits of SerializeUtil::AddToBools and PackBits, packed at once: every round writes its rules to its log.
    std::array<uint8_t, 32> bytes{};
    size_t offset = 0;
    for (const Field& field : Fields()) {
        const int value = field.get(*this);
        for (int bit = 0; bit < field.bitCount; ++bit, ++offset) {
            if ((value >> bit & 1) != 0) bytes.at(offset / 8) |= 1U << offset % 8;
        }
    }
    const size_t size = offset / 8 + 1;

    writer.Write(DATA_VERSION);
    writer.Write(static_cast<uint8_t>(size));
    writer.WriteBytes(std::span(bytes).first(size));
}

void GxRuleNew::Read(BinaryReader& reader) {
    const int version = ReadVersion(reader);
    const std::vector<bool> bits = SerializeUtil::UnpackBits(reader.ReadBytes(reader.ReadByte()));

    // A field that is newer than the record keeps its default.
    GxRuleNew decoded;
    int offset = 0;
    for (const Field& field : Fields()) {
        if (version < field.sinceVersion) continue;
        field.set(decoded, SerializeUtil::ReadBitArray(bits, field.bitCount, offset));
    }
    RequirePlayable(decoded);
    *this = decoded;
}

void GxRuleNew::CopyFrom(const GxRuleNew& source) {
    // Each value is cut to its width in the record, so that a round and its replay play by the same rules.
    GxRuleNew copy;
    for (const Field& field : Fields()) field.set(copy, field.get(source) & ((1 << field.bitCount) - 1));
    RequirePlayable(copy);
    *this = copy;
}

void GxRuleNew::CopyFromOldData(const GxRule& old) {
    for (const Field& field : Fields()) {
        if (GxRule::IsShared(field)) field.set(*this, field.get(old.shared));
    }
    if (old.startType >= GxRule::EnumStartType::D3 && old.startType <= GxRule::EnumStartType::DAIHINMIN) {
        startType = static_cast<EnumStartType>(static_cast<int>(old.startType) + 1);
    }
}

void GxRuleNew::Save() const {
    SaveManager::Save(KEY, [this](BinaryWriter& writer) { Write(writer); }, fileVersion);
}

void GxRuleNew::Load() {
    const std::optional<GxRule> old = SaveManager::TryLoadXml<GxRule>(LABEL_old, VERSION_old);
    if (!old) {
        SaveManager::Load(KEY, [this](BinaryReader& reader) { Read(reader); });
        return;
    }
    CopyFromOldData(*old);
    // The older record goes only once its values are safe in the file.
    Save();
    SaveManager::DeleteOldXml(LABEL_old);
}

void GxRuleNew::Clear() {
    SaveManager::Delete(KEY);
}

std::optional<GxCard> GxRuleNew::GetStartCard() const {
    switch (startType) {
        case EnumStartType::D3: return GxCard::D03;
        case EnumStartType::H3: return GxCard::H03;
        case EnumStartType::C3: return GxCard::C03;
        case EnumStartType::S3: return GxCard::S03;
        default: return std::nullopt;
    }
}

}  // namespace gorvex
