// Loads a bundle from the cache, or downloads it and, once it has proved sound, puts it there. Files are read,
// checked and written on another thread.
//
//     BundleRequest request(url, version);
//     co_await Until([&] { return request.isDone(); });
#pragma once

#include <future>
#include <optional>
#include <string>

#include "platform/net/bundle.h"
#include "platform/net/http_request.h"

namespace gorvex {

class BundleRequest final : public Transfer {
public:
    static constexpr double defaultTimeLimit = 60;

    // The limit is that of the download, in seconds on the game clock.
    BundleRequest(std::string url, int version, double timeLimit = defaultTimeLimit);
    ~BundleRequest() override;

    // Null until it is done, and after an error.
    const BundlePtr& bundle() const { return bundle_; }
    bool hasError() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool isTimedOut() const { return isTimedOut_; }
    float progress() const { return progress_; }

private:
    bool Advance() override;
    bool AdvanceDownload();
    bool AdvanceUnpacking();
    void StartDownload();

    std::string url_;
    std::filesystem::path cacheFile_;
    double deadline_;
    bool isFromCache_ = false;
    std::optional<HttpRequest> download_;
    std::future<std::vector<Bundle::Entry>> unpacking_;

    BundlePtr bundle_;
    std::string error_;
    bool isTimedOut_ = false;
    float progress_ = 0;
};

}  // namespace gorvex
