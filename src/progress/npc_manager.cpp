/*
 * Keeps the current opponents in seat order as pointers to rows of npcData_, with no row seated
 * twice by the search. New ones come from SearchNpcData, which looks for a free id next to a given
 * one. Saves hold only ids, which Read looks up again. InsertNpcData, RemoveNpcData and SetNpc do
 * not save; that is left to a later call.
 */
#include "progress/npc_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "storage/array_util.h"

namespace gorvex {
namespace {

constexpr int mostOpponents = 4;

}  // namespace

void NpcManager::OnCreate() {
    // The table has to be there before the save is read, because Read finds its rows in it.
    npcData_ = NpcXls::Load();
    SaveManager::LoadSupportOldData(
        label, [this](BinaryReader& reader) { Read(reader); }, *this, label_old, version_old,
        [this](BinaryWriter& writer) { Write(writer); }, "1");
}

// Grows the roster from ids near the weakest opponent, or shrinks it by dropping the weakest. It
// may stay shorter than asked when the search finds no more rows.
const std::vector<NpcManager::Npc>& NpcManager::LoadNpcDatas(int npcNum) {
    if (std::ssize(currentNpcs_) == npcNum) return currentNpcs_;
    AddNpcData(GetNpcIdLvMin(), npcNum);
    // The floor of 0 ends the loop for a negative npcNum; erasing from an empty list would be
    // undefined.
    while (std::ssize(currentNpcs_) > std::max(npcNum, 0)) {
        currentNpcs_.erase(std::ranges::find(currentNpcs_, GetNpcDataLvMin()));
    }
    Save();
    return currentNpcs_;
}

// The replacement takes the same seat. With ids 3, 4 and 6, where 3 is the weakest, raising skips
// 4 and seats 5. newNpc is null if nothing was replaced.
NpcManager::Change NpcManager::UpdateNpcData(bool lvup) {
    const Npc oldNpc = lvup ? GetNpcDataLvMin() : GetNpcDataLvMax();
    const Npc newNpc = oldNpc ? SearchNpcData(oldNpc->id, lvup) : nullptr;
    if (newNpc) {
        *std::ranges::find(currentNpcs_, oldNpc) = newNpc;
        Save();
    }
    return {.oldNpc = oldNpc, .newNpc = newNpc};
}

NpcManager::Npc NpcManager::InsertNpcData(int index) {
    const Npc npc = SearchNpcData(GetNpcIdLvMin());
    if (npc) currentNpcs_.insert(currentNpcs_.begin() + std::clamp<ptrdiff_t>(index, 0, std::ssize(currentNpcs_)), npc);
    return npc;
}

void NpcManager::Reorder(const std::vector<int>& ids) {
    // The sort key is the position in ids; opponents not listed share the end position and go last
    // in their present order. Seats 7, 2, 5 with ids 5, 2 become 5, 2, 7.
    std::ranges::stable_sort(currentNpcs_, {}, [&ids](Npc npc) { return std::ranges::find(ids, npc->id); });
    Save();
}

void NpcManager::RemoveNpcData(int id) {
    std::erase_if(currentNpcs_, [id](Npc npc) { return npc->id == id; });
}

void NpcManager::SetNpc(int npcId) {
    currentNpcs_.clear();
    AddNpcData(npcId, mostOpponents);
}

void NpcManager::AddNpcData(int targetId, int npcNum) {
    // The id may come from a release with a longer table.
    targetId = std::clamp(targetId, 0, static_cast<int>(npcData_.datas.size()));
    while (std::ssize(currentNpcs_) < npcNum) {
        const Npc npc = SearchNpcData(targetId);
        // Without this exit an exhausted search would loop forever.
        if (!npc) return;
        currentNpcs_.push_back(npc);
    }
}

NpcManager::Npc NpcManager::SearchNpcData(int targetId) const {
    const Npc stronger = SearchNpcData(targetId, true);
    return stronger ? stronger : SearchNpcData(targetId, false);
}

// Starts beside targetId, not on it, and steps over seated ids. The first free id decides: if the
// table has no row for it, the result is null, even if rows lie beyond.
NpcManager::Npc NpcManager::SearchNpcData(int targetId, bool lvup) const {
    const int step = lvup ? 1 : -1;
    int candidate = targetId + step;
    while (IsSeated(candidate)) candidate += step;
    return npcData_.Find(candidate);
}

NpcManager::Npc NpcManager::GetNpcDataLvMin() const {
    return currentNpcs_.empty() ? nullptr : std::ranges::min(currentNpcs_, {}, &NpcXls::Data::level);
}

NpcManager::Npc NpcManager::GetNpcDataLvMax() const {
    return currentNpcs_.empty() ? nullptr : std::ranges::max(currentNpcs_, {}, &NpcXls::Data::level);
}

int NpcManager::GetNpcIdLvMin() const {
    const Npc weakest = GetNpcDataLvMin();
    return weakest ? weakest->id : 0;
}

bool NpcManager::IsSeated(int id) const {
    return std::ranges::count(currentNpcs_, id, &NpcXls::Data::id) > 0;
}

void NpcManager::Save() const {
    // An empty roster does not overwrite the stored one; Delete is what removes that.
    if (currentNpcs_.empty()) return;
    // The roster changes as a match starts, which a full disk must not stop; the next save takes the change along.
    LogFailure([this] { SaveManager::Save(label, [this](BinaryWriter& writer) { Write(writer); }, "1"); });
}

void NpcManager::Delete() {
    SaveManager::Delete(label);
    currentNpcs_.clear();
}

void NpcManager::Read(BinaryReader& reader) {
    currentNpcs_.clear();
    for (const int id : ArrayUtil::ReadList<int>(reader)) {
        // Ids without a row are dropped, so the roster may come back shorter.
        if (const Npc npc = npcData_.Find(id)) currentNpcs_.push_back(npc);
    }
}

void NpcManager::Write(BinaryWriter& writer) const {
    ArrayUtil::Write(writer, currentNpcs_, [](BinaryWriter& out, Npc npc) { out.Write(npc->id); });
}

}  // namespace gorvex
