// Older releases saved the whole match in one record. Only the ids of its seats are taken; the rest is read past.
#include <algorithm>

#include "progress/npc_manager.h"

namespace gorvex {
namespace {

constexpr int oldSeats = 4;

// Each letter is one field: "i" an integer, "b" a bool, "L" a list of integers, "P" a list of pairs.
void Skip(BinaryReader& reader, std::string_view fields) {
    constexpr int64_t intSize = sizeof(int32_t);
    for (const char field : fields) {
        const int64_t itemSize = field == 'b' ? 1 : field == 'P' ? 2 * intSize : intSize;
        const bool isList = field == 'L' || field == 'P';
        reader.ReadBytes(itemSize * (isList ? static_cast<int64_t>(reader.ReadCount()) : 1));
    }
}

}  // namespace

void NpcManager::read(BinaryReader& reader) {
    for (int seat = 0; seat < oldSeats; ++seat) Skip(reader, "iLiib");
    Skip(reader, "PPiiiibLL");
    for (size_t melds = reader.ReadCount(); melds > 0; --melds) Skip(reader, "iLP");
    Skip(reader, "LLiiiiiiiLbiibiiiLP");

    int highestId = 0;
    for (int seat = 0; seat < oldSeats; ++seat) {
        highestId = std::max(highestId, reader.ReadInt32());
        Skip(reader, "bb");
    }
    Skip(reader, "i");
    if (highestId < std::ssize(npcData_.datas)) SetNpc(highestId);
}

}  // namespace gorvex
