// HTTP/1.1 client: URL parsing, asynchronous name lookup, non-blocking
// connect, send and read-to-end.
#include "common/http_client.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Sends one small HTTP request without blocking the caller and discards the reply. A connection
// object holds the checked URL, method and body; net_http_connection_iterate must split off the
// host before net_http_connection_done can parse the port and path. net_http_new then builds the
// request text and starts the name lookup, and repeated calls of net_http_update carry the
// transfer from lookup to connect, send and receive. It reports the end in the same way for
// success and failure. Both objects belong to the caller, who frees each with its own function.
struct http_connection_t {
    char url[512];
    char host[256];
    char path[256];
    char method[16];
    char body[256];
    int port = 80;
    int parseStep = 0; // 0 host, 1 port and path, 2 done
    bool valid = false;
};

// One transfer in progress. The lookup request points at `host`, `service` and `hints` inside this
// object, so it must stay at its address until the lookup is over.
struct http_t {
    enum class Step { Resolving, Connecting, Sending, Receiving, Ended } step = Step::Resolving;
    gaicb request{};
    addrinfo hints{};
    char host[256];
    char service[16];
    int socket = -1;
    char out[1024];
    size_t outLength = 0;
    size_t sent = 0;
    size_t received = 0;
    int64_t deadline = 0;
};

// Read once, when a transfer starts; a later change does not move the deadline of one already
// running.
int64_t httpGiveUpNs = 10LL * 1000000000LL;

