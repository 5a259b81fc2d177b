/*
 * Turns a posted form into one GameRequest, or throws at the first thing that does not fit, so the
 * caller never sees a half-read request. The parser walks one view over the text: NextLine cuts a
 * line off its front, and the command on that line decides which method takes the lines behind it.
 * The two opening lines stand in a fixed order, the commands after them in any, up to the "@EOF"
 * line that must come last.
 */
#include "backend/game_request.h"

#include <algorithm>

#include "backend/app_version.h"
#include "backend/http.h"
#include "backend/wire_text.h"
#include "platform/core/text.h"

namespace gorvex::backend {
namespace {

using Action = GameRequest::Action;

constexpr size_t MAX_ID_LENGTH = 128;
constexpr int MAX_VALUES = 64;
constexpr int MAX_PICTURES = 4096;
constexpr int MAX_LOG_LINES = 500'000;
constexpr size_t MAX_RECEIPTS = 4096;

void Require(bool isTrue, const char* complaint) {
    if (!isTrue) throw MalformedRequest(complaint);
}

// What stands before the first separator, and everything behind it.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    if (at == text.npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

// An id is named in the console's notes of refused records, so it is text of one line, without a character that a
// terminal would act upon (DEL and the C1 controls too, such as the one that begins an escape sequence).
std::string ReadId(std::string_view text) {
    Require(text.size() <= MAX_ID_LENGTH && text.find(',') == text.npos && Text::StripControl(text) == text, "bad id");
    return std::string(text);
}

// Text that is no number becomes -1 and fails like a negative count. Callers pass the room still
// left, so `most` shrinks as the request fills.
int ReadCount(std::string_view text, int most) {
    const int count = Text::TryParseInt(text).value_or(-1);
    Require(count >= 0 && count <= most, "bad count");
    return count;
}

class Parser {
public:
    explicit Parser(std::string_view text) : rest_(text) {}

    GameRequest Parse() {
        request_.appVersion = ReadId(ArgumentOf("@APPVER"));
        Require(ParseAppVersion(request_.appVersion).has_value(), "bad app version");
        request_.userId = ReadId(ArgumentOf("@USERID"));
        Require(!request_.userId.empty(), "no user id");

        for (std::string_view line = NextLine(); line != "@EOF"; line = NextLine()) ReadCommand(line);
        // A single newline after "@EOF" is eaten with that line; one more byte is refused.
        Require(rest_.empty(), "lines after the end");
        return std::move(request_);
    }

private:
    std::string_view NextLine() {
        // This also ends the reading loops when "@EOF" is missing: they run out of text and throw
        // here.
        Require(!rest_.empty(), "cut short");
        const auto [line, rest] = Cut(rest_, '\n');
        rest_ = rest;
        return line;
    }

    std::string_view ArgumentOf(std::string_view expected) {
        const auto [command, argument] = Cut(NextLine(), ',');
        Require(command == expected, "bad opening lines");
        return argument;
    }

    void ReadCommand(std::string_view line) {
        const auto [command, argument] = Cut(line, ',');
        if (command == "@PLAY_LOG") return ReadPlayLog(argument);
        if (command == "@GAMEDATA") return ReadValues(argument);
        if (command == "@COLLECTION") return ReadPictures(argument);
        if (command == "@RECEIPT") return ReadReceipt(argument);
        if (command == "@ERROR_REPORT") return ReadErrorReport(argument);
        if (command == "@GET_ITEM") return SetAction(Action::Boot);
        if (command == "@INHERIT_CREATE") return SetAction(Action::CreateCode);
        if (command == "@COLLECTION_LOAD") return SetAction(Action::LoadCode, argument);
        if (command == "@COLLECTION_LOAD_SUCCESS") return SetAction(Action::ConfirmCode, argument);
        if (command == "@COLLECTION_LOAD_RESET") return SetAction(Action::ResetCode, argument);
        if (command == "@COLLECTION_RESTORE") return SetAction(Action::Restore);
        if (command == "@OLDUSERID") {
            request_.oldUserId = ReadId(argument);
        } else if (command == "@NEWUSERID") {
            request_.deviceId = ReadId(argument);
        } else if (line.starts_with('{')) {
            // The debug exchange sends a bare receipt and its detail.
            AddReceipt({.resultCode = "Test", .receipt = std::string(line), .detail = std::string(NextLine())});
        } else {
            // A command of a later release is passed over.
            Require(line.starts_with('@'), "stray line");
        }
    }

