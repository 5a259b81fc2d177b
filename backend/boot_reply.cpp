#include "backend/boot_reply.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "backend/app_version.h"
#include "platform/core/text.h"

namespace gorvex::backend {
namespace {

using Lines = std::vector<std::string>;

constexpr TimeSpan JAPAN_OFFSET = TimeSpan::FromHours(9);

void AddBlock(Lines& reply, std::string_view command, const Lines& lines) {
    if (lines.empty()) return;
    reply.push_back(fmt::format("{},{}", command, lines.size()));
    reply.insert(reply.end(), lines.begin(), lines.end());
}

template <class Value>
Lines PairLines(const std::map<std::string, Value>& table) {
    Lines lines;
    for (const auto& [key, value] : table) lines.push_back(fmt::format("{},{}", key, value));
    return lines;
}

std::string WindowLine(std::string_view name, const Window& window) {
    return fmt::format("{},{},{}", name, window.start.ToString(), window.end.ToString());
}

// The sets take turns. A whole round is announced, so that the turns go on while the app is offline.
Lines RotationLines(const Lines& sets, int days, DateTime japanNow) {
    const int64_t length = TimeSpan::FromDays(days).ticks;
    const int64_t first = japanNow.ticks() / length;
    Lines lines;
    for (int64_t turn = first; turn < first + std::ssize(sets); ++turn) {
        const Window window = {.start = DateTime(turn * length), .end = DateTime((turn + 1) * length)};
        lines.push_back(WindowLine(sets[turn % std::ssize(sets)], window));
    }
    return lines;
}

Lines LimitedLines(const Settings& settings, const Lines& sets, DateTime japanNow) {
    Lines lines;
    for (const auto& [set, window] : settings.limitedWindows) lines.push_back(WindowLine(set, window));
    if (!lines.empty() || sets.empty()) return lines;
    if (settings.limitedRotationDays > 0) return RotationLines(sets, settings.limitedRotationDays, japanNow);
    // Without any line the app would keep the windows that it has.
    return {WindowLine(sets.front(), {.start = japanNow, .end = japanNow})};
}

// Hands out the gifts and messages that are due to one player.
class Courier {
public:
    Courier(Lines& reply, Records& records, std::string_view user, DateTime japanNow)
        : reply_(reply), records_(records), user_(user), japanNow_(japanNow) {}

    void DeliverMessages(const std::vector<Delivery>& messages) {
        for (const Delivery& message : messages) Deliver("message", message);
    }

    // The app heeds only the last line of each kind, so the gifts are added up.
    void DeliverGifts(const std::vector<Gift>& gifts) {
        std::map<std::string, int64_t> totals;
        for (const Gift& gift : gifts) {
            if (!Deliver("gift", gift.delivery)) continue;
            totals["@HEART"] += gift.hearts;
            totals["@HEART_PAID"] += gift.paidHearts;
            totals["@HOLDER"] += gift.heartCases;
            totals["@ADD_WIN"] += gift.wins;
            for (const auto& [id, copies] : gift.pictures) totals["@ADD_CLCT," + id] += copies;
        }
        for (const auto& [command, total] : totals) {
            const int64_t amount = std::min<int64_t>(total, std::numeric_limits<int>::max());
            if (amount > 0) reply_.push_back(fmt::format("{},{}", command, amount));
        }
    }

private:
    bool Deliver(std::string_view kind, const Delivery& delivery) {
        const auto& users = delivery.users;
        const bool isAddressed = users.empty() || std::ranges::find(users, user_) != users.end();
        if (!isAddressed || !delivery.window.Holds(japanNow_)) return false;
        if (!delivery.id.empty() && !records_.MarkDelivered(user_, kind, delivery.id)) return false;
        if (!delivery.text.empty()) AddBlock(reply_, "@INFO", Text::Split(delivery.text, '\n'));
        return true;
    }

    Lines& reply_;
    Records& records_;
    std::string_view user_;
    DateTime japanNow_;
};

}  // namespace

Lines BootReply(const GameRequest& request, Records& records, const Settings& settings, const Lines& limitedSets,
                DateTime utcNow, bool isSuspended) {
    Lines reply;
    // First, because an outdated app ignores what follows the version, and would lose its switches.
    AddBlock(reply, "@SWITCH", PairLines(settings.switches));
    reply.push_back("@VERSION," + settings.minimumVersion);
    // An app that is about to stop must not use up what is given only once.
    if (isSuspended || ParseAppVersion(request.appVersion) < ParseAppVersion(settings.minimumVersion)) return reply;

    const DateTime japanNow = utcNow + JAPAN_OFFSET;
    AddBlock(reply, "@LIMITED", LimitedLines(settings, limitedSets, japanNow));
    AddBlock(reply, "@SHOP", PairLines(settings.prices));
    if (const auto& event = settings.heartEvent) {
        reply.push_back("@HEART_EVENT," + WindowLine(event->title, event->window));
    }
    // The app asks for a code only while it has none, so a used one is taken from it.
    if (const auto code = records.LatestCodeOf(request.userId)) {
        reply.push_back("@INHERIT_CODE," + (code->claimant.empty() ? code->code : ""));
    }

    Courier courier(reply, records, request.userId, japanNow);
    courier.DeliverMessages(settings.messages);
    courier.DeliverGifts(settings.gifts);
    return reply;
}

}  // namespace gorvex::backend
