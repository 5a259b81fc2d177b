#pragma once

#include <filesystem>

namespace gorvex::test {

// One file holds the self-signed certificate of 127.0.0.1 and its key.
void WriteCertificate(const std::filesystem::path& path);

}  // namespace gorvex::test
