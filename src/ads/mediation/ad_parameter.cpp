/*
 * Reads texts from a network's parameters and turns the whole list into one line for the log.
 */
#include "ads/mediation/ad_parameter.h"

#include "platform/core/text.h"

namespace Orvane::Ad {
namespace {

// std::visit picks the overload by the kind held, so a key never reaches the one for plain texts.
struct LogText {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const ApiKey&) const { return ApiKey::mask; }
    std::string operator()(int number) const { return std::to_string(number); }
    std::string operator()(const std::shared_ptr<InHouseAd>& ad) const { return ad->bannerUrl; }
};

}  // namespace

// The result refers into the list, so it holds only while that item stays unchanged.
const std::string& TextAt(const ParameterList& parameter, size_t index) {
    const Parameter& item = parameter.at(index);
    const auto* key = std::get_if<ApiKey>(&item);
    return key ? key->text : std::get<std::string>(item);
}

std::string ToLogText(const ParameterList& parameter) {
    std::vector<std::string> texts;
    for (const Parameter& item : parameter) texts.push_back(std::visit(LogText{}, item));
    return gorvex::Text::Join(texts, ",");
}

}  // namespace Orvane::Ad
