/*
 * Posts a MessagePack map over HTTP and handles the map that comes back. _Connect joins the common
 * fields with those of the subclass, waits for the request and hands the body to Receive.
 * ParseResponse then applies the log settings to AdResult before the subclass sees the response.
 */
#include "ads/client/connector.h"

#include "ads/ad_config.h"
#include "ads/client/ad_result.h"
#include "platform/core/device.h"
#include "platform/net/http_request.h"

namespace Orvane::Ad {

using namespace gorvex;

int Connector::OS_CODE() {
    return IsDevelopmentRun() ? AdConfig::OS_CODE_OTHER : AdConfig::OS_CODE_ANDROID;
}

PackMap Connector::CreatePostData() {
    return {{"app_code", {AdConfig::appCode()}},
            {"ver_lib", {AdConfig::LIBRARY_VERSION}},
            {"os_code", {OS_CODE()}},
            {"ver_app", {AdConfig::appVersion()}},
            // The scene layer is built with the app and has no version of its own.
            {"ver_engine", {std::string(AppVersionName())}}};
}

// The arguments are taken by value because the routine goes on after its caller's temporaries are
// gone.
Routine Connector::_Connect(std::string url, OnCreatePostData onCreatePostData, OnParseResponse onParseResponse) {
    success_ = false;
    PackMap fields = CreatePostData();
    if (onCreatePostData) onCreatePostData(fields);
    const PackValue postData{std::move(fields)};
    if (IsDebugBuild()) Log::Debug(url + "\n" + ToStringMessagePackData(postData));

    HttpRequest request({.url = url,
                         .post = HttpBody{"application/octet-stream", EncodeMessagePack(postData)},
                         .timeLimit = timeLimit,
                         .maxSize = maxResponseSize});
    co_await Until([&] { return request.isDone(); });
    // A transport error is only logged, also in a debug build; success() stays false.
    if (request.hasError()) {
        Log::Warning(request.error());
        co_return;
    }
    Receive(request.bytes(), onParseResponse);
}

void Connector::Receive(ByteSpan body, const OnParseResponse& onParseResponse) {
    success_ = false;
    try {
        ParseResponse(body, onParseResponse);
        // Reached only if decoding, the settings and the subclass's handler all finished without
        // an exception.
        success_ = true;
    } catch (const std::exception& error) {
        Log::Exception(error);
        if (IsDebugBuild()) throw;
    }
}

void Connector::ParseResponse(ByteSpan body, const OnParseResponse& onParseResponse) {
    const PackValue value = DecodeMessagePack(body);
    // This refers into the decoded value, which therefore has to live until the handler returns.
    const PackMap& response = value.map();
    if (IsDebugBuild()) Log::Debug(ToStringMessagePackData(value));

    // Both settings are optional, and an absent one keeps its present value. They take effect even
    // if the handler below throws afterwards.
    if (const PackValue* mode = Find(response, "result_send_mode")) {
        AdResult::instance()->resultSendMode = static_cast<AdConfig::ResultSendMode>(Text::ParseInt(mode->text()));
    }
    if (const PackValue* analytics = Find(response, "analytics")) {
        AdResult::instance()->enableAnalytics = analytics->text() == "1";
    }
    if (onParseResponse) onParseResponse(response);
}

}  // namespace Orvane::Ad
