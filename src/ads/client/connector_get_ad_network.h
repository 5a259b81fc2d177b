// Fetches the networks that a manager is to use. Networks that this app does not know are passed over.
#pragma once

#include "ads/client/connector.h"
#include "ads/mediation/ad_network.h"

namespace Orvane::Ad {

class ConnectorGetAdNetwork : public Connector {
public:
    template <class Id>
    struct Info {
        Id id;
        ParameterList parameter;
        int priority = 0;
    };
    using AdInfo = Info<AdNetwork::Id>;
    using MovieInfo = Info<AdNetworkMovie::Id>;
    using InterstitialInfo = Info<AdNetworkInterstitial::Id>;

    Routine Connect(std::string adType);
    // Reads the ad server's response as Connect does.
    void Receive(gorvex::ByteSpan body);

    // Whole only after a success.
    std::vector<AdInfo> adInfos;
    int reloadTime = 0;
    std::vector<MovieInfo> movieInfos;
    std::vector<InterstitialInfo> interstitialInfos;

private:
    void Clear();
    void ParseResponse(const PackMap& response);
};

}  // namespace Orvane::Ad