    // Upload doubles as "no action yet", so a second action is refused even when it repeats the
    // first. The code ends at the first comma; actions without an argument leave it empty.
    void SetAction(Action action, std::string_view argument = {}) {
        Require(request_.action == Action::Upload, "two actions");
        request_.action = action;
        request_.code = Cut(argument, ',').first;
    }

    void ReadPlayLog(std::string_view count) {
        // The limit holds for all play logs of a request together: after 300,000 lines a further
        // block may bring 200,000. Lines are taken by count, so one that begins with "@" is still
        // a log line.
        const int room = MAX_LOG_LINES - static_cast<int>(request_.playLog.size());
        for (int left = ReadCount(count, room); left > 0; --left) request_.playLog.emplace_back(NextLine());
    }

    void ReadValues(std::string_view count) {
        auto& values = request_.changes.values;
        for (int left = ReadCount(count, MAX_VALUES - static_cast<int>(values.size())); left > 0; --left) {
            // Only the first comma cuts: "k,1,2" has the value "1,2". A key sent twice keeps its
            // last value.
            const auto [key, value] = Cut(NextLine(), ',');
            const auto stored = values.insert_or_assign(std::string(key), std::string(value)).first;
            Require(IsSoundValue(stored->first, stored->second), "bad user data");
        }
    }

    // The count is one of entries, which all stand on the next line.
    void ReadPictures(std::string_view count) {
        auto& pictures = request_.changes.pictures;
        int left = ReadCount(count, MAX_PICTURES - static_cast<int>(pictures.size()));
        std::string_view entries = NextLine();
        // With a count of 2, "a:1,b:2" leaves `entries` empty and passes; with 1, "b:2" is left
        // over and refused. A count of 0 still needs its line, which must be empty.
        for (; left > 0; --left) {
            const auto [entry, rest] = Cut(entries, ',');
            const auto [id, copiesText] = Cut(entry, ':');
            const std::optional<int> copies = Text::TryParseInt(copiesText);
            if (!IsToken(id) || !copies) throw MalformedRequest("bad picture entry");
            pictures[std::string(id)] = *copies;
            entries = rest;
        }
        Require(entries.empty(), "more pictures than counted");
    }

    void ReadReceipt(std::string_view argument) {
        const auto [resultCode, productId] = Cut(argument, ',');
        // Braces evaluate from left to right, so the receipt line is read before the detail line.
        AddReceipt({.resultCode = ReadId(resultCode),
                    .productId = ReadId(productId),
                    .receipt = std::string(NextLine()),
                    .detail = std::string(NextLine())});
    }

    void AddReceipt(Receipt receipt) {
        Require(request_.receipts.size() < MAX_RECEIPTS, "too many receipts");
        request_.receipts.push_back(std::move(receipt));
    }

    // A report has no count: it runs up to the next command.
    void ReadErrorReport(std::string_view firstLine) {
        request_.errorReport = firstLine;
        while (!rest_.starts_with('@')) request_.errorReport.append("\n").append(NextLine());
    }

    std::string_view rest_;
    GameRequest request_;
};

}  // namespace

GameRequest ParseGameRequest(std::string_view form) {
    // `text` holds what the parser's views point into, so it must live until Parse returns. Of os
    // only the presence counts, not the value.
    const std::optional<std::string> text = FormField(form, "request");
    if (!text || !FormField(form, "os")) throw MalformedRequest("the form needs os and request");
    return Parser(*text).Parse();
}

}  // namespace gorvex::backend
