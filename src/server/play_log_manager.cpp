#include "server/play_log_manager.h"

#include "server/server_time.h"
#include "storage/array_util.h"
#include "storage/save_manager.h"

namespace gorvex {
namespace {

constexpr char LABEL[] = "D28vaJPtcuLuqBQ5";

}  // namespace

void PlayLogManager::OnCreate() {
    SaveManager::Load(LABEL,
                      [this](BinaryReader& reader) { queue_.entries = ArrayUtil::ReadList<std::string>(reader); });
}

void PlayLogManager::Add(std::string_view logLine) {
    queue_.entries.push_back(fmt::format("{0} {1}", ServerTime::GetTimeNowJP().ToString("MM-dd HH:mm:ss"), logLine));
    // A line that cannot be saved goes with the next save; what it tells of must not stop for it.
    LogFailure([this] { Save(); });
}

QueueMark PlayLogManager::SetRequest(RequestLines& request) const {
    if (!log().empty()) request.push_back(fmt::format("@PLAY_LOG,{0}", log().size()));
    for (const std::string& line : log()) request.push_back(ProtocolText::Value(line));
    return queue_.mark();
}

void PlayLogManager::Clear(QueueMark sent) {
    if (queue_.RemoveUpTo(sent)) Save();
}

void PlayLogManager::Save() const {
    SaveManager::Save(LABEL, [this](BinaryWriter& writer) { ArrayUtil::Write(writer, log()); }, "1");
}

}  // namespace gorvex
