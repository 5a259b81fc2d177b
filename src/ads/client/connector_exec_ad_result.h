// The three uploads of the result log.
#pragma once

#include "ads/client/ad_result.h"
#include "ads/client/connector.h"

namespace Orvane::Ad {

// Each class posts one kind of record to its own address. Connect takes the list by value, so
// records logged during the wait do not alter the upload.
class ConnectorExecAdResult : public Connector {
public:
    Routine Connect(std::vector<AdResult::Result> results);
};

class ConnectorExecAdResultMovie : public Connector {
public:
    Routine Connect(std::vector<AdResult::ResultMovie> results);
};

class ConnectorExecAdResultInterstitial : public Connector {
public:
    Routine Connect(std::vector<AdResult::ResultInterstitial> results);
};

}  // namespace Orvane::Ad
