/*
 * Finds which user data differ from what was last recorded as sent, and turns them into request
 * lines. CreateChangedData takes a snapshot of the game as text and compares it with `sentData_`;
 * SetRequest writes the difference into a request and hands it back; UpdateSentData merges it into
 * the record and saves it. They must be called in that order, the last one only after a good
 * reply, or a change that never arrived would not be sent again.
 */
#include "sync/user_info_server.h"

#include "kit/global_data.h"
#include "platform/core/log.h"
#include "progress/collection_manager.h"
#include "progress/life.h"
#include "progress/npc_manager.h"
#include "progress/user_name.h"
#include "progress/win_count_manager.h"
#include "storage/array_util.h"
#include "storage/serialize_util.h"
#include "sync/sync_hooks.h"

namespace gorvex {
namespace {

using Values = UserInfoServer::Values;

constexpr char LABEL[] = "0n677d2HgSGzJIr2";
constexpr char rankingIdKey[] = "RANKING_ID";
constexpr char rankingNameKey[] = "RANKING_NAME";

// The defaults are those of a fresh install.
struct UserData {
    std::string userName = UserName::userNameDefault;
    int64_t pointTotal = 0;
    GxRuleNew rule;
    SyncHooks::RankingPlayer ranking;
    int heartCase = Life::HeartCase::NUM_DEFAULT;
    int heartsFree = Life::HeartCase::NUM_DEFAULT;
    int heartsPaid = 0;
    DateTime heartDate;
    int winCount = 0;
    GlobalData::Config config;
    int npcId = 0;
};

UserData CurrentData() {
    const Life& life = Life::instance();
    const GlobalData& global = GlobalData::instance();
    return {.userName = UserName::userName(),
            .pointTotal = CollectionManager::instance().GetSoushisan(),
            .rule = global.rule,
            .ranking = SyncHooks::instance().rankingPlayer(),
            .heartCase = life.heartCase.num,
            .heartsFree = life.numFree,
            .heartsPaid = life.numPaid,
            .heartDate = DateTime(life.timeNext()),
            .winCount = WinCountManager::instance().winCount(),
            .config = global.config,
            .npcId = NpcManager::instance().GetNpcIdLvMin()};
}

std::string RecordText(const auto& record) {
    return SerializeUtil::Serialize([&](BinaryWriter& writer) { record.Write(writer); });
}

// Everything becomes text, and the comparison with the sent data is one of strings. Changing a
// format here, such as that of the date, therefore makes unchanged data count as changed once.
Values ToValues(const UserData& data) {
    return {{"USER_NAME", data.userName},
            {"POINT_TOTAL", std::to_string(data.pointTotal)},
            {"RULE", RecordText(data.rule)},
            {rankingIdKey, data.ranking.playerId},
            {rankingNameKey, data.ranking.playerName},
            {"HEART_CASE", std::to_string(data.heartCase)},
            {"HEART_NUM_FREE", std::to_string(data.heartsFree)},
            {"HEART_NUM_PAID", std::to_string(data.heartsPaid)},
            {"HEART_DATE", data.heartDate.ToString("yyyy-M-d H:m:s")},
            {"WIN_CNT", std::to_string(data.winCount)},
            {"CONFIG", RecordText(data.config)},
            {"NPC_ID", std::to_string(data.npcId)}};
}

Values CurrentValues() {
    const UserData data = CurrentData();
    Values values = ToValues(data);
    // Without a usable id, neither the id nor the name takes part in the comparison. Missing keys
    // are not sent as empty, so being signed out does not overwrite what was sent earlier.
    if (data.ranking.playerId.empty() || !ProtocolText::IsId(data.ranking.playerId)) {
        values.erase(rankingIdKey);
        values.erase(rankingNameKey);
    }
    return values;
}

void LogValues(std::string_view name, const Values& values) {
    if (!IsDebugBuild()) return;
    std::string text;
    // The ranking id is masked even in debug builds; the other values are written out.
    for (const auto& [key, value] : values) text += fmt::format("{0}={1},", key, key == rankingIdKey ? "***" : value);
    Log::Debug(fmt::format("{}={}", name, text));
}

}  // namespace

void UserInfoServer::OnCreate() {
    SaveManager::Load(
        LABEL, [this](BinaryReader& reader) { sentData_ = ArrayUtil::ReadDic<std::string, std::string>(reader); });
    // With nothing stored, the values of a fresh install count as sent, so a new player sends only
    // what already differs from them. The ranking id is empty in these defaults, so the first
    // usable one shows up as a change.
    if (sentData_.empty()) sentData_ = ToValues({});
}

void UserInfoServer::CreateChangedData() {
    const Values gameData = CurrentValues();
    // Differences from an earlier call must go, as a value may have changed back since.
    changedData_.clear();
    for (const auto& [key, value] : gameData) {
        // A key with no record of being sent, such as one added later to ToValues, counts as
        // changed.
        const std::string* sent = sentData_.Find(key);
        if (!sent || *sent != value) changedData_.Add(key, value);
    }
    LogValues("gameData", gameData);
    LogValues("sentData", sentData_);
    LogValues("changedData", changedData_);
}

// The head line carries the number of lines that follow: two changes give "@GAMEDATA,2" and then
// two pairs. With no change nothing is added. The values returned are a copy without the
// protocol's encoding, so they can be compared with later snapshots, and a CreateChangedData
// during the exchange does not alter them.
Values UserInfoServer::SetRequest(RequestLines& request) const {
    if (HasChangedData()) request.push_back(fmt::format("@GAMEDATA,{0}", changedData_.size()));
    for (const auto& [key, value] : changedData_)
        request.push_back(fmt::format("{0},{1}", key, ProtocolText::Value(value)));
    return changedData_;
}

// Merges instead of replacing, because `sent` holds only what changed. `changedData_` is left
// alone, so HasChangedData keeps its answer until the next CreateChangedData.
void UserInfoServer::UpdateSentData(const Values& sent) {
    if (sent.empty()) return;
    for (const auto& [key, value] : sent) sentData_[key] = value;
    SaveManager::Save(LABEL, [this](BinaryWriter& writer) { ArrayUtil::Write(writer, sentData_); }, "1");
}

}  // namespace gorvex
