// Which achievements there are, how far the player has come with them, and the record of the last report.
#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/services/games/games_catalogue.h"
#include "progress/collection_manager.h"
#include "storage/array_util.h"
#include "sync/game_center.h"

namespace gorvex {
namespace {

// In the order of GameCenter::Achievement, from its first real value.
constexpr std::array matchKeys{"rule_kakumei",
                               "rule_kaidankakumei",
                               "rule_kakumeigaeshi",
                               "rule_999",
                               "rule_666",
                               "rule_777",
                               "rule_emperor",
                               "rule_shibari",
                               "rule_kazushiba",
                               "rule_gekishiba",
                               "rule_8",
                               "rule_44",
                               "rule_333",
                               "rule_99",
                               "rule_66",
                               "rule_11",
                               "rule_11s",
                               "rule_kinshi",
                               "rule_s3",
                               "rule_miyako",
                               "rule_gekoku",
                               "rule_tenpen",
                               "rule_down",
                               "rule_7",
                               "rule_10",
                               "rule_12",
                               "rule_9",
                               "rule_13",
                               "rule_5",
                               "play_lv30",
                               "play_perfect"};
// NONE is 0 and PLAY_PERFECT is the last value, so its number equals how many keys there must be.
// A value added without its key, or a key without its value, stops the build. Only the count is
// checked: two keys in the wrong order would compile and report each other's achievement.
static_assert(matchKeys.size() == static_cast<size_t>(GameCenter::Achievement::PLAY_PERFECT));

// The picture sets that have achievements.
constexpr std::array itemSetFilter{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"};

constexpr int valueStepCount = 6;
// Each further step is ten times the one before, so six steps run from 100,000 to 10,000,000,000.
// From the fifth on they no longer fit 32 bits, hence the 64-bit type.
constexpr int64_t firstValueStep = 100'000;
constexpr char recordVersion[] = "1";

std::string ValueStepId(int step) {
    return GameCenter::GetId(fmt::format("shisan_{}", step));
}

std::string FullSetId(std::string_view set) {
    return GameCenter::GetId(fmt::format("{}_full", set));
}

}  // namespace

// Looks through the leaderboards first, so a key that stood in both lists would give the
// leaderboard's id. The catalogue is asked anew at each call, and nothing is cached here.
std::string GameCenter::GetId(std::string_view key) {
    const GamesCatalogue& catalogue = GamesCatalogue::current();
    for (const auto& board : catalogue.leaderboards) {
        if (board.key == key) return board.id;
    }
    for (const auto& achievement : catalogue.achievements) {
        if (achievement.key == key) return achievement.id;
    }
    throw std::invalid_argument(fmt::format("unknown key={}", key));
}

std::string GameCenter::AchievementToString(Achievement achievement) {
    const int value = static_cast<int>(achievement);
    // NONE takes no place in the key table, so value 1 reads index 0. Zero, negative numbers and
    // numbers past the table all fall through to the exception.
    if (value >= 1 && value <= std::ssize(matchKeys)) return matchKeys.at(static_cast<size_t>(value - 1));
    throw std::invalid_argument("unknown achievement=" + (value == 0 ? "NONE" : std::to_string(value)));
}

// Builds the full list with 0 percent for each entry: 31 match keys, 9 card counts from 5 to 13, 6
// value steps and 2 for each of 15 picture sets, 76 in all. One key that the catalogue lacks makes
// GetId raise, and then there is no list at all.
GameCenter::Percents GameCenter::AllAchievements() {
    Percents all;
    for (const char* key : matchKeys) all.Add(GetId(key), 0);
    for (int mai = fewestCards; mai <= mostCards; ++mai) all.Add(GetId(fmt::format("play_{}", mai)), 0);
    for (int step = 1; step <= valueStepCount; ++step) all.Add(ValueStepId(step), 0);
    for (const char* set : itemSetFilter) {
        all.Add(GetId(set), 0);
        all.Add(FullSetId(set), 0);
    }
    return all;
}

// Fills the steps from the bottom and stops at the first one not reached. A value of 250,000 gives
// step 1 100 percent and step 2 250,000 * 100 / 1,000,000 = 25; steps 3 to 6 stay as the caller
// had them. Zero or less changes nothing.
void GameCenter::AddAchievementsScore(int64_t value, Percents& list) {
    if (value <= 0) return;
    int64_t threshold = firstValueStep;
    for (int step = 1; step <= valueStepCount; ++step, threshold *= 10) {
        if (value < threshold) {
            // Multiplying first keeps the fraction that an integer division would lose. The result
            // is rounded down, so 999,999 of 1,000,000 gives 99, and 100 is kept for a step that
            // is really reached.
            list[ValueStepId(step)] = static_cast<int>(value * unlocked / threshold);
            return;
        }
        list[ValueStepId(step)] = unlocked;
    }
}

void GameCenter::AddAchievementsCollection(Percents& list) {
    for (const char* id : itemSetFilter) {
        const CollectionManager::ItemSet* set = CollectionManager::instance().GetItemSet(id);
        // A set that is not found or has nothing to count is left out of the list, not entered as
        // 0, so an entry the caller already had for it survives.
        if (!set || !set->ExistsHasItem()) continue;
        // Gives the share of items held at least `copies` times, rounded down: 3 of 8 items make
        // 37. It reaches 100 only when not one item falls short. The same count serves both
        // achievements of a set, with 1 copy and with FULL_NUM.
        const auto percentOwned = [set](int copies) {
            const auto owned = std::ranges::count_if(set->items, [&](const auto* item) { return item->num >= copies; });
            return static_cast<int>(owned * unlocked / std::ssize(set->items));
        };
        list[GetId(id)] = percentOwned(1);
        list[FullSetId(id)] = percentOwned(CollectionManager::FULL_NUM);
    }
}

void GameCenter::LastReport::Load() {
    SaveManager::LoadSupportOldData(
        LABEL, [this](BinaryReader& reader) { read(reader); }, *this, LABEL_old, VERSION_old,
        [this](BinaryWriter& writer) { Write(writer); }, recordVersion);
}

void GameCenter::LastReport::Save() const {
    SaveManager::Save(LABEL, [this](BinaryWriter& writer) { Write(writer); }, recordVersion);
}

void GameCenter::LastReport::read(BinaryReader& reader) {
    // The score is held back until the list has been read too. If reading the list raises, both
    // members keep their old values and still belong to the same report.
    const int64_t storedScore = reader.ReadInt64();
    achievements = ArrayUtil::ReadDic<std::string, int>(reader);
    score = storedScore;
}

// The order, score and then list, is the one that `read` expects. Changing one side alone makes
// stored records unreadable.
void GameCenter::LastReport::Write(BinaryWriter& writer) const {
    writer.Write(score);
    ArrayUtil::Write(writer, achievements);
}

}  // namespace gorvex
