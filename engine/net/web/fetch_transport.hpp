#pragma once

#include <cstddef>
#include <set>

#include "engine/net/http_transport.hpp"

namespace engine {

// Requests through the browser's fetch(): the page's own network stack, certificates and
// cross-origin rules (an API answers a page only if it allows the page's origin). https only;
// redirects are followed by the browser, and an answer that came from anything but https, or
// from another host or port than the one asked, is refused. Never blocks: fetch runs on its
// own, and poll() collects what ended.
class FetchTransport : public HttpTransport {
  public:
    struct Options {
        long totalTimeoutMs = 30000;
        std::size_t maxBodyBytes = 4u << 20;
        // Plain http to 127.0.0.1, for tests against a server of their own. The game never
        // sets it.
        bool allowLoopbackHttp = false;
    };

    FetchTransport();
    explicit FetchTransport(Options options);
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    bool allowsAddress(const WebAddress& address) const override;
    void start(TransferId id, const WebAddress& address, const std::vector<std::string>& headers,
               std::size_t maxBodyBytes) override;
    void cancel(TransferId id) override;
    std::vector<Completion> poll() override;

  private:
    Options options_;
    std::set<TransferId> running_;
};

}  // namespace engine
