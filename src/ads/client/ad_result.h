// What became of each advert, kept in a file until the ad server has accepted it. Every response of that server may
// change when the log is uploaded, and whether it is mirrored as analytics events.
#pragma once

#include <filesystem>

#include "ads/ad_config.h"
#include "kit/singleton_component.h"
#include "storage/binary_stream.h"

namespace Orvane::Ad {

class AdResult : public gorvex::SingletonComponent<AdResult> {
public:
    // The length at which a list is uploaded also in the mode InBoot.
    static constexpr size_t batchSize = 100;

    struct Result {
        AdConfig::ResultType resultType;
        AdNetwork::Id adNetworkId;
    };
    struct ResultMovie {
        AdConfig::ResultTypeMovie resultType;
        AdNetworkMovie::Id movieId;
    };
    struct ResultInterstitial {
        AdConfig::ResultType resultType;
        AdNetworkInterstitial::Id adNetworkId;
    };

    static std::filesystem::path path();

    void OnFinishReloadBanner(AdNetwork::Id id, bool result);
    void OnClickBanner(AdNetwork::Id id);
    void OnShowMovie(AdNetworkMovie::Id id);
    void OnFinishMovie(AdNetworkMovie::Id id, bool success);
    void OnClickInterstitial(AdNetworkInterstitial::Id id);
    void OnFinishShowInterstitial(AdNetworkInterstitial::Id id, bool result);

    const std::vector<Result>& results() const { return results_; }
    const std::vector<ResultMovie>& resultsMovie() const { return resultsMovie_; }
    const std::vector<ResultInterstitial>& resultsInterstitial() const { return resultsInterstitial_; }

    // Both reach the file with the next save.
    AdConfig::ResultSendMode resultSendMode = AdConfig::ResultSendMode::EveryTime;
    bool enableAnalytics = false;

protected:
    void OnCreate() override { Load(); }

private:
    void Start() override;
    void OnPause(bool paused) override;

    void AddResult(Result record) { Add(results_, record, "banner_", "ad_network"); }
    void AddResult(ResultMovie record) { Add(resultsMovie_, record, "movie_", "movie_network"); }
    void AddResultInterstitial(ResultInterstitial record) {
        Add(resultsInterstitial_, record, "interstitial_", "ad_network");
    }
    template <class Record>
    void Add(std::vector<Record>& list, Record record, const char* eventPrefix, const char* eventKey);

    void SendResult();
    Routine _SendResult();
    template <class Upload, class Record>
    Routine Send(const std::vector<Record>* list, std::optional<size_t>* accepted);

    void Init();
    void Load();
    void Save() const;
    void Read(gorvex::BinaryReader& reader);
    void Write(gorvex::BinaryWriter& writer) const;

    std::vector<Result> results_;
    std::vector<ResultMovie> resultsMovie_;
    std::vector<ResultInterstitial> resultsInterstitial_;
    bool connecting_ = false;
};

}  // namespace Orvane::Ad
