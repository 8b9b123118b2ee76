// The network link over ENet: one host that joiners connect to, two
// channels (0 reliable for the set-up and the drops, 1 unsequenced for the
// inputs), and non-blocking polling once per frame. The rest of the game
// sees connections as small numbers and packets as bytes.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint16_t kDefaultPort = 2326;
inline constexpr int kMaxConnections = 8;

struct LinkEvent {
    enum Kind { None, Connected, Received, Disconnected } kind;
    int connection;
    const uint8_t* data; // valid until the next poll
    size_t size;
};

// Opens the game on `port` for joiners (on every address of the machine).
bool linkOpenHost(uint16_t port);
// Connects to a host; waits up to `timeoutMs` for the connection.
bool linkOpenJoin(const char* hostName, uint16_t port, int timeoutMs);
// The next event, if any; never blocks.
bool linkPoll(LinkEvent& event);
void linkSend(int connection, const uint8_t* data, size_t size, bool reliable);
void linkFlush();
// Lets the connection go once what was sent to it has been delivered.
void linkDisconnect(int connection);
// The connection's address as text, for messages.
const char* linkAddress(int connection);
// ENet's smoothed round trip to the connection, in milliseconds.
int linkRoundTripMs(int connection);
void linkClose();