namespace {

int64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Leaves the lookup and its result alone, because the lookup may still be running; net_http_delete
// deals with them. Resetting the socket to -1 keeps it from being closed twice.
void end(http_t* http) {
    if (http->socket >= 0) close(http->socket);
    http->socket = -1;
    http->step = http_t::Step::Ended;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Four dot-separated numbers 0..255 of at most three digits each.
bool isIpv4(const char* host, size_t length) {
    int parts = 0;
    size_t i = 0;
    // The equal case gives a trailing dot one more turn: "1.2.3." finds no digits there and is
    // refused.
    while (i <= length) {
        size_t digits = 0;
        int value = 0;
        // Stopping at four digits keeps the value small and still shows that the number is too
        // long.
        while (i < length && isDigit(host[i]) && digits < 4) {
            value = 10 * value + (host[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        parts += 1;
        if (i == length) break;
        if (host[i] != '.') return false;
        ++i;
    }
    return parts == 4;
}

// Labels are 1 to 63 letters, digits or hyphens, with no hyphen at either end. An empty label is
// refused, and so is a trailing dot.
bool isHostName(const char* host, size_t length) {
    if (length == 0 || length > 253) return false;
    bool allDigitsAndDots = true;
    size_t label = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = host[i];
        if (c == '.') {
            // The empty label is tested first, so a leading dot never reads the character before
            // the host.
            if (label == 0 || host[i - 1] == '-') return false;
            label = 0;
            continue;
        }
        if (!isLetter(c) && !isDigit(c) && c != '-') return false;
        if (c == '-' && label == 0) return false;
        if (!isDigit(c)) allDigitsAndDots = false;
        if (++label > 63) return false;
    }
    if (label == 0 || host[length - 1] == '-') return false;
    return !allDigitsAndDots || isIpv4(host, length);
}

} // namespace

// Accepts plain http only. The limit of 255 characters also means that the host and path fit the
// buffers they are later copied into.
bool httpUrlIsValid(const char* url) {
    if (url == nullptr || std::strncmp(url, "http://", 7) != 0 || std::strlen(url) >= 256) return false;
    const char* host = url + 7;
    const size_t hostLength = std::strcspn(host, ":/");
    if (!isHostName(host, hostLength)) return false;
    const char* rest = host + hostLength;
    if (*rest == ':') {
        ++rest;
        long port = 0;
        int digits = 0;
        // Up to six digits are read so that a sixth one is noticed and refused, without the number
        // overflowing.
        while (isDigit(*rest) && digits < 6) {
            port = 10 * port + (*rest++ - '0');
            ++digits;
        }
        if (digits == 0 || digits > 5 || port < 1 || port > 65535) return false;
    }
    if (*rest == 0) return true;
    if (*rest != '/') return false;
    for (const char* p = rest; *p != 0; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c <= 0x20 || c >= 0x7F) return false;
        // The test stops at the first character that is not a hex digit, so a "%" at the very end
        // does not read past the terminator.
        if (c == '%' && !(isHex(p[1]) && isHex(p[2]))) return false;
    }
    return true;
}

// Returns null for a URL that fails the check. A null method becomes GET and null data an empty
// body.
http_connection_t* net_http_connection_new(const char* url, const char* method, const char* data) {
    if (!httpUrlIsValid(url)) return nullptr;
    auto* conn = new http_connection_t;
    snprintf(conn->url, sizeof conn->url, "%s", url);
    snprintf(conn->method, sizeof conn->method, "%s", method ? method : "GET");
    snprintf(conn->body, sizeof conn->body, "%s", data ? data : "");
    return conn;
}

// The return value only says that there is a connection; whether the URL could be used is answered
// by net_http_connection_done.
bool net_http_connection_iterate(http_connection_t* conn) {
    if (conn == nullptr) return false;
    if (conn->parseStep == 0) {
        const char* start = conn->url + 7;
        const size_t length = std::strcspn(start, ":/");
        conn->parseStep = 1;
        if (length == 0 || length >= sizeof conn->host) {
            conn->parseStep = 2; // no usable host: never done
            return true;
        }
        std::memcpy(conn->host, start, length);
        conn->host[length] = 0;
    }
    return true;
}

// Parses the port and the path behind the host, once.
bool net_http_connection_done(http_connection_t* conn) {
    if (conn == nullptr) return false;
    if (conn->parseStep == 1) {
        // Marked as done before parsing, so a failure is final: later calls skip this block and
        // return `valid`, which is still false.
        conn->parseStep = 2;
        const char* rest = conn->url + 7 + std::strlen(conn->host);
        if (*rest == ':') {
            char* after = nullptr;
            const long port = strtol(rest + 1, &after, 10);
            if (after == rest + 1 || port < 1 || port > 65535) return false;
            conn->port = static_cast<int>(port);
            rest = after;
        }
        if (*rest != 0 && *rest != '/') return false;
        snprintf(conn->path, sizeof conn->path, "%s", *rest ? rest : "/");
        conn->valid = true;
    }
    return conn->valid;
}

void net_http_connection_free(http_connection_t* conn) {
    delete conn;
}

// Needs a connection that net_http_connection_done has accepted, since host and path are not
// filled before that.
size_t net_http_request_bytes(const http_connection_t* conn, char* out, size_t size) {
    char host[300];
    // The port is named in the Host header only when it is not the default 80.
    if (conn->port == 80)
        snprintf(host, sizeof host, "%s", conn->host);
    else
        snprintf(host, sizeof host, "%s:%d", conn->host, conn->port);
    const bool form = std::strcmp(conn->method, "POST") == 0;
    int n = snprintf(out, size,
                     "%s %s HTTP/1.1\r\n"
                     "Host: %s\r\n"
                     "User-Agent: zorvik-http/1.0\r\n"
                     "Connection: close\r\n"
                     "%s"
                     "Content-Length: %zu\r\n"
                     "\r\n%s",
                     conn->method, conn->path, host,
                     form ? "Content-Type: application/x-www-form-urlencoded\r\n" : "",
                     std::strlen(conn->body), conn->body);
    // snprintf returns the length the full text would have had, so a cut text is reported as the
    // size - 1 characters really stored.
    return n < 0 ? 0 : static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size - 1;
}

http_t* net_http_new(http_connection_t* conn) {
    if (!net_http_connection_done(conn)) return nullptr;
    auto* http = new http_t;
    http->outLength = net_http_request_bytes(conn, http->out, sizeof http->out);
    http->hints.ai_family = AF_UNSPEC;
    http->hints.ai_socktype = SOCK_STREAM;
    snprintf(http->service, sizeof http->service, "%d", conn->port);
    // The host is copied, so the connection may be freed as soon as this function returns.
    snprintf(http->host, sizeof http->host, "%s", conn->host);
    http->request.ar_name = http->host;
    http->request.ar_service = http->service;
    http->request.ar_request = &http->hints;
    gaicb* list[1] = {&http->request};
    if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) {
        delete http;
        return nullptr;
    }
    // One deadline covers lookup, connect, send and receive together; progress does not extend it.
    http->deadline = monotonicNs() + httpGiveUpNs;
    return http;
}

// Handles one step per call and does not wait, so it has to be called again until it returns true.
// A null transfer counts as ended.
bool net_http_update(http_t* http, size_t* progress, size_t* total) {
    if (http == nullptr) return true;
    if (http->step != http_t::Step::Ended && monotonicNs() > http->deadline) end(http);
    switch (http->step) {
    case http_t::Step::Resolving: {
        const int status = gai_error(&http->request);
        if (status == EAI_INPROGRESS) break;
        if (status != 0 || http->request.ar_result == nullptr) {
            end(http);
            break;
        }
        const addrinfo* address = http->request.ar_result;
        // Only the first address of the lookup is tried; if it fails, the transfer ends.
        http->socket = ::socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (http->socket < 0 ||
            (connect(http->socket, address->ai_addr, address->ai_addrlen) != 0 && errno != EINPROGRESS)) {
            end(http);
            break;
        }
        http->step = http_t::Step::Connecting;
        break;
    }
    case http_t::Step::Connecting: {
        // A non-blocking connect has finished when the socket is writable;
        // a send of nothing tells without waiting.
        int error = 0;
        socklen_t length = sizeof error;
        // Fetches the error of a connect that failed in the background, before anything is sent.
        if (getsockopt(http->socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
            (error != 0 && error != EINPROGRESS)) {
            end(http);
            break;
        }
        // The request itself is the probe: while the connect is still under way the send fails
        // with one of the codes below, and the step stays for the next call. MSG_NOSIGNAL turns a
        // broken connection into an error instead of a SIGPIPE.
        const ssize_t n = send(http->socket, http->out, http->outLength, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN || errno == EINPROGRESS) break;
            end(http);
            break;
        }
        http->sent = static_cast<size_t>(n);
        // The socket may take only part of the request; the Sending step goes on from `sent`.
        http->step = http->sent == http->outLength ? http_t::Step::Receiving : http_t::Step::Sending;
        break;
    }
    case http_t::Step::Sending: {
        const ssize_t n = send(http->socket, http->out + http->sent, http->outLength - http->sent,
                               MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK) end(http);
            break;
        }
        http->sent += static_cast<size_t>(n);
        if (http->sent == http->outLength) http->step = http_t::Step::Receiving;
        break;
    }
    case http_t::Step::Receiving: {
        // The reply is read to its end (the server closes: "Connection: close")
        // and thrown away.
        char buffer[4096];
        // At most 16 reads of 4096 bytes, 65,536 in all, so a fast server cannot hold the caller
        // in this loop.
        for (int turn = 0; turn < 16; ++turn) {
            const ssize_t n = recv(http->socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                http->received += static_cast<size_t>(n);
                continue;
            }
            // Zero means the server has closed its side, the normal end; having no data yet just
            // leaves the loop until the next call.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) end(http);
            break;
        }
        break;
    }
    case http_t::Step::Ended:
        break;
    }
    if (progress) *progress = http->received;
    // The reply's headers are not parsed, so its total size is given as 0, while the progress
    // counts header bytes too.
    if (total) *total = 0;
    return http->step == http_t::Step::Ended;
}

void net_http_delete(http_t* http) {
    if (http == nullptr) return;
    // The lookup may still run, also after a give-up ended the transfer
    // while it resolved: cancel it; if it cannot be cancelled, keep the
    // request alive rather than free memory the lookup will write.
    if (gai_error(&http->request) == EAI_INPROGRESS) {
        // The second check covers a lookup that finished between the two calls: it can no longer
        // be cancelled, but its memory may be freed.
        if (gai_cancel(&http->request) != EAI_CANCELED && gai_error(&http->request) == EAI_INPROGRESS) return;
    }
    if (http->request.ar_result) freeaddrinfo(http->request.ar_result);
    if (http->socket >= 0) close(http->socket);
    delete http;
}
