// Gathers one HTTP request as it arrives, so that a worker gets it whole and never waits on a client.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gorvex::backend {

class RequestGatherer {
public:
    // The head may be no larger than this.
    static constexpr size_t MAX_HEAD_SIZE = size_t{64} << 10;

    // Returns whether the request is whole now. A request that breaks the rules of its framing is whole at once:
    // the parser then fails on its end and answers for it.
    bool Add(std::string_view bytes);

    bool isWhole() const { return stage_ == Stage::Whole; }
    bool hasHead() const { return stage_ != Stage::Head; }
    // True once the head is there and the client waits for leave to send its body.
    bool wantsContinue() const { return wantsContinue_; }
    // The bytes of the body that have arrived.
    size_t bodySize() const { return hasHead() ? buffer_.size() - headSize_ : 0; }
    size_t size() const { return buffer_.size(); }

    // The request as the parser must read it: without any bytes after its end, and without an Expect header,
    // which this side has answered.
    std::string Take();

private:
    enum class Stage { Head, Length, ChunkSize, ChunkData, ChunkEnd, Trailer, Whole };

    void ReadHead();
    void ReadChunks();
    // The line that starts at scan_, or an empty view while it has not ended.
    std::string_view NextLine() const;

    Stage stage_ = Stage::Head;
    std::string buffer_;
    size_t scan_ = 0;      // where the search for the next boundary goes on
    size_t headSize_ = 0;  // through the blank line
    size_t end_ = 0;       // of the request, once whole
    size_t expected_ = 0;  // bytes of the body, or of the chunk, still to come
    size_t chunked_ = 0;   // chunk bytes so far
    std::string expectLine_;
    bool wantsContinue_ = false;
};

}  // namespace gorvex::backend
