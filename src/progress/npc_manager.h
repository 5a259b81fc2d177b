// The opponents at the player's table, in seat order. They grow stronger and weaker with the player's results.
#pragma once

#include <vector>

#include "progress/npc_xls.h"
#include "storage/save_manager.h"
#include "storage/singleton.h"

namespace gorvex {

class NpcManager : public Singleton<NpcManager>, public SaveManager::Listener {
public:
    static constexpr char label[] = "3Z3ZfBa1FOogdX50";
    static constexpr char label_old[] = "Main";
    static constexpr char version_old[] = "1";

    // A row of the table, which lives for the run; null for nobody.
    using Npc = const NpcXls::Data*;
    struct Change {
        Npc oldNpc = nullptr;
        Npc newNpc = nullptr;  // null at the end of the table, where nothing changes
    };

    const std::vector<Npc>& currentNpcs() const { return currentNpcs_; }
    const NpcXls& npcData() const { return npcData_; }

    // These save what they change.
    // Seats or drops opponents, the weakest first, until there are that many.
    const std::vector<Npc>& LoadNpcDatas(int npcNum);
    // Replaces the weakest by a stronger one, or the strongest by a weaker one.
    Change UpdateNpcData(bool lvup);
    // Seats the same opponents in the order of these ids.
    void Reorder(const std::vector<int>& ids);

    // These do not.
    Npc InsertNpcData(int index);
    void RemoveNpcData(int id);
    // Seats the four opponents after that id.
    void SetNpc(int npcId);
    void AddNpcData(int targetId, int npcNum);

    // The nearest opponent beyond the id who is not seated: upwards, else downwards.
    Npc SearchNpcData(int targetId) const;
    Npc SearchNpcData(int targetId, bool lvup) const;
    Npc GetNpcDataLvMin() const;
    Npc GetNpcDataLvMax() const;
    // 0 when nobody is seated.
    int GetNpcIdLvMin() const;

    // An empty roster leaves the file as it was. A failure is logged, and the next change saves the whole roster.
    void Save() const;
    void Delete();
    void Read(BinaryReader& reader);
    void Write(BinaryWriter& writer) const;
    // The saved match of older releases.
    void read(BinaryReader& reader) override;

protected:
    void OnCreate() override;

private:
    bool IsSeated(int id) const;

    NpcXls npcData_;
    std::vector<Npc> currentNpcs_;
};

}  // namespace gorvex
