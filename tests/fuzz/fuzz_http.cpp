// The HTTP client on any bytes. The input up to its first line feed is a
// URL: the client either refuses it or builds a request whose request line
// and headers the URL cannot split. The rest is a server's reply, sent to
// the client over the loopback by a listener of this target's own; the
// client must read it to its end (or give up) without harm.
#include "common/http_client.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <sched.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int listener = -1;
char replyUrl[64];

void checkRequest(const std::string& url) {
    http_connection_t* conn = net_http_connection_new(url.c_str(), "POST", "");
    const bool valid = httpUrlIsValid(url.c_str());
    if ((conn != nullptr) != valid) {
        fprintf(stderr, "the client and the check disagree on \"%s\"\n", url.c_str());
        abort();
    }
    if (conn == nullptr) return;
    if (net_http_connection_iterate(conn) && net_http_connection_done(conn)) {
        char request[1024];
        const size_t length = net_http_request_bytes(conn, request, sizeof request);
        // The request line, Host, User-Agent, Connection, Content-Type,
        // Content-Length and the empty line: seven line ends, no other
        // control byte, and two spaces in the request line.
        int lineEnds = 0;
        for (size_t i = 0; i < length; ++i) {
            const unsigned char c = static_cast<unsigned char>(request[i]);
            if (c == '\r' && i + 1 < length && request[i + 1] == '\n') {
                lineEnds += 1;
                ++i;
            } else if (c < 0x20 || c == 0x7F) {
                fprintf(stderr, "control byte %d in the request for \"%s\"\n", c, url.c_str());
                abort();
            }
        }
        const char* lineEnd = std::strstr(request, "\r\n");
        int spaces = 0;
        for (const char* p = request; p < lineEnd; ++p)
            spaces += *p == ' ';
        if (lineEnds != 7 || spaces != 2) {
            fprintf(stderr, "the URL \"%s\" split the request:\n%s\n", url.c_str(), request);
            abort();
        }
    }
    net_http_connection_free(conn);
}

void serveReply(const uint8_t* reply, size_t size) {
    http_connection_t* conn = net_http_connection_new(replyUrl, "POST", "");
    if (conn == nullptr || !net_http_connection_iterate(conn) || !net_http_connection_done(conn)) abort();
    http_t* http = net_http_new(conn);
    int client = -1;
    bool answered = false;
    for (int step = 0; step < 200000; ++step) {
        if (net_http_update(http, nullptr, nullptr)) break;
        if (client < 0) client = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
        if (client >= 0 && !answered) {
            char request[2048];
            while (recv(client, request, sizeof request, MSG_DONTWAIT) > 0) {
            }
            size_t sent = 0;
            while (sent < size) {
                const ssize_t n = send(client, reply + sent, size - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            close(client);
            answered = true;
        }
        sched_yield();
    }
    if (client >= 0 && !answered) close(client);
    net_http_delete(http);
    net_http_connection_free(conn);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    httpGiveUpNs = 2LL * 1000000000LL;
    listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        listen(listener, 16) != 0) {
        perror("loopback listener");
        abort();
    }
    snprintf(replyUrl, sizeof replyUrl, "http://127.0.0.1:%d/hello", ntohs(address.sin_port));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* newline = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    const size_t urlLength = newline ? static_cast<size_t>(newline - data) : size;
    checkRequest(std::string(reinterpret_cast<const char*>(data), urlLength));
    if (newline != nullptr) serveReply(newline + 1, size - urlLength - 1);
    return 0;
}
