// ENet behind the link's narrow interface.
#include "net/enet_link.h"

#include "common/logger.h"

#include <cstdio>
#include <enet/enet.h>

namespace {

// Wraps a single ENet host, opened either to accept joiners or to reach one game, and turns its
// events into LinkEvents. One of the two open functions must succeed first; after that linkPoll
// hands out one event per call and linkSend queues packets, which go out on the next poll or
// linkFlush. Connection numbers are indexes into the host's peer array, so functions taking one
// check it against peerCount. linkClose tears the host down and leaves the pointer null, which the
// other calls test.
ENetHost* host = nullptr;
ENetPacket* lastPacket = nullptr;
bool initialised = false;
char addressText[64];

// A peer silent this long is disconnected by ENet.
constexpr enet_uint32 kSilenceMs = 3000;

// Pointer distance within the peer array; needs an open host. A joiner's host has one peer, so its
// connection is 0.
int connectionOf(const ENetPeer* peer) {
    return static_cast<int>(peer - host->peers);
}

// ENet drops unreliable packets on purpose when a line's round trip varies
// (its throttle); the inputs repeat themselves against loss and must all go.
void settle(ENetPeer* peer) {
    // The limit 0 selects ENet's default; equal minimum and maximum make the cut-off the same
    // however the round trip behaves.
    enet_peer_timeout(peer, 0, kSilenceMs, kSilenceMs);
    // With acceleration and deceleration both 0 the throttle value no longer moves, so the full
    // scale set next stays in force.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
    peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
}

bool initialise() {
    if (initialised) return true;
    if (enet_initialize() != 0) {
        log_error("ENet could not be started.\n");
        return false;
    }
    initialised = true;
    return true;
}

// Frees the packet whose bytes the last Received event pointed into. Clearing the pointer keeps a
// second call from freeing it twice.
void releaseLast() {
    if (lastPacket != nullptr) enet_packet_destroy(lastPacket);
    lastPacket = nullptr;
}

} // namespace

bool linkOpenHost(uint16_t port) {
    if (!initialise()) return false;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    host = enet_host_create(&address, kMaxConnections, 2, 0, 0);
    if (host == nullptr) {
        log_error("Cannot open the game on port %u (is it in use?).\n", port);
        return false;
    }
    return true;
}

bool linkOpenJoin(const char* hostName, uint16_t port, int timeoutMs) {
    if (!initialise()) return false;
    host = enet_host_create(nullptr, 1, 2, 0, 0);
    if (host == nullptr) {
        log_error("Cannot open a network connection.\n");
        return false;
    }
    ENetAddress address{};
    if (enet_address_set_host(&address, hostName) != 0) {
        log_error("Cannot find the host %s.\n", hostName);
        return false;
    }
    address.port = port;
    ENetPeer* peer = enet_host_connect(host, &address, 2, 0);
    if (peer == nullptr) return false;
    ENetEvent event;
    // Only the first event within the timeout counts; anything but a connect is treated as no
    // answer.
    if (enet_host_service(host, &event, static_cast<enet_uint32>(timeoutMs)) > 0 &&
        event.type == ENET_EVENT_TYPE_CONNECT) {
        settle(peer);
        return true;
    }
    enet_peer_reset(peer);
    log_error("No game answered at %s:%u.\n", hostName, port);
    return false;
}

bool linkPoll(LinkEvent& out) {
    // The previous event's data dies here, so a caller must use or copy it before polling again.
    releaseLast();
    out = LinkEvent{LinkEvent::None, -1, nullptr, 0};
    if (host == nullptr) return false;
    ENetEvent event;
    if (enet_host_service(host, &event, 0) <= 0) return false;
    out.connection = connectionOf(event.peer);
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        settle(event.peer);
        out.kind = LinkEvent::Connected;
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        out.kind = LinkEvent::Received;
        // ENet hands ownership of a received packet to the receiver; it is kept here until the
        // next poll or the close.
        lastPacket = event.packet;
        out.data = event.packet->data;
        out.size = event.packet->dataLength;
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        out.kind = LinkEvent::Disconnected;
        break;
    default:
        break;
    }
    return true;
}

void linkSend(int connection, const uint8_t* data, size_t size, bool reliable) {
    if (host == nullptr || connection < 0 || static_cast<size_t>(connection) >= host->peerCount) return;
    ENetPacket* packet =
        enet_packet_create(data, size, reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (packet == nullptr) return;
    // ENet owns the packet only once it is queued; after a refusal it must be destroyed here.
    if (enet_peer_send(&host->peers[connection], reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

void linkFlush() {
    if (host != nullptr) enet_host_flush(host);
}

void linkDisconnect(int connection) {
    if (host == nullptr || connection < 0 || static_cast<size_t>(connection) >= host->peerCount) return;
    enet_peer_disconnect_later(&host->peers[connection], 0);
}

// The text lives in one shared buffer that the next call overwrites; a number out of range gives
// an empty string.
const char* linkAddress(int connection) {
    addressText[0] = 0;
    if (host == nullptr || connection < 0 || static_cast<size_t>(connection) >= host->peerCount)
        return addressText;
    char name[48] = "?";
    enet_address_get_host_ip(&host->peers[connection].address, name, sizeof name);
    std::snprintf(addressText, sizeof addressText, "%s:%u", name, host->peers[connection].address.port);
    return addressText;
}

int linkRoundTripMs(int connection) {
    if (host == nullptr || connection < 0 || static_cast<size_t>(connection) >= host->peerCount) return -1;
    return static_cast<int>(host->peers[connection].roundTripTime);
}

void linkClose() {
    releaseLast();
    if (host != nullptr) {
        // Tells connected peers at once, since destroying the host would otherwise leave them to
        // notice the silence.
        for (size_t i = 0; i < host->peerCount; ++i)
            if (host->peers[i].state == ENET_PEER_STATE_CONNECTED)
                enet_peer_disconnect_now(&host->peers[i], 0);
        enet_host_flush(host);
        enet_host_destroy(host);
    }
    host = nullptr;
}
