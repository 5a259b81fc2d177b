/*
 * Cleans outside text before it enters the line protocol and masks private values before lines
 * reach a log. Value, Id and Report return a changed copy, while HideSecrets walks a whole request
 * or reply line by line.
 */
#include "server/protocol_text.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/text.h"

namespace gorvex::ProtocolText {
namespace {

constexpr char hidden[] = "***";
constexpr std::string_view secretLines[] = {
    "@USERID",       "@USERID_NEW",           "@OLDUSERID",       "@NEWUSERID",
    "@INHERIT_CODE", "@INHERIT_CREATE",       "@COLLECTION_LOAD", "@COLLECTION_LOAD_SUCCESS",
    "RANKING_ID",    "@COLLECTION_LOAD_RESET"};

}  // namespace

std::string Value(std::string_view text) {
    return Text::StripControl(text);
}

bool IsId(std::string_view text) {
    return text.find(',') == std::string_view::npos;
}

std::string Id(std::string_view text) {
    if (!IsId(text)) throw std::invalid_argument("an id or code may not hold a comma");
    return Value(text);
}

std::string Report(std::string_view text) {
    std::string report;
    for (const char letter : Text::ToValidUtf8(text)) {
        // The start of the text counts as a line start too, so "@A\n@B" becomes " @A\n @B", while
        // "a@b" stays as it is.
        const bool opensLine = report.empty() || report.back() == '\n' || report.back() == '\r';
        if (opensLine && letter == '@') report += ' ';
        report += letter;
    }
    return report;
}

std::string HideSecrets(std::string_view text) {
    std::vector<std::string> lines = Text::Split(text, '\n');
    bool isReceipt = false;
    for (std::string& line : lines) {
        const std::string command = line.substr(0, line.find(','));
        // Only what follows the command is masked: "@USERID,42" becomes "@USERID,***", and a bare
        // "@USERID" stays.
        if (isReceipt || line.starts_with('{')) {
            line = hidden;
        } else if (command != line && std::ranges::count(secretLines, command) > 0) {
            line = command + "," + hidden;
        }
        // Set after the test above, so that it masks the line after "@RECEIPT" and not the command
        // itself.
        isReceipt = command == "@RECEIPT";
    }
    return Text::Join(lines, "\n");
}

}  // namespace gorvex::ProtocolText
