// One client's socket, plain or under TLS, that never blocks: each call does what it can at once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

struct ssl_ctx_st;
struct ssl_st;

namespace gorvex::backend {

// The certificate chain and key that every TLS channel shows.
class TlsContext {
public:
    // Raises when either cannot be read or they do not belong together.
    TlsContext(const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    ssl_ctx_st* get() const { return context_; }

private:
    ssl_ctx_st* context_;
};

class Channel {
public:
    // Done: the call did something (or, for a handshake, finished). Closed: the client left or broke the protocol.
    enum class Io { Done, WantRead, WantWrite, Closed };

    // Owns the socket. A null context makes a plain channel.
    Channel(int socket, const TlsContext* tls);
    ~Channel();
    Channel(Channel&&) noexcept;
    Channel& operator=(Channel&&) = delete;

    Io Handshake();
    Io Read(char* data, size_t size, size_t& received);
    Io Write(const char* data, size_t size, size_t& sent);
    // Tells the client that nothing more comes, and reads no more under TLS.
    void EndWriting();
    // Throws away what the client still sends; Closed once it has closed its side.
    Io Drain();

    int socket() const { return socket_; }

private:
    Io Outcome(int result);

    int socket_;
    ssl_st* tls_ = nullptr;
};

}  // namespace gorvex::backend
