/*
 * Turns logged records into the "result" field of a request and posts them, with one address for
 * each kind of record. The common fields and the response are left to Connector.
 */
#include "ads/client/connector_exec_ad_result.h"

namespace Orvane::Ad {
namespace {

// One template serves the three record types, as each unpacks into a type and an id; Id2Code turns
// the id into the server's code.
template <class Record>
std::function<void(PackMap&)> AddResults(const std::vector<Record>& records) {
    PackList list;
    for (const auto& [resultType, id] : records) {
        list.push_back(
            {PackMap{{"result_type", {static_cast<int>(resultType)}}, {"ad_code", {AdConfig::Id2Code(id)}}}});
    }
    // The function owns its list, so it does not depend on the records after this returns.
    return [list = std::move(list)](PackMap& request) { request.push_back({"result", {list}}); };
}

}  // namespace

Routine ConnectorExecAdResult::Connect(std::vector<AdResult::Result> results) {
    co_await _Connect(AdConfig::AD_SERVER_URL() + "/index.php/exec_ad_result", AddResults(results), {});
}

Routine ConnectorExecAdResultMovie::Connect(std::vector<AdResult::ResultMovie> results) {
    co_await _Connect(AdConfig::AD_SERVER_URL() + "/index.php/exec_ad_result_movie", AddResults(results), {});
}

Routine ConnectorExecAdResultInterstitial::Connect(std::vector<AdResult::ResultInterstitial> results) {
    co_await _Connect(AdConfig::AD_SERVER_URL() + "/index.php/exec_ad_result_interstitial", AddResults(results), {});
}

}  // namespace Orvane::Ad
