// Makes outside text safe for the game server's line protocol, which has no quoting, and its lines safe for a log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gorvex {

using RequestLines = std::vector<std::string>;

namespace ProtocolText {

// A value that runs to the end of its line, such as a name or a receipt. Control characters are dropped.
std::string Value(std::string_view text);
// An id or a code: the same, and one with a comma is refused with std::invalid_argument.
std::string Id(std::string_view text);
bool IsId(std::string_view text);
// Text of several lines. A line that would read as a command gets a blank before it.
std::string Report(std::string_view text);

// A request or a reply without its ids, codes and receipts.
std::string HideSecrets(std::string_view text);

}  // namespace ProtocolText
}  // namespace gorvex
