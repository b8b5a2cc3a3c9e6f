/*
 * Runs the curl transport against a real server on the loopback interface. LoopbackServer works
 * through a script of replies on its own thread, one connection per reply, while the test thread
 * starts requests and polls the client until the handler gets a response. Replies are chosen by
 * the order of connections, not by path, so a test must make its requests in the order of its
 * script. The tests cover plain and TLS fetches, failures, cancelling, redirects and refused
 * addresses.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/net.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A one-connection-at-a-time HTTP server on 127.0.0.1 with one scripted answer per connection;
// it serves at most `connections` clients and then stops.
class LoopbackServer {
  public:
    struct Reply {
        std::string text;  // written as it is; empty means never answer
        // Counted from the moment the request's head has been read.
        std::chrono::milliseconds delay{0};
    };

    // With a certificate and key, the server speaks TLS.
    explicit LoopbackServer(std::vector<Reply> replies, const std::string& certificate = "",
                            const std::string& key = "")
        : replies_(std::move(replies)) {
        // Without a certificate tls_ stays null, which serve() and url() take as plain HTTP.
        if (!certificate.empty()) {
            tls_.reset(SSL_CTX_new(TLS_server_method()));
            if (!tls_ ||
                SSL_CTX_use_certificate_file(tls_.get(), certificate.c_str(), SSL_FILETYPE_PEM) !=
                    1 ||
                SSL_CTX_use_PrivateKey_file(tls_.get(), key.c_str(), SSL_FILETYPE_PEM) != 1)
                throw std::runtime_error("cannot load the test certificate");
        }
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port; getsockname() below reads back which one.
        addr.sin_port = 0;
        const int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // Listening begins before the thread does, so a client may connect as soon as the
        // constructor returns: it waits in the backlog until serve() accepts it.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 4) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started in the body, when all members exist. stop_, mutex_ and lastRequest_ are declared
        // after thread_, so a start in the initializer list would let serve() use them before they
        // are built.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // stop_ ends the timed waits in serve(), and shutting down the listener makes a blocked
        // accept() fail. A server with unused replies needs this, or join() would not return.
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        // The listener is closed after the join; earlier, its number could go to another socket
        // while serve() still uses it.
        thread_.join();
        ::close(listener_);
    }

    // The path follows the port directly, so it must begin with a slash.
    std::string url(const std::string& path) const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
               path;
    }
    // TLS handshakes the server completed.
    int handshakes() const { return handshakes_; }
    int port() const { return port_; }
    // Changes the answer to the connection of that number, before it comes: an answer that
    // names the server's own port.
    void setReply(std::size_t connection, std::string text) {
        // serve() copies the reply under this lock just after accepting, so a later change has no
        // effect. at() throws for a connection beyond the script.
        std::lock_guard lock(mutex_);
        replies_.at(connection).text = std::move(text);
    }
    // The head of the last request the server read.
    std::string lastRequest() {
        // The head is stored before the reply is sent, so after a completed fetch it is the head
        // of that fetch's last connection.
        std::lock_guard lock(mutex_);
        return lastRequest_;
    }

  private:
    // Takes one reply per accepted connection and ends after the last, or when accept() fails. A
    // failed TLS handshake uses up its reply too.
    void serve() {
        for (std::size_t i = 0; i < replies_.size(); ++i) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                return;
            // Copied, so that the lock is not held through the delay and the sending.
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                reply = replies_[i];
            }
            std::unique_ptr<SSL, decltype(&SSL_free)> ssl(nullptr, SSL_free);
            if (tls_) {
                ssl.reset(SSL_new(tls_.get()));
                // The descriptor stays ours: freeing ssl does not close it, hence the close() on
                // both ways out.
                SSL_set_fd(ssl.get(), client);
                if (SSL_accept(ssl.get()) != 1) {
                    // The client refused our certificate.
                    ::close(client);
                    continue;
                }
                ++handshakes_;
            }
            char buf[1024];
            // Both branches return the bytes read, or 0 or less for a closed connection or an
            // error.
            const auto receive = [&] {
                return ssl ? SSL_read(ssl.get(), buf, sizeof buf)
                           : static_cast<int>(::recv(client, buf, sizeof buf, 0));
            };
            std::string head;
            // The head may come in pieces, so reading goes on to the blank line that ends it. If
            // the client leaves early, the partial head is kept.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const int n = receive();
                if (n <= 0)
                    break;
                head.append(buf, static_cast<std::size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                lastRequest_ = head;
            }
            // Waits in slices of 5 ms, so that the destructor is not held up for the whole delay.
            const auto until = std::chrono::steady_clock::now() + reply.delay;
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(5ms);
            if (!reply.text.empty()) {
                std::size_t sent = 0;
                // A write may take part of the text, so the rest is sent from where it stopped.
                // MSG_NOSIGNAL turns a write to a closed connection into an error; SSL_write() has
                // no such flag.
                while (sent < reply.text.size()) {
                    const char* from = reply.text.data() + sent;
                    const std::size_t left = reply.text.size() - sent;
                    const auto n = ssl ? SSL_write(ssl.get(), from, static_cast<int>(left))
                                       : ::send(client, from, left, MSG_NOSIGNAL);
                    // A client that reaches its body limit may close early, so giving up here is a
                    // normal end.
                    if (n <= 0)
                        break;
                    sent += static_cast<std::size_t>(n);
                }
            } else {
                // Silent until the client gives up and closes its end.
                while (!stop_) {
                    // The limit of 20 ms brings the loop back to check stop_. Bytes that still
                    // arrive are dropped.
                    pollfd pfd{client, POLLIN, 0};
                    if (::poll(&pfd, 1, 20) > 0 && receive() <= 0)
                        break;
                }
            }
            // Sends the TLS close notice first, so that the end of the stream does not look like a
            // cut.
            if (ssl)
                SSL_shutdown(ssl.get());
            ::close(client);
        }
    }

    // The texts are guarded by mutex_. The number of replies is fixed from construction, so
    // serve() reads it without the lock.
    std::vector<Reply> replies_;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls_{nullptr, SSL_CTX_free};
    std::atomic<int> handshakes_{0};
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    // Guards replies_ and lastRequest_. port_ needs no lock, as it is written before the thread
    // starts.
    std::mutex mutex_;
    std::string lastRequest_;
};

// The length comes from the body: answer(404, "missing") announces 7 bytes. Each line in extra
// must end with its own CRLF, as the next header follows at once. "Connection: close" matches
// serve(), which closes after one reply, so the client must not send another request on the same
// connection.
std::string answer(int code, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(code) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
           "Connection: close\r\n\r\n" + body;
}

CurlTransport::Options loopbackOptions() {
    CurlTransport::Options o;
    o.allowLoopbackHttp = true;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutMs = 3000;
    return o;
}

// Polls like the frame loop does until the request ends; nullopt if it never does.
std::optional<HttpResponse> fetch(HttpClient& client, HttpRequest& request, const std::string& url,
                                  const std::vector<std::string>& headers = {}) {
    std::optional<HttpResponse> got;
    request.setOnCompleted([&](const HttpResponse& r) { got = r; });
    // A request refused at the start has no response to wait for.
    if (!request.get(url, headers))
        return std::nullopt;
    // Longer than the 3 s total limit the tests set, so a stuck transfer comes back as the
    // transport's own Timeout, not as nullopt.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!got && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
    return got;
}

TEST(CurlTransport, FetchesStatusHeadersAndBodyAndSendsOurHeaders) {
    LoopbackServer server(
        {{answer(200, "{\"entities\":{}}", "X-Test: yes\r\n")}, {answer(404, "missing")}});
    HttpClient client(std::make_unique<CurlTransport>(loopbackOptions()));
    HttpRequest request(client);

    const auto ok = fetch(client, request, server.url("/w/api.php?action=wbgetentities&ids=Q142"),
                          {"Accept: application/json"});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->result, HttpResult::Ok);
    EXPECT_EQ(ok->responseCode, 200);
    EXPECT_EQ(ok->body, "{\"entities\":{}}");
    EXPECT_NE(std::find(ok->headers.begin(), ok->headers.end(), "X-Test: yes"), ok->headers.end());
    const std::string head = server.lastRequest();
    EXPECT_TRUE(head.starts_with("GET /w/api.php?action=wbgetentities&ids=Q142 HTTP/1.1\r\n"))
        << head;
    EXPECT_NE(head.find("Accept: application/json\r\n"), std::string::npos) << head;

    const auto missing = fetch(client, request, server.url("/nothing"));
    ASSERT_TRUE(missing);
    // A 404 is still Ok: result tells whether the transfer worked, responseCode what the server
    // said.
    EXPECT_EQ(missing->result, HttpResult::Ok);
    EXPECT_EQ(missing->responseCode, 404);
}

TEST(CurlTransport, FailuresEndWithTheirReasonAndCodeZero) {
    auto tooBig = loopbackOptions();
    tooBig.maxBodyBytes = 1000;
    auto impatient = loopbackOptions();
    impatient.totalTimeoutMs = 300;
    // The server's body is larger than the limit, but it does not say so in advance.
    const std::string bigChunked = "HTTP/1.1 200 X\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                   std::string("FA0\r\n") + std::string(4000, 'x') +
                                   "\r\n0\r\n\r\n";
    // In the order of the cases below. The chunk size FA0 is hexadecimal for 4000, four times the
    // limit of 1000.
    LoopbackServer server({{bigChunked},
                           {answer(200, std::string(5000, 'y'))},
                           {""},
                           {answer(302, "", "Location: http://127.0.0.1:1/elsewhere\r\n")}});
    struct Case {
        const char* what;
        CurlTransport::Options options;
        std::string url;
        HttpResult expected;
    };
    // For the redirect, RefusedAddress rather than CantConnect shows that the address was turned
    // down, not tried and found closed.
    const Case cases[] = {
        {"streamed body over the limit", tooBig, server.url("/big"), HttpResult::BodyTooLarge},
        {"announced body over the limit", tooBig, server.url("/big"), HttpResult::BodyTooLarge},
        {"no answer in time", impatient, server.url("/slow"), HttpResult::Timeout},
        {"redirect to plain http", loopbackOptions(), server.url("/moved"),
         HttpResult::RefusedAddress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpClient client(std::make_unique<CurlTransport>(c.options));
        HttpRequest request(client);
        const auto got = fetch(client, request, c.url);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->result, c.expected) << toString(got->result);
        // Three of the replies carry a status of 200 or 302, yet a failure reports neither that
        // code nor a partial body.
        EXPECT_EQ(got->responseCode, 0);
        EXPECT_TRUE(got->body.empty());
    }
}

TEST(CurlTransport, ClosedPortCannotConnect) {
    int port = 0;
    {
        // The kernel picks a free port and the end of the block closes it, so the request below
        // finds no listener there.
        LoopbackServer server({});
        port = server.port();
    }
    HttpClient client(std::make_unique<CurlTransport>(loopbackOptions()));
    HttpRequest request(client);
    const auto got = fetch(client, request, "http://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResult::CantConnect);
    EXPECT_EQ(got->responseCode, 0);
}

TEST(CurlTransport, CancelledTransferNeverReports) {
    LoopbackServer server({{answer(200, "late"), 300ms}});
    HttpClient client(std::make_unique<CurlTransport>(loopbackOptions()));
    HttpRequest request(client);
    int calls = 0;
    request.setOnCompleted([&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(request.get(server.url("/slow")));
    // About 40 ms of polling gets the transfer going while the answer is held for 300 ms, so the
    // cancel falls in between.
    for (int i = 0; i < 20; ++i) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
    request.cancel();
    // 600 ms outlasts the server's delay, so a late answer would have had time to reach the
    // handler.
    const auto until = std::chrono::steady_clock::now() + 600ms;
    while (std::chrono::steady_clock::now() < until) {
        client.poll();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(CurlTransport, HttpsChecksTheServersCertificate) {
    const std::string cert = ATLASTAP_TEST_FIXTURES "/net/loopback_test_cert.pem";
    const std::string key = ATLASTAP_TEST_FIXTURES "/net/loopback_test_key.pem";
    LoopbackServer server({{answer(200, "secure")}, {answer(200, "never sent")}}, cert, key);

    // The server's own certificate is the trusted file here. allowLoopbackHttp is not needed, as
    // the address is https.
    CurlTransport::Options trusting;
    trusting.trustedCertificatesFile = cert;
    trusting.connectTimeoutMs = 2000;
    trusting.totalTimeoutMs = 3000;
    {
        HttpClient client(std::make_unique<CurlTransport>(trusting));
        HttpRequest request(client);
        const auto got = fetch(client, request, server.url("/w/api.php"));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->result, HttpResult::Ok) << toString(got->result);
        EXPECT_EQ(got->body, "secure");
    }
    // The game's transport trusts only the system's authorities, which never signed ours.
    HttpClient client(std::make_unique<CurlTransport>());
    HttpRequest request(client);
    const auto got = fetch(client, request, server.url("/w/api.php"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResult::TlsError) << toString(got->result);
    EXPECT_EQ(got->responseCode, 0);
    // Two connections but one handshake: the second client broke off, so its reply was not sent.
    EXPECT_EQ(server.handshakes(), 1);
}

// A redirect is followed on the host asked, and refused, before any connection, to any other
// host, even one that names the same machine.
TEST(CurlTransport, RedirectsStayOnTheHostOfTheRequest) {
    // A client that does follow, and drops a handshake it refuses, must fail the test, not end
    // the server's process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string cert = ATLASTAP_TEST_FIXTURES "/net/loopback_test_cert.pem";
    const std::string key = ATLASTAP_TEST_FIXTURES "/net/loopback_test_key.pem";
    CurlTransport::Options trusting;
    trusting.trustedCertificatesFile = cert;
    trusting.connectTimeoutMs = 2000;
    trusting.totalTimeoutMs = 3000;
    // Each server answers with a redirect, then, to a client that follows it, with a page.
    struct Case {
        std::string location;  // "PORT" stands for the server's port
        HttpResult result;
        const char* body;
    };
    // The first two stay on the host and port, one by a relative location, one by a full one. The
    // others change the name, the address or just the port, which counts as another host.
    const Case cases[] = {
        {"/w/moved?x=1", HttpResult::Ok, "moved here"},
        {"https://127.0.0.1:PORT/w/moved?x=1", HttpResult::Ok, "moved here"},
        {"https://localhost:PORT/w/moved?x=1", HttpResult::RefusedAddress, ""},
        {"https://127.0.0.2:PORT/w/moved?x=1", HttpResult::RefusedAddress, ""},
        {"https://wikidata.invalid:PORT/w/moved?x=1", HttpResult::RefusedAddress, ""},
        {"https://127.0.0.1:1/w/moved?x=1", HttpResult::RefusedAddress, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // The port is known only once the server is built, so the first reply is a placeholder
        // until setReply() below.
        LoopbackServer server({{"(set below)"}, {answer(200, "moved here")}}, cert, key);
        std::string location = c.location;
        if (const auto at = location.find("PORT"); at != std::string::npos)
            location.replace(at, 4, std::to_string(server.port()));
        server.setReply(0, answer(302, "", "Location: " + location + "\r\n"));
        HttpClient client(std::make_unique<CurlTransport>(trusting));
        HttpRequest request(client);
        const auto got = fetch(client, request, server.url("/w/api.php"));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->result, c.result) << toString(got->result);
        EXPECT_EQ(got->body, c.body);
        const bool followed = c.result == HttpResult::Ok;
        // The server closes after each reply, so a followed redirect needs a second handshake. A
        // count of 1 shows that the client did not come back.
        EXPECT_EQ(server.handshakes(), followed ? 2 : 1);
        if (followed) {
            EXPECT_NE(server.lastRequest().find("GET /w/moved?x=1 "), std::string::npos);
        }
    }
}

TEST(CurlTransport, GameTransportFetchesHttpsOnly) {
    LoopbackServer server({});
    HttpClient client(std::make_unique<CurlTransport>());
    HttpRequest request(client);
    // The default options refuse plain HTTP even to loopback. get() returns false at once and
    // nothing is started, so the server needs no replies.
    EXPECT_FALSE(request.get(server.url("/")));
    EXPECT_FALSE(request.get("file:///etc/passwd"));
    EXPECT_EQ(client.inFlight(), 0u);
}

}  // namespace
}  // namespace engine
