/*
 * Stores what a parsed request carries, then runs its one action and builds the reply from the
 * lines that the action returns. Storing comes first, so the action works on records that already
 * hold this request's changes. A suspended player goes through the same steps; the reply says so,
 * and the boot reply is told.
 */
#include "backend/game_server.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/boot_reply.h"
#include "backend/transfer.h"

namespace gorvex::backend {
namespace {

using Action = GameRequest::Action;

// The app logs this at its first start after an install.
constexpr std::string_view FIRST_START_NOTE = "INIT,prefs version not found";

bool IsFirstStart(const GameRequest& request) {
    return std::ranges::any_of(request.playLog, [](const auto& line) { return line.ends_with(FIRST_START_NOTE); });
}

void Store(const GameRequest& request, Records& records, DateTime utcNow) {
    const std::string& user = request.userId;
    records.NoteVisit(user, request.appVersion, utcNow.ToString());
    if (request.action == Action::Boot) records.NoteOtherIds(user, request.oldUserId, request.deviceId);
    // Done before the update below, so that this request's own changes are written after the old
    // mirror has been set aside.
    if (IsFirstStart(request)) SetMirrorAside(records, user);

    records.UpdateMirror(user, Install::Current, request.changes);
    records.AddPlayLog(user, request.playLog);
    records.AddReceipts(user, request.receipts);
    if (!request.errorReport.empty()) records.AddErrorReport(user, request.errorReport);
}

bool IsSuspended(const Settings& settings, const std::string& user) {
    return std::ranges::find(settings.suspendedUsers, user) != settings.suspendedUsers.end();
}

}  // namespace

Response AnswerGameRequest(const GameRequest& request, Records& records, const Settings& settings,
                           const std::vector<std::string>& limitedSets, DateTime utcNow) {
    Store(request, records, utcNow);

    const std::string& user = request.userId;
    const bool isSuspended = IsSuspended(settings, user);
    std::vector<std::string> lines;
    switch (request.action) {
        case Action::Upload: break;
        case Action::Boot: lines = BootReply(request, records, settings, limitedSets, utcNow, isSuspended); break;
        case Action::CreateCode: lines = {"@INHERIT_CREATE," + IssueCode(records, user)}; break;
        case Action::LoadCode: lines = LoadByCode(records, user, request.code); break;
        // Confirming and resetting add no line, so their reply looks like that of a plain upload.
        case Action::ConfirmCode: ConfirmCode(records, user, request.code); break;
        case Action::ResetCode: ResetCode(records, user, request.code); break;
        case Action::Restore: lines = Restore(records, user); break;
    }
    lines.emplace_back("@EOF");
    // A bool under {:d} prints as 1 or 0. An upload by a player who is not suspended gets the date
    // line, "@BAN,0" and "@EOF", with no newline at the end.
    return {.body = fmt::format("@NOWDATE,{}\n@BAN,{:d}\n{}", utcNow.ToString(), isSuspended, fmt::join(lines, "\n"))};
}

}  // namespace gorvex::backend
