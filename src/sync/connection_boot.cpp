/*
 * Carries out the data exchange with the server at a start: GetRequest gathers what is to be sent,
 * SetResponse takes the answer command by command, and OnAfterConnect settles both. What was sent
 * is remembered in fields, so that afterwards each owner can be told exactly what was delivered.
 * Gifts and switches are collected and applied only in OnAfterConnect, while times, prices,
 * messages, the heart event and the transfer code are passed on as soon as their command is read.
 */
#include "sync/connection_boot.h"

#include <fmt/format.h>

#include "kit/global_data.h"
#include "kit/tressly_lib.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/graphics/text_block.h"
#include "platform/services/desktop.h"
#include "progress/heart_event.h"
#include "progress/life.h"
#include "progress/limited_times.h"
#include "progress/shop_prices.h"
#include "progress/title_messages.h"
#include "progress/win_count_manager.h"
#include "server/play_log_manager.h"
#include "server/server_switch.h"
#include "server/version.h"
#include "storage/bug_reporter.h"
#include "sync/transfer_code_prefs.h"

namespace gorvex {
namespace {

// An id that cannot be sent is left out, or it would fail the exchange of every start.
void AddOtherId(RequestLines& request, std::string_view command, const std::string& id) {
    // An id equal to the one in use now is no other id, so it adds no line.
    if (id == TresslyLib::GetUniqueId() || !ProtocolText::IsId(id)) return;
    request.push_back(fmt::format("{},{}", command, ProtocolText::Id(id)));
}

TimeBetween ParseWindow(const std::string& start, const std::string& end) {
    return {.start = DateTime::Parse(start), .end = DateTime::Parse(end)};
}

}  // namespace

void ConnectionBoot::OnBeforeConnect() {
    ConnectionRestoreBase::OnBeforeConnect();
    needVersionup_ = false;
    // OnAfterConnect does not empty the gifts, so without this a second exchange on the same
    // object would grant the first one's again.
    gifts_ = {};
    serverSwitchRecieve_.clear();
    UserInfoServer::instance().CreateChangedData();
}

RequestLines ConnectionBoot::GetRequest() {
    RequestLines request = {"@GET_ITEM"};
    // Each SetRequest adds its own lines and returns what they cover. OnAfterConnect hands that
    // back to the same manager.
    sentLog_ = PlayLogManager::instance().SetRequest(request);
    sentCounts_ = CollectionManager::instance().SetRequest(request);
    sentValues_ = UserInfoServer::instance().SetRequest(request);
    AddOtherId(request, "@OLDUSERID", GlobalData::instance().oldUserId());
    AddOtherId(request, "@NEWUSERID", DeviceUniqueId());
    // The plain text is kept, not the form that ProtocolText::Report gives it, because ClearSent
    // compares it with the start of the log.
    sentErrors_ = BugReporter::instance().logBuffer();
    if (!sentErrors_.empty()) request.push_back(fmt::format("@ERROR_REPORT,{0}", ProtocolText::Report(sentErrors_)));
    return request;
}

void ConnectionBoot::SetResponse(const std::string& command, const Fields& param) {
    // The rest may be meant for a newer app.
    if (needVersionup_) return;
    // The base class sees each command first, also those handled below.
    ConnectionRestoreBase::SetResponse(command, param);

    if (command == "@VERSION") {
        ReadVersion(param[1]);
    } else if (command == "@LIMITED") {
        ReadLimitedTimes(TakeBlock(param));
    } else if (command == "@SERVER" || command == "@NOTIFY" || command == "@INFO") {
        // These three commands are treated alike: each block becomes one entry of serverMessages.
        ReadMessage(TakeBlock(param));
    } else if (command == "@HEART_EVENT") {
        HeartEvent::instance().SetEvent(param[1], ParseWindow(param[2], param[3]));
    } else if (command == "@INHERIT_CODE") {
        transferCodePrefs.SetValue(ProtocolText::Id(param[1]));
    } else if (command == "@SWITCH") {
        ReadSwitches(TakeBlock(param));
    } else if (command == "@SHOP") {
        ReadPrices(TakeBlock(param));
    } else {
        // Unknown commands end here too, and ReadGift passes over a name it does not compare with.
        ReadGift(command, param);
    }
}

void ConnectionBoot::ReadVersion(const std::string& minimum) {
    // An app at exactly the minimum version goes on. Once this is true, SetResponse ignores the
    // commands that follow, so those placed before @VERSION are still handled.
    needVersionup_ = Version::Parse(AppVersionName()) < Version::Parse(minimum);
    Log::Debug(fmt::format("versionMin={0},version={1},needVersionup={2}", minimum, AppVersionName(), needVersionup_));
}

void ConnectionBoot::ReadGift(const std::string& command, const Fields& param) {
    // A repeated command replaces the number instead of adding to it: @HEART with 3 and then with
    // 5 gives 5. Items are kept by id, so several @ADD_CLCT commands with different ids all count.
    if (command == "@ADD_WIN") gifts_.winCntAdd = param.Int(1);
    if (command == "@HEART") gifts_.heartNumAdd = param.Int(1);
    if (command == "@HEART_PAID") gifts_.heartNumPaidAdd = param.Int(1);
    if (command == "@HOLDER") gifts_.heartCaseNumAdd = param.Int(1);
    if (command == "@ADD_CLCT") gifts_.itemsAdd[param[1]] = param.Int(2);
}

void ConnectionBoot::ReadLimitedTimes(std::span<const std::string> lines) {
    // An empty block keeps the stored times. Any other replaces them as a whole, so a name that is
    // no longer listed disappears.
    if (lines.empty()) return;
    // Filled apart from the live times, so a line that raises halfway leaves those as they were.
    OrderedMap<std::string, TimeBetween> times;
    for (const std::string& line : lines) {
        const Fields window(line);
        times[window[0]] = ParseWindow(window[1], window[2]);
    }
    LimitedTimes::instance().times = std::move(times);
    LimitedTimes::instance().Save();
}

void ConnectionBoot::ReadMessage(std::span<const std::string> lines) {
    if (lines.empty()) return;
    std::string message = Text::Join(lines, "\n");
    // The message window lays out no more than a text block holds, so longer news is cut here, where it is told.
    constexpr size_t kept = TextBlock::maxCharacters - 2;  // with the cut mark and the last line end
    // Counted in code points, not in UTF-8 bytes, so the cut cannot fall inside an encoded
    // character. If a block held 1000, the first 998 would be kept, and the cut mark and line end
    // would fill it exactly.
    if (const std::u32string letters = Text::ToCodePoints(message); letters.size() > kept) {
        Log::Warning(fmt::format("A server message of {} characters is cut to its first {}", letters.size(), kept));
        message = Text::FromCodePoints(std::u32string_view(letters).substr(0, kept)) + std::string(TextBlock::cutMark);
    }
    TitleMessages::instance().serverMessages.push_back(message + "\n");
}

void ConnectionBoot::ReadPrices(std::span<const std::string> lines) {
    if (lines.empty()) return;
    ShopPrices& prices = ShopPrices::instance();
    for (const std::string& line : lines) {
        const Fields entry(line);
        // A product this app does not know is passed over, and the rest of the block still counts.
        if (const auto product = ShopPrices::FindProduct(entry[0])) prices.SetPrice(*product, entry.Int(1));
    }
    prices.Save();
}

void ConnectionBoot::ReadSwitches(std::span<const std::string> lines) {
    for (const std::string& line : lines) {
        const Fields entry(line);
        // When a key comes twice, also in separate @SWITCH blocks, the last value stays.
        serverSwitchRecieve_[entry[0]] = entry[1];
    }
}

void ConnectionBoot::OnAfterConnect() {
    CollectionManager& collection = CollectionManager::instance();
    // What was sent is settled before the gifts are granted, so that a change made by a gift is
    // not taken for one already delivered.
    PlayLogManager::instance().Clear(sentLog_);
    const bool hadMarks = collection.ClearHasChanged(sentCounts_);
    UserInfoServer::instance().UpdateSentData(sentValues_);
    BugReporter::instance().ClearSent(sentErrors_);

    GrantGifts();
    // One save covers both the cleared marks and the items just granted, and it is left out when
    // there were neither.
    if (hadMarks || !gifts_.itemsAdd.empty()) collection.Save();
    StoreSwitches();
    ConnectionRestoreBase::OnAfterConnect();
}

void ConnectionBoot::GrantGifts() const {
    for (const auto& [id, num] : gifts_.itemsAdd) CollectionManager::instance().AddItem(id, num);

    Life& life = Life::instance();
    // Numbers of zero or less do nothing in this and the following grants, which also covers gifts
    // the answer did not mention.
    if (gifts_.heartCaseNumAdd > 0) life.AddCaseServer(gifts_.heartCaseNumAdd);
    if (gifts_.heartNumAdd > 0) {
        // First the hearts that time has earned, or the gift would take their place.
        life.updateTime();
        life.AddServer(gifts_.heartNumAdd, false);
    }
    // The flag tells paid hearts, true, from given ones, false, so the two numbers are added
    // separately and never summed.
    if (gifts_.heartNumPaidAdd > 0) life.AddServer(gifts_.heartNumPaidAdd, true);
    if (gifts_.winCntAdd > 0) WinCountManager::instance().AddWinCount(gifts_.winCntAdd);
}

void ConnectionBoot::StoreSwitches() const {
    ServerSwitch& switches = ServerSwitch::instance();
    // The received switches replace the stored set. One that the server left out is gone, and an
    // answer without @SWITCH leaves none, unlike limited times, which stay when nothing is sent.
    switches.Clear();
    for (const auto& [key, value] : serverSwitchRecieve_) switches.Set(key, value);
    switches.Save();
}

}  // namespace gorvex
