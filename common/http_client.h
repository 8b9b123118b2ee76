// A small HTTP/1.1 client over non-blocking sockets, advanced one step at a
// time from the frame loop: no call ever waits for the network.
//
// The name lookup runs asynchronously (getaddrinfo_a), the connection is a
// non-blocking socket polled without waiting, and a transfer that has not
// ended after ten seconds is given up silently.
#pragma once

#include <cstddef>
#include <cstdint>

struct http_connection_t;
struct http_t;

// True for a URL the client may put on the wire: "http://", a host of
// letters, digits, dots and hyphens (dot-separated labels that neither start
// nor end with a hyphen; all digits must make an IPv4 address), an optional
// port 1..65535, and an optional path of printable characters without
// spaces that starts with "/" (other bytes percent-encoded: "%" and two hex
// digits).
bool httpUrlIsValid(const char* url);

// A connection description for a URL "http://host[:port][/path]", a method
// and a request body; null for a URL that httpUrlIsValid refuses.
http_connection_t* net_http_connection_new(const char* url, const char* method, const char* data);
// Advances the parsing of the URL's host part; true when it is done.
bool net_http_connection_iterate(http_connection_t* conn);
// True when the URL was parsed completely (port and path).
bool net_http_connection_done(http_connection_t* conn);
void net_http_connection_free(http_connection_t* conn);

// Starts the transfer: the name lookup begins, nothing waits. Null when it
// cannot even start.
http_t* net_http_new(http_connection_t* conn);
// One step without waiting; true when the transfer has ended (complete,
// failed, given up, or no transfer at all).
bool net_http_update(http_t* http, size_t* progress, size_t* total);
void net_http_delete(http_t* http);

// How long a transfer may take before it is given up silently: ten
// seconds (tests shorten it).
extern int64_t httpGiveUpNs;

// The request the client sends, for a parsed connection (for tests).
size_t net_http_request_bytes(const http_connection_t* conn, char* out, size_t size);
