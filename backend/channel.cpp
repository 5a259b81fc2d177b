/*
 * Gives a plain socket and a TLS session the same calls and outcomes, so that a caller need not
 * know which it has. Whether tls_ is null decides the way in each call; TLS failures are
 * translated by Outcome, plain ones from errno. Under TLS the handshake comes first, and after
 * EndWriting only Drain is left, which reads the raw socket.
 */
#include "backend/channel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace gorvex::backend {

TlsContext::TlsContext(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : context_(SSL_CTX_new(TLS_server_method())) {
    const bool isSound = context_ != nullptr && SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION) == 1 &&
                         SSL_CTX_use_certificate_chain_file(context_, certificate.c_str()) == 1 &&
                         SSL_CTX_use_PrivateKey_file(context_, key.c_str(), SSL_FILETYPE_PEM) == 1 &&
                         SSL_CTX_check_private_key(context_) == 1;
    // The destructor does not run when a constructor throws, so the context is freed here; freeing
    // null does nothing.
    if (!isSound) {
        SSL_CTX_free(context_);
        ERR_clear_error();
        throw std::runtime_error("The certificate or its key cannot be read.");
    }
    SSL_CTX_set_options(context_, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    // A write may report part of the data as sent, and a retry may pass the same bytes from
    // another address.
    SSL_CTX_set_mode(context_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
}

TlsContext::~TlsContext() {
    SSL_CTX_free(context_);
}

// The socket must already be non-blocking, as no call here makes it so. On failure it is closed
// before the throw, so the caller must not close it again.
Channel::Channel(int socket, const TlsContext* tls) : socket_(socket) {
    if (tls == nullptr) return;
    tls_ = SSL_new(tls->get());
    if (tls_ == nullptr || SSL_set_fd(tls_, socket_) != 1) {
        SSL_free(tls_);
        close(socket_);
        throw std::runtime_error("No room for a TLS session.");
    }
}

Channel::Channel(Channel&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)), tls_(std::exchange(other.tls_, nullptr)) {}

Channel::~Channel() {
    SSL_free(tls_);
    // SSL_set_fd leaves the descriptor to its owner, so freeing the session does not close it.
    if (socket_ >= 0) close(socket_);
}

Channel::Io Channel::Handshake() {
    if (tls_ == nullptr) return Io::Done;
    const int result = SSL_accept(tls_);
    return result == 1 ? Io::Done : Outcome(result);
}

Channel::Io Channel::Read(char* data, size_t size, size_t& received) {
    received = 0;
    if (tls_ != nullptr) {
        const int result = SSL_read_ex(tls_, data, size, &received);
        return result == 1 ? Io::Done : Outcome(result);
    }
    const ssize_t result = recv(socket_, data, size, 0);
    if (result > 0) received = static_cast<size_t>(result);
    if (result < 0 && (errno == EAGAIN || errno == EINTR)) return Io::WantRead;
    return result > 0 ? Io::Done : Io::Closed;
}

Channel::Io Channel::Write(const char* data, size_t size, size_t& sent) {
    sent = 0;
    if (tls_ != nullptr) {
        const int result = SSL_write_ex(tls_, data, size, &sent);
        return result == 1 ? Io::Done : Outcome(result);
    }
    // Without MSG_NOSIGNAL, sending to a client that has gone would raise SIGPIPE instead of
    // returning an error.
    const ssize_t result = send(socket_, data, size, MSG_NOSIGNAL);
    if (result >= 0) sent = static_cast<size_t>(result);
    if (result < 0 && (errno == EAGAIN || errno == EINTR)) return Io::WantWrite;
    return result >= 0 ? Io::Done : Io::Closed;
}

void Channel::EndWriting() {
    // One close notice, without waiting for the client's: the socket is drained below the session from here on.
    if (tls_ != nullptr) SSL_shutdown(tls_);
    ERR_clear_error();
    shutdown(socket_, SHUT_WR);
}

Channel::Io Channel::Drain() {
    char ignored[16384];
    const ssize_t result = recv(socket_, ignored, sizeof ignored, 0);
    if (result < 0 && (errno == EAGAIN || errno == EINTR)) return Io::WantRead;
    return result > 0 ? Io::Done : Io::Closed;
}

Channel::Io Channel::Outcome(int result) {
    // SSL_get_error also looks at the thread's error queue, so it comes before the clearing;
    // errors left there could distort the next outcome of another channel on this thread.
    const int error = SSL_get_error(tls_, result);
    ERR_clear_error();
    // Either want can follow a read or a write, since TLS exchanges messages of its own.
    if (error == SSL_ERROR_WANT_READ) return Io::WantRead;
    if (error == SSL_ERROR_WANT_WRITE) return Io::WantWrite;
    return Io::Closed;
}

}  // namespace gorvex::backend
