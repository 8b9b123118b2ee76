// The usage ping against a small HTTP server of the test's own on the
// loopback: the exact request, one attempt per run, and silent ends without
// a server, with a name that does not resolve, and when it is turned off.
#include "common/http_client.h"
#include "common/zorvik.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Accepts connections on a loopback port, keeps each request and answers it.
class LoopbackServer {
  public:
    LoopbackServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        EXPECT_EQ(listen(listener, 8), 0);
        thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop = true;
        shutdown(listener, SHUT_RDWR);
        close(listener);
        thread.join();
    }
    int port = 0;
    std::atomic<int> connections{0};
    std::string request;

  private:
    void serve() {
        while (!stop) {
            const int client = accept(listener, nullptr, nullptr);
            if (client < 0) return;
            connections += 1;
            std::string received;
            char buffer[2048];
            while (received.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                received.append(buffer, static_cast<size_t>(n));
            }
            request = received;
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
            send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
            close(client);
        }
    }
    int listener = -1;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// Runs the ping's frames until it is idle again (at most 12 s); returns the
// longest single step in milliseconds.
double runPing(int* frames) {
    double longest = 0;
    *frames = 0;
    do {
        const auto start = std::chrono::steady_clock::now();
        zorvik_api();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, ms);
        *frames += 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (usagePingState() != 0 && *frames < 6000);
    return longest;
}

class Ping : public ::testing::Test {
  protected:
    void SetUp() override { resetUsagePing(); }
    void TearDown() override {
        unsetenv("ZORVIK_USAGE_URL");
        resetUsagePing();
    }
};

TEST_F(Ping, SendsExactlyTheEmptyFormPostOnce) {
    LoopbackServer server;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/hello";
    setenv("ZORVIK_USAGE_URL", url.c_str(), 1);
    int frames = 0;
    const double longest = runPing(&frames);
    EXPECT_EQ(usagePingState(), 0);
    for (int i = 0; i < 100; ++i)
        zorvik_api(); // the ping never starts again in this run
    EXPECT_EQ(server.connections, 1);
    const std::string expected = "POST /hello HTTP/1.1\r\n"
                                 "Host: 127.0.0.1:" +
                                 std::to_string(server.port) +
                                 "\r\n"
                                 "User-Agent: zorvik-http/1.0\r\n"
                                 "Connection: close\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\n"
                                 "Content-Length: 0\r\n"
                                 "\r\n";
    EXPECT_EQ(server.request, expected);
    EXPECT_LT(longest, 50.0) << "a frame waited for the network";
}

TEST_F(Ping, EndsSilentlyWithoutAServer) {
    int port;
    {
        LoopbackServer closed; // a port that was just free
        port = closed.port;
    }
    setenv("ZORVIK_USAGE_URL", ("http://127.0.0.1:" + std::to_string(port) + "/hello").c_str(), 1);
    testing::internal::CaptureStdout();
    int frames = 0;
    const double longest = runPing(&frames);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(usagePingState(), 0);
    EXPECT_LT(frames, 6000);
    EXPECT_LT(longest, 50.0);
}

TEST_F(Ping, EndsSilentlyForANameThatDoesNotResolve) {
    setenv("ZORVIK_USAGE_URL", "http://usage.zorvik.invalid/hello", 1);
    testing::internal::CaptureStdout();
    int frames = 0;
    const double longest = runPing(&frames);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(usagePingState(), 0);
    EXPECT_LT(longest, 50.0);
}

TEST_F(Ping, AnEmptySettingTurnsItOff) {
    LoopbackServer server;
    setenv("ZORVIK_USAGE_URL", "", 1);
    for (int i = 0; i < 50; ++i)
        zorvik_api();
    EXPECT_EQ(usagePingState(), 0);
    EXPECT_EQ(server.connections, 0);
}

// A port that completes connections but never answers: the kernel accepts
// them into the backlog of a listener that never takes them.
class SilentServer {
  public:
    SilentServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        EXPECT_EQ(listen(listener, 8), 0);
    }
    ~SilentServer() { close(listener); }
    int port = 0;

  private:
    int listener = -1;
};

class PingGiveUp : public Ping {
  protected:
    void TearDown() override {
        Ping::TearDown();
        httpGiveUpNs = saved;
    }
    const int64_t saved = httpGiveUpNs;
};

