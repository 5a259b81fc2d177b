/*
 * Runs an HTTP or HTTPS server on a thread of its own and builds small zip and PNG bodies for it
 * to serve. A request goes from the handler to Await, which records it and blocks while its answer
 * stalls, and then to Send, which turns the answer into a response. The test's thread and the
 * server's threads share the answers and the record under one mutex, and a condition variable
 * wakes the blocked handlers when the answers change.
 */
#include "support/net/scripted_server.h"

#include <fmt/format.h>
#include <httplib.h>
#include <zip.h>

#include "platform/core/files.h"
#include "platform/graphics/image.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

void Send(const ScriptedServer::Answer& answer, httplib::Response& response) {
    response.status = answer.status;
    if (!answer.location.empty()) response.set_header("Location", answer.location);
    if (!answer.isCutShort) return response.set_content(answer.body, "text/plain");
    // Announces one byte more than it writes, then returns false to drop the connection: for "abc"
    // the client is told 4 bytes and gets 3.
    response.set_content_provider(answer.body.size() + 1, "text/plain",
                                  [body = answer.body](size_t, size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size());
                                      return false;
                                  });
}

}  // namespace

// The same path serves as certificate and as key, so the PEM file has to hold both.
ScriptedServer::ScriptedServer(const std::filesystem::path& certificate)
    : http_(certificate.empty() ? std::make_unique<httplib::Server>()
                                : std::make_unique<httplib::SSLServer>(certificate.c_str(), certificate.c_str())) {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Send(Await({.path = request.path, .body = request.body, .lines = request.get_param_value("request")}),
             response);
    };
    http_->Get(".*", handle).Post(".*", handle).set_keep_alive_max_count(1);
    // The system picks the port, so the address is known only after binding, and binding has to
    // come before the listening thread starts.
    url_ =
        fmt::format("{}://127.0.0.1:{}", certificate.empty() ? "http" : "https", http_->bind_to_any_port("127.0.0.1"));
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
    {
        const std::scoped_lock lock(mutex_);
        // Swaps in a single answer that does not stall, which frees handlers still blocked in
        // Await. Without it the join below could wait for them forever.
        answers_ = {{"", {}}};
    }
    changed_.notify_all();
    http_->stop();
    listener_.join();
}

void ScriptedServer::SetAnswer(Answer answer, const std::string& path) {
    const std::scoped_lock lock(mutex_);
    answers_[path] = std::move(answer);
    changed_.notify_all();
}

std::vector<ScriptedServer::Received> ScriptedServer::received() const {
    const std::scoped_lock lock(mutex_);
    return received_;
}

ScriptedServer::Answer ScriptedServer::Await(Received request) {
    std::unique_lock lock(mutex_);
    // Recorded before the wait, so a stalled request already shows in received().
    received_.push_back(request);
    // Looked up afresh at each wake, since the map may have changed meanwhile. The entry for ""
    // exists from the start, so at() finds something for an unknown path too.
    const auto answer = [&] { return answers_.at(answers_.contains(request.path) ? request.path : ""); };
    changed_.wait(lock, [&] { return !answer().stalls; });
    return answer();
}

std::string MakeZip(const std::map<std::string, std::string>& entries) {
    const TempFolder folder;
    const std::filesystem::path path = folder.path() / "made.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, content] : entries) {
        // libzip does not copy the buffer and reads it only in zip_close, so the entries have to
        // stay alive until then.
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
    }
    zip_close(archive);
    return Files::ReadText(path);
}

std::string MakePng(int width, int height) {
    return std::string(AsText(Image::Blank(width, height).EncodePng()));
}

}  // namespace gorvex::test
