#include "backend/service.h"

#include <chrono>

#include "backend/ad_server.h"
#include "backend/game_server.h"
#include "backend/resources.h"
#include "platform/core/device.h"
#include "platform/core/log.h"

namespace gorvex::backend {
namespace {

namespace fs = std::filesystem;

// Not DateTime::UtcNow, which is the clock of the device and belongs to the game's thread.
int64_t SystemUtcTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(1970, 1, 1).ticks() + sinceEpoch.count();
}

fs::path MakePrivateFolder(const fs::path& home) {
    fs::path folder = home / "server";
    if (fs::create_directories(home)) fs::permissions(home, fs::perms::owner_all);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    return folder;
}

// One back end stands in for the servers of every environment.
std::string_view WithoutEnvironment(std::string_view path) {
    for (const std::string_view prefix : {"/dev/", "/ads/development/", "/ads/staging/", "/ads/production/"}) {
        if (path.starts_with(prefix)) return path.substr(prefix.size() - 1);
    }
    return path;
}

}  // namespace

Service::Service(const Options& options)
    : assets_(options.assets.empty() ? DefaultAssetsPath() : options.assets),
      utcTicks_(options.utcTicks ? options.utcTicks : SystemUtcTicks),
      operatorFile_(MakePrivateFolder(options.home) / "operator.json"),
      records_(operatorPath().parent_path() / "gorvex.sqlite", options.durable),
      limitedSets_(ReadLimitedSets(assets_)) {}

Response Service::Handle(const Request& request) {
    try {
        const std::string_view path = WithoutEnvironment(request.path);
        if (request.body.size() > MAX_BODY_SIZE) return {.status = Status::TooLarge};
        if (request.method == "GET" || request.method == "HEAD") return Get(path);
        if (request.method == "POST") return Post(path, request);
        return {.status = Status::MethodNotAllowed};
    } catch (const MalformedRequest& error) {
        return {.status = Status::BadRequest, .body = error.what()};
    } catch (const std::exception& error) {
        Log::Exception(error);
        return {.status = Status::ServerError};
    }
}

Response Service::Get(std::string_view path) const {
    if (path == "/time") return {.body = Now().ToString()};
    return ServeResource(assets_, path);
}

Response Service::Post(std::string_view path, const Request& request) {
    const std::scoped_lock lock(mutex_);
    const Settings& settings = operatorFile_.Current();
    Transaction transaction = records_.Begin();
    Response response = path == "/gorvex.php"
                            ? AnswerGameRequest(ParseGameRequest(request.body), records_, settings, limitedSets_, Now())
                            : AnswerAdRequest(path, request, records_, settings.ads);
    transaction.Commit();
    return response;
}

DateTime Service::Now() const {
    return DateTime(utcTicks_());
}

}  // namespace gorvex::backend
