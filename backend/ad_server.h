// The ad server: hands out the operator's network lists and counts the results that the app uploads.
#pragma once

#include "backend/http.h"
#include "backend/records.h"
#include "backend/settings.h"

namespace gorvex::backend {

// The path is the one below the environment's base address. Raises MalformedRequest.
Response AnswerAdRequest(std::string_view path, const Request& request, Records& records, const AdSettings& settings);

}  // namespace gorvex::backend
