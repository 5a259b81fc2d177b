/*
 * Logs advert outcomes in three lists (banners, movies, interstitials), mirrors them as analytics
 * events if enabled, and uploads them. A report goes through Add, which saves the list and then,
 * depending on resultSendMode, calls SendResult. That starts _SendResult, which sends the lists
 * one after another and removes what was sent once all three uploads have succeeded. The
 * connectors write the server's new settings straight into this component while an upload runs, so
 * the mode can change between two steps.
 */
#include "ads/client/ad_result.h"

#include <fmt/format.h>

#include "ads/client/connector_exec_ad_result.h"
#include "ads/mediation/member_name.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/services/desktop.h"

namespace Orvane::Ad {

using namespace gorvex;
using AdConfig::ResultSendMode;
using AdConfig::ResultType;
using AdConfig::ResultTypeMovie;

namespace {

// The result is joined to the prefix given to Add, as in "banner_click" or "interstitial_failed".
// The names must stay in the order of the enum.
std::string EventName(ResultType type) {
    return MemberName(type, {"", "success", "failed", "click"});
}

std::string EventName(ResultTypeMovie type) {
    return MemberName(type, {"", "success", "failed", "show"});
}

void AnalyticsCustomEvent(const std::string& name, const std::string& key, const std::string& value) {
    Log::Debug(fmt::format("{},{{{}={},}}", name, key, value));
    Desktop::current().SendAnalyticsEvent(name, {{key, value}});
}

// The layout is a count, then one byte for the type and one for the id of each record.
// WriteRecords must match it, and enum values have to fit in a byte and keep their numbers, or
// saved files change their meaning.
template <class Record>
void ReadRecords(BinaryReader& reader, std::vector<Record>& records) {
    records.resize(reader.ReadCount());
    for (auto& [type, id] : records) {
        type = static_cast<decltype(type)>(reader.ReadByte());
        id = static_cast<decltype(id)>(reader.ReadByte());
    }
}

template <class Record>
void WriteRecords(BinaryWriter& writer, const std::vector<Record>& records) {
    writer.Write(static_cast<int32_t>(records.size()));
    for (const auto& [type, id] : records) {
        writer.Write(static_cast<uint8_t>(type));
        writer.Write(static_cast<uint8_t>(id));
    }
}

// The count must not exceed the list's length.
template <class Record>
void DropOldest(std::vector<Record>& records, size_t count) {
    records.erase(records.begin(), records.begin() + static_cast<ptrdiff_t>(count));
}

}  // namespace

std::filesystem::path AdResult::path() {
    return Device::current().dataPath() / "Zc604vCYd5";
}

// Uploads what an earlier run left in the file, which OnCreate has loaded.
void AdResult::Start() {
    if (resultSendMode == ResultSendMode::InBoot) SendResult();
}

// Coming back from a pause counts as a new boot, except in a development run.
void AdResult::OnPause(bool paused) {
    if (!paused && !IsDevelopmentRun() && resultSendMode == ResultSendMode::InBoot) SendResult();
}

template <class Record>
void AdResult::Add(std::vector<Record>& list, Record record, const char* eventPrefix, const char* eventKey) {
    // In the mode Stop a record is dropped entirely: no event, no entry, no save.
    if (resultSendMode == ResultSendMode::Stop) return;
    const auto [type, id] = record;
    if (enableAnalytics) AnalyticsCustomEvent(eventPrefix + EventName(type), eventKey, Text::ToLower(ToString(id)));
    list.push_back(record);
    // Saved before the upload starts, so the record is still in the file if the app ends while
    // waiting for the server.
    Save();
    // The length is that of this one list. In the mode InBoot the 99th record only gets saved,
    // while the 100th starts an upload of all three lists.
    if (resultSendMode != ResultSendMode::InBoot || list.size() >= batchSize) SendResult();
}

void AdResult::OnFinishReloadBanner(AdNetwork::Id id, bool result) {
    AddResult(Result{result ? ResultType::Success : ResultType::Failed, id});
}

void AdResult::OnClickBanner(AdNetwork::Id id) {
    AddResult(Result{ResultType::Click, id});
}

void AdResult::OnShowMovie(AdNetworkMovie::Id id) {
    AddResult(ResultMovie{ResultTypeMovie::Show, id});
}

void AdResult::OnFinishMovie(AdNetworkMovie::Id id, bool success) {
    AddResult(ResultMovie{success ? ResultTypeMovie::Success : ResultTypeMovie::Failed, id});
}

void AdResult::OnClickInterstitial(AdNetworkInterstitial::Id id) {
    AddResultInterstitial({ResultType::Click, id});
}

void AdResult::OnFinishShowInterstitial(AdNetworkInterstitial::Id id, bool result) {
    AddResultInterstitial({result ? ResultType::Success : ResultType::Failed, id});
}

void AdResult::SendResult() {
    const bool isEmpty = results_.empty() && resultsMovie_.empty() && resultsInterstitial_.empty();
    // One upload runs at a time. Records that arrive meanwhile stay in their lists until a later
    // trigger.
    if (!isEmpty && !connecting_) StartRoutine(_SendResult());
}

// Uploads the list as it is now. Leaves `accepted` empty unless the server took it all.
template <class Upload, class Record>
Routine AdResult::Send(const std::vector<Record>* list, std::optional<size_t>* accepted) {
    // Taken before the wait, since the list may grow during it and only this many records are in
    // the upload.
    const size_t count = list->size();
    // An empty list needs no request and counts as accepted with 0, so the next list still gets
    // its turn.
    if (count > 0) {
        auto& connector = node().Add<Upload>();
        // Started as a separate routine so that an exception in a debug build ends only that one.
        // Ending _SendResult instead would leave connecting_ set and block later uploads.
        co_await connector.StartRoutine(connector.Connect(*list));
        connector.DestroyComponent();
        if (!connector.success()) co_return;
    }
    *accepted = count;
}

Routine AdResult::_SendResult() {
    connecting_ = true;
    std::optional<size_t> banners;
    std::optional<size_t> movies;
    std::optional<size_t> interstitials;
    co_await Send<ConnectorExecAdResult>(&results_, &banners);
    // A failed upload leaves its optional empty, which skips the lists after it.
    if (banners) co_await Send<ConnectorExecAdResultMovie>(&resultsMovie_, &movies);
    if (movies) co_await Send<ConnectorExecAdResultInterstitial>(&resultsInterstitial_, &interstitials);
    // Cleared before the early return, so that a failure does not keep the next trigger from
    // trying again.
    connecting_ = false;
    if (!banners || !movies || !interstitials) co_return;

    // Records are only ever appended, so those that were sent are the oldest.
    DropOldest(results_, *banners);
    // With 5 movies sent and 2 added during the wait, the first 5 go and the 2 new ones remain.
    DropOldest(resultsMovie_, *movies);
    DropOldest(resultsInterstitial_, *interstitials);
    // This also stores the mode and the analytics flag that the responses may have changed.
    Save();
}

void AdResult::Init() {
    results_.clear();
    resultsMovie_.clear();
    resultsInterstitial_.clear();
    resultSendMode = ResultSendMode::EveryTime;
    enableAnalytics = false;
}

void AdResult::Load() {
    // Gives the defaults that apply when there is no file yet.
    Init();
    if (!Files::Exists(path())) return;
    try {
        const Bytes bytes = Files::Read(path());
        BinaryReader reader(bytes);
        Read(reader);
    } catch (const std::exception& error) {
        Log::Exception(error);
        // Reading may have stopped halfway with some lists filled, so everything is reset. The
        // file is deleted before a debug build raises the error again, so the next start does not
        // meet the same broken file.
        Init();
        Files::Delete(path());
        if (IsDebugBuild()) throw;
    }
}

// A failed write is logged, and the records stay in memory for the next save.
void AdResult::Save() const {
    try {
        BinaryWriter writer;
        Write(writer);
        Files::Write(path(), writer.bytes());
    } catch (const std::exception& error) {
        Log::Exception(error);
        if (IsDebugBuild()) throw;
    }
}

// The order is that of the file, with interstitials after the two settings. It must match Write
// step for step.
void AdResult::Read(BinaryReader& reader) {
    ReadRecords(reader, results_);
    ReadRecords(reader, resultsMovie_);
    resultSendMode = static_cast<ResultSendMode>(reader.ReadByte());
    enableAnalytics = reader.ReadBoolean();
    ReadRecords(reader, resultsInterstitial_);
}

void AdResult::Write(BinaryWriter& writer) const {
    WriteRecords(writer, results_);
    WriteRecords(writer, resultsMovie_);
    writer.Write(static_cast<uint8_t>(resultSendMode));
    writer.Write(enableAnalytics);
    WriteRecords(writer, resultsInterstitial_);
}

}  // namespace Orvane::Ad
