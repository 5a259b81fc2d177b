// What a request's head shows before its body is read, free of any socket.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/http.h"

namespace gorvex::backend {

struct HeaderLine {
    std::string name;
    std::string value;
};

// A head whose body another reader could frame otherwise: a length beside chunks, lengths that differ, a coding
// other than chunks, a name with blanks before its colon, or a carriage return within a line, which some read as the
// end of that header and others as part of it.
bool IsFramedAmbiguously(const std::vector<HeaderLine>& head);

// The refusal that a head earns before its body is read: a body beyond the limit, or one in a coding that nothing
// here reads.
std::optional<Status> RefusalOf(std::string_view method, std::string_view contentLength,
                                std::string_view contentEncoding);

// Every escape decoded, an escaped zero too, so that it cannot end the path early.
std::string DecodePath(std::string_view path);

}  // namespace gorvex::backend
