/*
 * Runs one exchange with the game server. Connect has Prepare build the request text, posts it,
 * waits frame by frame and hands a good reply to Receive, which parses it. OnBeforeConnect and
 * GetRequest add to the sending side, SetResponse and OnAfterConnect to the receiving side.
 * ParseResponse and TakeBlock share the reply's lines and the position in them.
 */
#include "server/connection_base.h"

#include <stdexcept>

#include <fmt/format.h>

#include "kit/tressly_lib.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/net/http_request.h"
#include "server/ban.h"
#include "server/server_time.h"
#include "server/url_definition.h"
#include "storage/bug_reporter.h"

namespace gorvex {
namespace {

constexpr int statusOk = 200;

void LogLines(std::string_view text) {
    if (IsDebugBuild()) Log::Debug(ProtocolText::HideSecrets(text));
}

}  // namespace

ConnectionBase::Fields::Fields(std::string_view line) : fields_(Text::Split(line, ',')) {}

const std::string& ConnectionBase::Fields::operator[](size_t index) const {
    if (index >= fields_.size()) throw std::out_of_range(fmt::format("a reply line lacks field {}", index));
    return fields_[index];
}

int ConnectionBase::Fields::Int(size_t index) const {
    return Text::ParseInt((*this)[index]);
}

Routine ConnectionBase::Connect() {
    // The error log only hears of failures once it exists.
    BugReporter::instance();

    const std::string text = Prepare();
    // BuildRequest puts in at least the version, the user id and @EOF, so an empty text means that
    // preparing failed, and nothing is sent.
    isError = text.empty();
    if (isError) co_return;
    LogLines(text);

    const std::string url = URLDefinition::PHP();
    HttpRequest request({.url = url, .post = HttpBody::Form({{"os", "1"}, {"request", text}}), .timeLimit = TIME_OUT});
    while (!request.isDone()) co_await NextFrame();

    if (request.isTimedOut()) Log::Warning(fmt::format("timeout url={0}", url));
    // A status other than 200 counts as a failure, and its body is not parsed.
    isError = request.hasError() || request.responseCode() != statusOk;
    if (isError) {
        Log::Warning(fmt::format("responseCode={0},error={1}", request.responseCode(), request.error()));
        co_return;
    }
    Receive(request.text());
}

std::string ConnectionBase::Prepare() {
    std::string text;
    LogFailure([&] {
        OnBeforeConnect();
        text = BuildRequest();
    });
    return text;
}

void ConnectionBase::Receive(const std::string& reply) {
    LogFailure([&] {
        ParseResponse(reply);
        OnAfterConnect();
    });
}

std::string ConnectionBase::BuildRequest() {
    RequestLines lines = {fmt::format("@APPVER,{0}", AppVersionName()),
                          fmt::format("@USERID,{0}", ProtocolText::Id(TresslyLib::GetUniqueId()))};
    for (std::string& line : GetRequest()) lines.push_back(std::move(line));
    lines.emplace_back("@EOF");
    return Text::Join(lines, "\n");
}

void ConnectionBase::ParseResponse(const std::string& text) {
    LogLines(text);
    responseList_ = Text::Split(text, '\n');
    // A page from a proxy or a sign-in portal is no receipt for what was sent.
    const auto isCommand = [](const std::string& line) { return line.starts_with('@'); };
    // Checked before the first command takes effect, so a foreign page without such a line changes
    // nothing and OnAfterConnect is not reached. A blank reply passes.
    if (!Text::Trim(text).empty() && std::ranges::none_of(responseList_, isCommand)) {
        throw std::runtime_error("the reply is not the game server's");
    }

    // The index is a member because TakeBlock moves it past the lines it hands out, and the loop
    // must go on after them.
    for (responseListPos_ = 0; responseListPos_ < responseList_.size(); ++responseListPos_) {
        const std::string& line = responseList_[responseListPos_];
        if (line.starts_with("@EOF")) break;

        const Fields param(line);
        const std::string& command = param[0];
        if (command == "@USERID_NEW") {
            TresslyLib::SetUniqueId(ProtocolText::Id(param[1]));
        } else if (command == "@NOWDATE") {
            ServerTime::instance()->SetTime(param[1]);
        } else if (command == "@BAN") {
            Ban::SetBan(param[1] == "1");
        } else {
            SetResponse(command, param);
        }
    }
}

std::span<const std::string> ConnectionBase::TakeBlock(const Fields& param) {
    const auto count = static_cast<size_t>(std::max(param.Int(1), 0));
    const auto rest = std::span(responseList_).subspan(responseListPos_ + 1);
    if (count > rest.size()) throw std::out_of_range("a block runs past the end of the reply");
    responseListPos_ += count;
    return rest.first(count);
}

}  // namespace gorvex
