/*
 * Manages the free and the paid stock and the timer that refills the free one. Spending and gifts
 * go through Add, which clamps and saves, and the named operations then log the new totals.
 * updateTime turns elapsed time into free hearts, so the stock is only as current as its last
 * call.
 */
#include "progress/life.h"

#include <algorithm>

#include <fmt/format.h>

#include "progress/heart_event.h"
#include "server/play_log_manager.h"

namespace gorvex {

void Life::HeartCase::Add(int i) {
    // The case stays within 5 to 99: 98 plus 3 gives 99.
    num = std::clamp(AddCounts(num, i), NUM_DEFAULT, NUM_MAX);
    Save();
}

void Life::HeartCase::Load() {
    SaveManager::LoadSupportOldData(
        LABEL, [this](BinaryReader& reader) { read(reader); }, *this, LABEL_old, VERSION_old,
        [this](BinaryWriter& writer) { writer.Write(num); }, "1");
}

void Life::HeartCase::Save() const {
    SaveManager::Save(LABEL, [this](BinaryWriter& writer) { writer.Write(num); }, "1");
}

void Life::HeartCase::read(BinaryReader& reader) {
    num = std::clamp(reader.ReadInt32(), NUM_DEFAULT, NUM_MAX);
}

void Life::OnCreate() {
    heartCase.Load();
    // A full case is the starting stock, which stands unless a save replaces it.
    numFree = heartCase.num;
    if (!SaveManager::Exists(LABEL_v3)) SaveManager::Load(LABEL_v2, [this](BinaryReader& reader) { read(reader); });
    SaveManager::LoadSupportOldData(
        LABEL_v3, [this](BinaryReader& reader) { Read(reader); }, *this, LABEL_old, VERSION_old,
        [this](BinaryWriter& writer) { Write(writer); }, "1");
}

bool Life::CheckUseable() const {
    return num() > 0 || HeartEvent::instance().IsOpen();
}

void Life::useLife() {
    // Must precede the spending: a full stock has no wait running, so one starts now. Below full,
    // the running wait goes on.
    if (IsFullFree()) UpdateTimeNext();
    const int price = HeartEvent::instance().IsOpen() ? 0 : 1;
    Add(-price, numPaid > 0);
    AddHistory("PLAY");
}

void Life::updateTime() {
    const DateTime now = DateTime::UtcNow();
    int added = 0;
    // Each step moves the due time by one pitch, so a partial wait is not lost. With 1 of 5 hearts
    // and a timer due 40 minutes ago, three are added and the next is due in 5 minutes.
    for (; !IsFullFree() && now >= timeNext_; ++added) {
        ++numFree;
        timeNext_ = timeNext_ + timePitch;
    }
    if (added == 0) return;
    Save();
    AddHistory("ADD_TIME", added);
}

void Life::UpdateTimeNext() {
    timeNext_ = std::max(timeNext_, DateTime::UtcNow() + timePitch);
}

void Life::Add(int i, bool isPaid) {
    int& stock = isPaid ? numPaid : numFree;
    // Taking more than the stock holds stops at 0; the rest is not taken from the other stock.
    stock = AddCounts(stock, i);
    Save();
}

void Life::Buy(int i) {
    Add(i, true);
    AddHistory("BUY", i);
}

void Life::BuyCase() {
    AddCaseExternal("BUYCASE", 1);
}

void Life::AddMovie(int i) {
    Add(i, false);
    AddHistory("MOVIE", i);
}

void Life::AddExternal(std::string_view prefix, int i, bool isPaid) {
    // Otherwise a timer left in the past would bring the hearts straight back.
    if (i < 0) timeNext_ = DateTime::UtcNow() + timePitch;
    Add(i, isPaid);
    AddHistory(prefix, i);
}

void Life::AddCaseExternal(std::string_view prefix, int i) {
    heartCase.Add(i);
    // Fills up to the new size, or adds i if that is more. A case going from 5 to 6 lifts 2 free
    // hearts to 6, but 8 to 9.
    Add(std::max(heartCase.num - numFree, i), false);
    AddHistory(prefix, i);
}

void Life::Save() const {
    SaveManager::Save(LABEL_v3, [this](BinaryWriter& writer) { Write(writer); }, "1");
}

void Life::read(BinaryReader& reader) {
    const int free = reader.ReadInt32();
    timeNext_ = DateTime(reader.ReadInt64());
    numFree = ClampCount(free);
    numPaid = 0;
}

// The order must match Write. The counts are assigned after the last read, so a failed read leaves
// them as they were.
void Life::Read(BinaryReader& reader) {
    const int free = reader.ReadInt32();
    const int paid = reader.ReadInt32();
    timeNext_ = DateTime(reader.ReadInt64());
    numFree = ClampCount(free);
    numPaid = ClampCount(paid);
}

void Life::Write(BinaryWriter& writer) const {
    writer.Write(numFree);
    writer.Write(numPaid);
    writer.Write(timeNext());
}

void Life::AddHistory(std::string_view label) const {
    PlayLogManager::instance().Add(fmt::format("{0},{1}/{2}+{3}", label, numFree, heartCase.num, numPaid));
}

void Life::AddHistory(std::string_view prefix, int i) const {
    AddHistory(fmt::format("{}{}", prefix, i));
}

}  // namespace gorvex
