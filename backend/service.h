// Everything that the back end answers, without sockets. Any thread may call it.
#pragma once

#include <mutex>
#include <optional>
#include <string_view>

#include "backend/game_request.h"
#include "backend/http.h"
#include "backend/new_players.h"
#include "backend/operator_file.h"
#include "backend/options.h"
#include "backend/records.h"
#include "backend/refusal_notes.h"

namespace gorvex::backend {

class Service {
public:
    explicit Service(const Options& options);

    // Never raises: a fault becomes the status of the answer.
    Response Handle(const Request& request);

    const std::filesystem::path& operatorPath() const { return operatorFile_.path(); }

    // Lends out what has been stored, between two requests.
    template <class Reader>
    auto Inspect(Reader&& reader) {
        const std::scoped_lock lock(mutex_);
        return reader(records_);
    }

private:
    Response Get(std::string_view path) const;
    Response Post(std::string_view path, const Request& request);
    Response Store(const GameRequest& game, const std::string& peer, const Settings& settings);
    std::optional<Response> RefuseNewPlayer(const std::string& peer, const Settings& settings);
    DateTime Now() const;

    std::filesystem::path assets_;
    std::function<int64_t()> utcTicks_;
    std::mutex mutex_;  // guards what follows
    OperatorFile operatorFile_;
    Records records_;
    std::vector<std::string> limitedSets_;
    NewPlayers newPlayers_;
    RefusalNotes refusals_;
};

}  // namespace gorvex::backend
