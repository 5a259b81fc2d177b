/*
 * Answers whole requests: Handle picks a path by method and turns exceptions into statuses. GET
 * and HEAD read the assets and the clock without a lock, so the front's threads may run them side
 * by side. A POST holds mutex_ to its end and does its work on the records in one transaction,
 * committed only once the response is made. A game request from an unknown player must first pass
 * RefuseNewPlayer, and counts against its peer only after the commit.
 */
#include "backend/service.h"

#include <chrono>

#include <fmt/format.h>

#include "backend/ad_server.h"
#include "backend/game_request.h"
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
    // Rounded down to whole ticks since 1970, then moved to DateTime's own origin by adding the
    // ticks of that day.
    const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(1970, 1, 1).ticks() + sinceEpoch.count();
}

fs::path MakePrivateFolder(const fs::path& home) {
    fs::path folder = home / "server";
    // True only when it made a folder, so a home that was already there keeps its permissions.
    if (fs::create_directories(home)) fs::permissions(home, fs::perms::owner_all);
    fs::create_directory(folder);
    // Set at each start, so a server folder left open to others by an earlier run is narrowed too.
    fs::permissions(folder, fs::perms::owner_all);
    return folder;
}

// One back end stands in for the servers of every environment.
std::string_view WithoutEnvironment(std::string_view path) {
    for (const std::string_view prefix : {"/dev/", "/ads/development/", "/ads/staging/", "/ads/production/"}) {
        // Less one, to keep the slash that ends the prefix: "/dev/" has 5 characters, so
        // "/dev/time" is cut at 4 and gives "/time". Only one prefix is taken off.
        if (path.starts_with(prefix)) return path.substr(prefix.size() - 1);
    }
    return path;
}

// Room comes back only when the operator makes it, so a client need not ask again soon.
constexpr int FULL_RETRY_SECONDS = 600;

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. The
// folder must exist before records_ opens its database there.
Service::Service(const Options& options)
    : assets_(options.assets.empty() ? DefaultAssetsPath() : options.assets),
      utcTicks_(options.utcTicks ? options.utcTicks : SystemUtcTicks),
      operatorFile_(MakePrivateFolder(options.home) / "operator.json"),
      records_(operatorPath().parent_path() / "gorvex.sqlite", options.durable, {},
               // Called with the mutex held, as every use of the records is.
               [this](std::string_view kind, std::string note) { refusals_.Note(kind, note, utcTicks_()); }),
      limitedSets_(ReadLimitedSets(assets_)) {}

Response Service::Handle(const Request& request) {
    try {
        const std::string_view path = WithoutEnvironment(request.path);
        if (request.body.size() > MAX_BODY_SIZE) return {.status = Status::TooLarge};
        if (request.method == "GET" || request.method == "HEAD") return Get(path);
        if (request.method == "POST") return Post(path, request);
        return {.status = Status::MethodNotAllowed};
    } catch (const MalformedRequest& error) {
        // The client is told what was malformed; the text of other exceptions goes only to the
        // log.
        return {.status = Status::BadRequest, .body = error.what()};
    } catch (const std::exception& error) {
        Log::Exception(error);
        return {.status = Status::ServerError};
    }
}

Response Service::Get(std::string_view path) const {
    // With no lock here, a clock given in the options must bear calls from several threads at
    // once.
    if (path == "/time") return {.body = Now().ToString()};
    return ServeResource(assets_, path);
}

Response Service::Post(std::string_view path, const Request& request) {
    const std::scoped_lock lock(mutex_);
    const Settings& settings = operatorFile_.Current();
    try {
        records_.LimitDisk(settings.databaseBytes);
        if (path != "/gorvex.php") {
            Transaction transaction = records_.Begin();
            Response response = AnswerAdRequest(path, request, records_, settings.ads);
            transaction.Commit();
            return response;
        }
        // Parsed before a transaction begins; a MalformedRequest passes the catch below and
        // becomes a 400 in Handle.
        return Store(ParseGameRequest(request.body), request.peer, settings);
    } catch (const DatabaseFull& error) {
        // The Transaction is already gone here, uncommitted, as unwinding destroys it before the
        // handler runs.
        refusals_.Note("full",
                       fmt::format("Refused a store: {}; raise database_mib in {} or make room on the disk",
                                   error.what(), operatorPath().string()),
                       utcTicks_());
        return {.status = Status::Unavailable,
                .body = "The server has no room to store this now.",
                .retryAfter = FULL_RETRY_SECONDS};
    }
}

// A request that names a player unknown so far starts that player, which is what the limits of new players hold.
Response Service::Store(const GameRequest& game, const std::string& peer, const Settings& settings) {
    Transaction transaction = records_.Begin();
    const bool isNewPlayer = !records_.IsKnown(game.userId);
    if (isNewPlayer) {
        // Returns without Commit, before anything of the game request is answered.
        if (std::optional<Response> refusal = RefuseNewPlayer(peer, settings)) return *std::move(refusal);
    }
    Response response = AnswerGameRequest(game, records_, settings, limitedSets_, Now());
    transaction.Commit();
    // After the commit, so a store that throws uses up none of the peer's allowance. mutex_ is
    // held since the check, so two new players cannot both pass on the same count.
    if (isNewPlayer) newPlayers_.Started(peer, utcTicks_());
    return response;
}

std::optional<Response> Service::RefuseNewPlayer(const std::string& peer, const Settings& settings) {
    const int64_t ticks = utcTicks_();
    const Records::Room room = records_.RoomForNewPlayer();
    if (room != Records::Room::Enough) {
        refusals_.Note(room == Records::Room::TooManyPlayers ? "players" : "nearly full",
                       room == Records::Room::TooManyPlayers
                           ? std::string("Refused a new player: the database holds as many players as it may")
                           : fmt::format("Refused a new player: the database is near its {} MiB, and what is left is "
                                         "kept for the players it has; raise database_mib in {}",
                                         settings.databaseBytes >> 20, operatorPath().string()),
                       ticks);
        return Response{.status = Status::Unavailable,
                        .body = "The server takes no new players now.",
                        .retryAfter = FULL_RETRY_SECONDS};
    }
    // Zero means allowed; anything else goes out as the seconds of Retry-After.
    const int wait = newPlayers_.SecondsUntilAllowed(peer, ticks);
    if (wait == 0) return std::nullopt;
    refusals_.Note("address", fmt::format("Refused a new player from {}: it started as many as it may lately", peer),
                   ticks);
    return Response{.status = Status::TooManyRequests,
                    .body = "Too many new players from this address; try later.",
                    .retryAfter = wait};
}

DateTime Service::Now() const {
    return DateTime(utcTicks_());
}

}  // namespace gorvex::backend
