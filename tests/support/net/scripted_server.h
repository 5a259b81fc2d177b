// A loopback server that answers every request as it is told, well or badly, and remembers what it was sent.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace gorvex::test {

class ScriptedServer {
public:
    struct Answer {
        std::string body;
        int status = 200;
        std::string location;
        bool isCutShort = false;  // hangs up before the announced length
        bool stalls = false;      // says nothing until another answer is set
    };
    struct Received {
        std::string path;
        std::string body;
        std::string lines;  // the form field "request"
    };

    // With a certificate it speaks HTTPS.
    explicit ScriptedServer(const std::filesystem::path& certificate = {});
    ~ScriptedServer();

    // An address where nothing listens.
    static std::string RefusingUrl() { return "http://127.0.0.1:1"; }

    const std::string& url() const { return url_; }
    // For every path that has no answer of its own.
    void SetAnswer(Answer answer, const std::string& path = "");
    std::vector<Received> received() const;

private:
    Answer Await(Received request);

    std::unique_ptr<httplib::Server> http_;
    std::string url_;
    std::thread listener_;

    mutable std::mutex mutex_;  // guards what follows
    std::condition_variable changed_;
    std::map<std::string, Answer> answers_{{"", {}}};
    std::vector<Received> received_;
};

// A zip archive of entries by name.
std::string MakeZip(const std::map<std::string, std::string>& entries);
std::string MakePng(int width, int height);

}  // namespace gorvex::test
