/*
 * Reads and writes the JSON files of the local services in the home folder of the device options.
 * Failures are caught and logged here, so callers need no handling of their own.
 */
#include "platform/services/local_service.h"

#include <nlohmann/json.hpp>

#include "platform/core/device.h"
#include "platform/core/files.h"

namespace gorvex::LocalService {
namespace {

std::filesystem::path PathOf(const std::string& fileName) {
    return Device::current().options().home / fileName;
}

}  // namespace

void ReadBooks(const std::string& fileName, const std::function<void(const nlohmann::json&)>& read) {
    if (!Files::Exists(PathOf(fileName))) return;
    try {
        // The callback runs inside the try as well, so a missing key or a wrong type ends in the
        // same log entry.
        read(nlohmann::json::parse(Files::ReadText(PathOf(fileName))));
    } catch (const std::exception&) {
        // The parser's own message quotes the file, which may hold receipts.
        Log::Error("cannot read " + fileName);
    }
}

bool WriteBooks(const std::string& fileName, const nlohmann::json& books) {
    try {
        // dump throws on text that is not valid UTF-8, which also counts as a failed write.
        Files::WriteText(PathOf(fileName), books.dump(2));
        return true;
    } catch (const std::exception& error) {
        Log::Exception(error);
        return false;
    }
}

}  // namespace gorvex::LocalService