TEST_F(PingGiveUp, AServerThatNeverAnswersIsGivenUpSilently) {
    SilentServer server;
    httpGiveUpNs = 300 * 1000000LL;
    setenv("ZORVIK_USAGE_URL", ("http://127.0.0.1:" + std::to_string(server.port) + "/hello").c_str(), 1);
    testing::internal::CaptureStdout();
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    const double longest = runPing(&frames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(usagePingState(), 0);
    EXPECT_GE(seconds, 0.3);
    EXPECT_LT(seconds, 5.0);
    EXPECT_LT(longest, 50.0);
}

// A give-up while the name lookup still runs ends the ping before it
// connects. (The transfer is then deleted with the lookup in flight, which
// must not free the memory the lookup writes its answer into.)
TEST_F(PingGiveUp, AGiveUpDuringTheNameLookupEndsThePingBeforeItConnects) {
    LoopbackServer server;
    httpGiveUpNs = 0;
    setenv("ZORVIK_USAGE_URL", ("http://localhost:" + std::to_string(server.port) + "/hello").c_str(), 1);
    int frames = 0;
    do {
        zorvik_api(); // no pause between frames: the lookup is still running at the give-up
        frames += 1;
    } while (usagePingState() != 0 && frames < 100);
    EXPECT_EQ(usagePingState(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the lookup finishes now
    EXPECT_EQ(server.connections, 0);
}

TEST(HttpUrl, PortAndPathAreParsed) {
    struct Case {
        const char* url;
        const char* request;
    };
    const Case cases[] = {
        {"http://example.test/hello", "POST /hello HTTP/1.1\r\nHost: example.test\r\n"},
        {"http://example.test:8080/a/b", "POST /a/b HTTP/1.1\r\nHost: example.test:8080\r\n"},
        {"http://example.test", "POST / HTTP/1.1\r\nHost: example.test\r\n"},
        {"http://10.0.0.255:1/a%20b?c=d", "POST /a%20b?c=d HTTP/1.1\r\nHost: 10.0.0.255:1\r\n"},
        {"http://a-b.C9.test:65535/~x", "POST /~x HTTP/1.1\r\nHost: a-b.C9.test:65535\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(httpUrlIsValid(c.url)) << c.url;
        http_connection_t* conn = net_http_connection_new(c.url, "POST", "");
        ASSERT_NE(conn, nullptr) << c.url;
        while (!net_http_connection_iterate(conn)) {
        }
        EXPECT_TRUE(net_http_connection_done(conn)) << c.url;
        char request[1024];
        net_http_request_bytes(conn, request, sizeof request);
        EXPECT_EQ(std::string(request).rfind(c.request, 0), 0u) << c.url;
        net_http_connection_free(conn);
    }
}

TEST(HttpUrl, AddressesThatCouldSplitTheRequestOrNameNoHostAreRefused) {
    const char* refused[] = {
        "http://example.test/hello\r\nX-Injected: 1", // line breaks in the path
        "http://example.test/a\nb",
        "http://example.test\r\n/hello", // ... in the host
        "http://example.test/a b",       // a space would end the path early
        "http://exa mple.test/",
        "http://example.test/\x7f",
        "http://example.test/\xc3\xa9", // bytes outside ASCII must be percent-encoded
        "http://example.test/100%",     // a lone percent sign
        "http://example.test/%4g",
        "http://:80/x", // no host
        "http:///x",
        "http://",
        "http://user@example.test/", // neither user information
        "http://exam_ple.test/",     // nor other characters in the host
        "http://-example.test/",
        "http://example-.test/",
        "http://example..test/",
        "http://example.test./",
        "http://1.2.3/", // digits and dots that are no IPv4 address
        "http://256.1.1.1/",
        "http://1.2.3.4.5/",
        "http://example.test:0/x", // ports outside 1..65535, or no number
        "http://example.test:65536/x",
        "http://example.test:99999/x",
        "http://example.test:/x",
        "http://example.test:8o/x",
        "http://example.test:-1/x",
        "http://example.test?x", // after the host: a port or a path only
        "https://example.test/",
        "HTTP://example.test/",
        "",
    };
    for (const char* url : refused) {
        EXPECT_FALSE(httpUrlIsValid(url)) << url;
        EXPECT_EQ(net_http_connection_new(url, "POST", ""), nullptr) << url;
    }
    EXPECT_FALSE(httpUrlIsValid(nullptr));
    const std::string longest = "http://example.test/" + std::string(255 - 20, 'a');
    EXPECT_TRUE(httpUrlIsValid(longest.c_str()));
    EXPECT_FALSE(httpUrlIsValid((longest + "a").c_str())) << "longer than the request's path buffer";
}

TEST_F(Ping, AnAddressThatCouldSplitTheRequestTurnsItOff) {
    LoopbackServer server;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    for (const std::string& url : {base + "/hello\r\nX-Injected: 1", base + "/a b", base + ":0/hello"}) {
        resetUsagePing();
        setenv("ZORVIK_USAGE_URL", url.c_str(), 1);
        testing::internal::CaptureStdout();
        int frames = 0;
        runPing(&frames);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(frames, 1) << url;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.connections, 0);
}

} // namespace
