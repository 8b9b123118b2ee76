// The usage ping: once per run, one empty HTTP POST to the maker's usage
// endpoint, advanced one small step per frame; the answer is read to its
// end and thrown away, and every failure ends it silently.
//
// The endpoint is a setting: the build's default (the CMake cache variable
// ZORVIK_USAGE_URL), overridden by the environment variable of the same
// name; an empty value turns the ping off, and so does an address that
// is not a plain, valid http URL (it could split the request otherwise).
#include "common/http_client.h"
#include "common/logger.h"
#include "common/zorvik.h"

#include <csignal>
#include <cstdlib>

#ifndef ZORVIK_USAGE_URL_DEFAULT
#define ZORVIK_USAGE_URL_DEFAULT "http://usage.zorvik.invalid/hello"
#endif

uint8_t network_init_done = 0;

namespace {
int api_state = 0;
int say_hello = 1;
http_connection_t* conn = nullptr;
http_t* http = nullptr;
} // namespace

const char* usageEndpoint() {
    const char* url = getenv("ZORVIK_USAGE_URL");
    return url != nullptr ? url : ZORVIK_USAGE_URL_DEFAULT;
}

bool network_init() {
    return true;
}

void network_deinit() {}

void zorvik_api() {
    if (api_state == 0 && say_hello == 0) return;
    if (api_state == 0) {
        say_hello = 0;
        const char* url = usageEndpoint();
        if (url[0] == 0) return;
        if (!httpUrlIsValid(url)) {
            // Said without the address: it may hold line breaks.
            log_debug("Usage ping off: the address is not a valid http URL.\n");
            return;
        }
        api_state = 1;
        conn = net_http_connection_new(url, "POST", "");
        if (conn == nullptr) api_state = 0;
        return;
    }
    if (api_state == 1) {
        if (!net_http_connection_iterate(conn)) return;
        if (net_http_connection_done(conn)) {
            api_state = 2;
            http = net_http_new(conn);
        } else {
            net_http_connection_free(conn);
            conn = nullptr;
            api_state = 0;
        }
        return;
    }
    if (api_state == 2 && net_http_update(http, nullptr, nullptr)) {
        net_http_connection_free(conn);
        net_http_delete(http);
        conn = nullptr;
        http = nullptr;
        api_state = 0;
    }
}

int usagePingState() {
    return api_state;
}

void resetUsagePing() {
    net_http_delete(http);
    net_http_connection_free(conn);
    http = nullptr;
    conn = nullptr;
    api_state = 0;
    say_hello = 1;
}
