// The values that the ad server sends for one network. Their layout is that network's; only its adapter reads them.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Orvane::Ad {

// A text that must stay out of the log.
struct ApiKey {
    static constexpr char mask[] = "***";

    std::string text;
};

struct InHouseAd {
    std::string bannerUrl;  // of the bundle that holds its picture
    std::string urlScheme;  // of the advertised app
    std::string clickUrl;
    int priority = 0;
};

using Parameter = std::variant<std::string, ApiKey, int, std::shared_ptr<InHouseAd>>;
using ParameterList = std::vector<Parameter>;

// Raises when the item is missing, or neither a text nor a key.
const std::string& TextAt(const ParameterList& parameter, size_t index);
// The items joined by commas, with keys masked.
std::string ToLogText(const ParameterList& parameter);

}  // namespace Orvane::Ad
