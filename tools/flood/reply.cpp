#include "flood/reply.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace gorvex::flood {
namespace {

// A head larger than this is not an answer of the server's.
constexpr size_t MAX_HEAD = size_t{64} << 10;

bool IsNamed(std::string_view line, std::string_view name) {
    return line.size() > name.size() && line[name.size()] == ':' &&
           std::ranges::equal(line.substr(0, name.size()), name,
                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

std::string_view ValueOf(std::string_view line) {
    std::string_view value = line.substr(line.find(':') + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    return value;
}

bool HasWord(std::string_view value, std::string_view word) {
    std::string lower(value);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

}  // namespace

Reply::State Reply::Feed(std::string_view bytes) {
    if (state_ != State::Partial) return state_;
    if (!isInBody_) {
        const size_t searchFrom = head_.size() < 3 ? 0 : head_.size() - 3;
        head_.append(bytes);
        const size_t end = head_.find("\r\n\r\n", searchFrom);
        if (end == std::string::npos) {
            if (head_.size() > MAX_HEAD) state_ = State::Unreadable;
            return state_;
        }
        const size_t behind = head_.size() - (end + 4);
        head_.resize(end + 2);
        if (ReadHead() != State::Partial) return state_;
        isInBody_ = true;
        Take(behind);
    } else {
        Take(bytes.size());
    }
    if (bodyLeft_ == 0) state_ = State::Whole;
    return state_;
}

void Reply::Take(size_t count) {
    const size_t taken = std::min(count, bodyLeft_);
    bodyLeft_ -= taken;
    bodyRead_ += taken;
}

Reply::State Reply::ReadHead() {
    std::string_view rest(head_);
    const size_t lineEnd = rest.find("\r\n");
    const std::string_view statusLine = rest.substr(0, lineEnd);
    rest.remove_prefix(lineEnd + 2);
    if (!statusLine.starts_with("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ') {
        return state_ = State::Unreadable;
    }
    const auto [at, error] = std::from_chars(statusLine.data() + 9, statusLine.data() + 12, status_);
    if (error != std::errc() || status_ < 100) return state_ = State::Unreadable;
    closes_ = statusLine.starts_with("HTTP/1.0");
    bool hasLength = false;
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 2);
        if (IsNamed(line, "content-length")) {
            const std::string_view value = ValueOf(line);
            const auto [end2, lengthError] = std::from_chars(value.data(), value.data() + value.size(), bodyLeft_);
            if (lengthError != std::errc() || end2 != value.data() + value.size()) return state_ = State::Unreadable;
            hasLength = true;
        } else if (IsNamed(line, "connection")) {
            closes_ = HasWord(ValueOf(line), "close");
        } else if (IsNamed(line, "transfer-encoding")) {
            // The server frames every answer by its length; anything else is not one of its answers.
            return state_ = State::Unreadable;
        }
    }
    if (!hasLength && status_ != 204 && status_ != 304) return state_ = State::Unreadable;
    return state_;
}

}  // namespace gorvex::flood
