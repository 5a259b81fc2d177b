// Hearts, which pay for rounds. Free ones regenerate on the device's clock up to the size of the heart case; paid ones
// never do, and are spent first. Every change is saved at once unless it says otherwise.
#pragma once

#include <string_view>

#include "platform/core/date_time.h"
#include "progress/counts.h"
#include "storage/save_manager.h"
#include "storage/singleton.h"

namespace gorvex {

class Life : public Singleton<Life>, public SaveManager::Listener {
public:
    static constexpr int NUM_MAX = 99;
    static constexpr int64_t TIME_PICH_DEFAULT = 15 * TimeSpan::TicksPerMinute;
    static constexpr char LABEL_v3[] = "KYvjUEhZLz230Zv3";
    static constexpr char LABEL_v2[] = "KYvjUEhZLz230Z5t";
    static constexpr char LABEL_old[] = "Life";
    static constexpr char VERSION_old[] = "0.2";

    class HeartCase : public SaveManager::Listener {
    public:
        static constexpr int NUM_DEFAULT = 5;
        static constexpr char LABEL[] = "b4kODi9w66Tdsh7d";
        static constexpr char LABEL_old[] = "HeartCase";
        static constexpr char VERSION_old[] = "1";

        bool IsMax() const { return num >= NUM_MAX; }
        void Add(int i);
        // Not saved.
        void Reset() { num = NUM_DEFAULT; }
        void Load();
        void Save() const;
        void read(BinaryReader& reader) override;

        int num = NUM_DEFAULT;
    };

    int num() const { return AddCounts(numPaid, numFree); }
    // When the next free heart is due, in UTC ticks.
    int64_t timeNext() const { return timeNext_.ticks(); }
    bool IsFullFree() const { return numFree >= heartCase.num; }
    bool IsMaxPaid() const { return numPaid >= NUM_MAX; }
    // Whether a round can start.
    bool CheckUseable() const;
    // The wait for the next free heart, as a time of day.
    DateTime getTimeNokori() const { return DateTime((timeNext_ - DateTime::UtcNow()).ticks); }

    // Pays for a round.
    void useLife();
    // Adds the free hearts that have come due.
    void updateTime();
    // Neither is saved.
    void UpdateTimeNext();
    void SetTimeNext(DateTime time) { timeNext_ = time; }

    // Without a line in the play log.
    void Add(int i, bool isPaid);
    // Each of these writes one.
    void Buy(int i);
    void BuyCase();
    void AddMovie(int i);
    void AddServer(int i, bool isPaid) { AddExternal("ADD_SERVER", i, isPaid); }
    void AddReview(int i) { AddExternal("ADD_REVIEW", i, false); }
    void AddPresent(int i) { AddExternal("ADD_PRESENT", i, false); }
    void AddCaseServer(int i) { AddCaseExternal("ADD_CASE_SERVER", i); }
    void AddExternal(std::string_view prefix, int i, bool isPaid);
    void AddCaseExternal(std::string_view prefix, int i);

    void Save() const;
    // The layout of older releases, which had no paid hearts.
    void read(BinaryReader& reader) override;

    HeartCase heartCase;
    int numPaid = 0;
    int numFree = 0;  // gifts may take it above the case's size

protected:
    void OnCreate() override;

private:
    static constexpr TimeSpan timePitch{TIME_PICH_DEFAULT};

    void Read(BinaryReader& reader);
    void Write(BinaryWriter& writer) const;
    void AddHistory(std::string_view label) const;
    void AddHistory(std::string_view prefix, int i) const;

    DateTime timeNext_;
};

}  // namespace gorvex
