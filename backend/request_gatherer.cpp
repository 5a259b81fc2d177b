/*
 * Finds the end of one request in bytes that arrive in pieces. Add appends them, ReadHead picks
 * the framing once the head is complete, and then either a byte count or ReadChunks leads to the
 * stage Whole. scan_ remembers how far the buffer has been read between calls, and a chunked body
 * stays in the buffer with its size lines. Take moves the buffer out, so it comes last.
 */
#include "backend/request_gatherer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "backend/http.h"

namespace gorvex::backend {
namespace {

// Longer lines of chunk sizes or trailers are not sound.
constexpr size_t MAX_LINE_SIZE = 8192;

std::string_view Trimmed(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

// Only name is lowered, so wanted must be given in lower case.
bool IsNamed(std::string_view name, std::string_view wanted) {
    return std::ranges::equal(Trimmed(name), wanted,
                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// As the parser reads it: digits or nothing, and a sign or an overflow make it endless.
uint64_t LengthOf(std::string_view value) {
    if (value.starts_with('-')) return std::numeric_limits<uint64_t>::max();
    uint64_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<uint64_t>::max();
    // Reading stops at the first character that is not a digit: "12abc" gives 12, and "abc" gives
    // 0.
    return error == std::errc() ? length : 0;
}

// The parser takes the first of each header.
struct Framing {
    std::string_view contentLength;
    std::string_view transferEncoding;
    std::string_view expect;
};

}  // namespace

bool RequestGatherer::Add(std::string_view bytes) {
    if (stage_ == Stage::Whole) return true;
    buffer_.append(bytes);
    // ReadHead moves the stage on, so the checks below handle a body that came with the head in
    // this same call.
    if (stage_ == Stage::Head) ReadHead();
    if (stage_ == Stage::Length && buffer_.size() - headSize_ >= expected_) {
        end_ = headSize_ + expected_;
        stage_ = Stage::Whole;
    }
    // Relies on the order of Stage: the chunk stages and Trailer lie between ChunkSize and Whole.
    if (stage_ >= Stage::ChunkSize && stage_ < Stage::Whole) ReadChunks();
    return isWhole();
}

std::string RequestGatherer::Take() {
    // end_ is 0 until the request is whole, so taking it earlier would give an empty one.
    buffer_.resize(end_);
    return std::move(buffer_);
}

void RequestGatherer::ReadHead() {
    // Both the parser and this end a head at an empty line, with or without its carriage return.
    const size_t blank = buffer_.find("\n\r\n", scan_ < 2 ? 0 : scan_ - 2);
    if (blank == std::string::npos) {
        // The next search starts two bytes before this point, so a blank line split between two
        // arrivals is still found.
        scan_ = buffer_.size();
        if (buffer_.size() > MAX_HEAD_SIZE) end_ = buffer_.size(), stage_ = Stage::Whole;
        return;
    }
    const size_t headEnd = blank + 3;
    std::string head;
    Framing framing;
    size_t start = 0;
    for (size_t lineEnd = 0; start < headEnd; start = lineEnd + 1) {
        lineEnd = buffer_.find('\n', start);
        const std::string_view line = std::string_view(buffer_).substr(start, lineEnd + 1 - start);
        // The first line is the request line, where a colon may be part of the address.
        const size_t colon = start == 0 ? std::string_view::npos : line.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view name = line.substr(0, colon);
            // In "Expect: x\r\n" the colon is at 6 and the last character before the line end at
            // 8, so 2 characters are taken and trimmed to "x".
            const std::string_view value = Trimmed(line.substr(colon + 1, line.find_last_not_of("\r\n") - colon));
            for (auto [wanted, field] :
                 {std::pair{"content-length", &framing.contentLength},
                  std::pair{"transfer-encoding", &framing.transferEncoding}, std::pair{"expect", &framing.expect}}) {
                if (IsNamed(name, wanted) && field->data() == nullptr) *field = value;
            }
            if (IsNamed(name, "expect")) continue;
        }
        head.append(line);
    }

    const bool isChunked = IsNamed(framing.transferEncoding, "chunked");
    const uint64_t length = isChunked ? 0 : LengthOf(framing.contentLength);
    // Leave is given only for a body that will be read: not for an empty one, nor for one whose
    // stated length is too large.
    wantsContinue_ = IsNamed(framing.expect, "100-continue") && (isChunked || (length > 0 && length <= MAX_BODY_SIZE));
    headSize_ = head.size();
    // The rebuilt head is shorter when an Expect line was dropped, so headSize_ comes from it and
    // not from headEnd.
    buffer_.replace(0, headEnd, head);
    scan_ = headSize_;
    if (isChunked) {
        stage_ = Stage::ChunkSize;
    } else if (length > MAX_BODY_SIZE) {
        // Answered at once with its refusal.
        end_ = headSize_;
        stage_ = Stage::Whole;
    } else {
        expected_ = length;
        stage_ = Stage::Length;
    }
}

// The view includes the newline, so an empty one can only mean that the line has not ended. It
// points into buffer_ and holds until that changes.
std::string_view RequestGatherer::NextLine() const {
    const size_t lineEnd = buffer_.find('\n', scan_);
    if (lineEnd == std::string::npos) return {};
    return std::string_view(buffer_).substr(scan_, lineEnd + 1 - scan_);
}

void RequestGatherer::ReadChunks() {
    const auto finish = [this](size_t end) {
        end_ = std::min(end, buffer_.size());
        stage_ = Stage::Whole;
    };
    // For "5\r\nhello\r\n0\r\n\r\n" the stages run ChunkSize, ChunkData, ChunkEnd, ChunkSize,
    // Trailer and Whole. When the bytes run out, the stage, scan_ and expected_ keep the place for
    // the next call.
    while (stage_ != Stage::Whole) {
        if (stage_ == Stage::ChunkData) {
            const size_t taken = std::min(expected_, buffer_.size() - scan_);
            scan_ += taken;
            expected_ -= taken;
            if (expected_ > 0) return;
            stage_ = Stage::ChunkEnd;
            continue;
        }
        const std::string_view line = NextLine();
        if (line.empty()) {
            if (buffer_.size() - scan_ > MAX_LINE_SIZE) finish(buffer_.size());
            return;
        }
        scan_ += line.size();
        if (stage_ == Stage::ChunkEnd) {
            stage_ = Stage::ChunkSize;
        } else if (stage_ == Stage::Trailer) {
            if (Trimmed(line).find_first_not_of("\r\n") == std::string_view::npos) finish(scan_);
        } else {
            size_t size = 0;
            // Sizes are hexadecimal, and reading stops at an extension: "1a;x=1" gives 26.
            const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
            chunked_ += size;
            if (error != std::errc() || chunked_ > MAX_BODY_SIZE) {
                finish(scan_);
            } else if (size == 0) {
                stage_ = Stage::Trailer;
            } else {
                expected_ = size;
                stage_ = Stage::ChunkData;
            }
        }
    }
}

}  // namespace gorvex::backend
