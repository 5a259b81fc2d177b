// Answers sent from files that their readers share: one descriptor for each file being sent, however many read it.
#pragma once

#include <microhttpd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace gorvex::backend {

class SharedFiles {
public:
    // Told whenever a descriptor is opened for a file and when the last reader has let it go.
    SharedFiles(std::function<void()> opened, std::function<void()> closed);

    // A response that reads the file as the client takes it, or null when the file cannot be opened.
    MHD_Response* ResponseOf(const std::filesystem::path& file);

private:
    struct OpenFile;

    std::function<void()> opened_;
    std::function<void()> closed_;
    std::mutex mutex_;  // guards what follows
    std::map<std::string, std::weak_ptr<OpenFile>> files_;
};

}  // namespace gorvex::backend
