/*
 * Counts draws through a cycle with one winning position, drawn anew for each cycle and saved
 * after each draw.
 */
#include "progress/lottery.h"

#include "platform/core/chance.h"
#include "progress/counts.h"
#include "storage/save_manager.h"

namespace gorvex {

void Lottery::OnCreate() {
    ResetCounter();
    SaveManager::Load(LABEL, [this](BinaryReader& reader) {
        counter_ = reader.ReadInt32();
        counterWin_ = reader.ReadInt32();
    });
}

bool Lottery::Pop() {
    // Compared before the count moves: with counterWin_ at 2, the third draw wins. The fifth
    // starts a new cycle.
    const bool isWin = counter_ == counterWin_;
    counter_ = AddCounts(counter_, 1);
    if (counter_ >= countMax) ResetCounter();

    const auto write = [this](BinaryWriter& writer) {
        writer.Write(counter_);
        writer.Write(counterWin_);
    };
    SaveManager::Save(LABEL, write, "1");
    return isWin;
}

void Lottery::ResetCounter() {
    counter_ = 0;
    counterWin_ = Chance::Range(0, countMax - 1);
}

}  // namespace gorvex
