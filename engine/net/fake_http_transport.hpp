#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/net/http_transport.hpp"

namespace engine {

// A network that answers from a script, for tests and the driver. Every GET is recorded. A
// transfer ends on the first poll() after its start with the answer set for its exact address,
// or with the fallback (no connection) when there is none; while held, transfers wait until
// released. A body over the request's limit ends it BodyTooLarge, as a real network would.
class FakeHttpTransport : public HttpTransport {
  public:
    struct Get {
        std::string url;
        std::vector<std::string> headers;
    };

    void answer(std::string url, HttpResponse response);
    // The answer to addresses without one of their own.
    void setFallback(HttpResponse response) { fallback_ = std::move(response); }
    void setHeld(bool held) { held_ = held; }
    // Lets the oldest waiting transfers end on the next poll(); how many were let go.
    std::size_t release(std::size_t count = static_cast<std::size_t>(-1));
    // Called at every start, with the GET as recorded.
    void setOnGet(std::function<void(const Get&)> fn) { onGet_ = std::move(fn); }

    const std::vector<Get>& gets() const { return gets_; }
    std::size_t waiting() const { return waiting_.size(); }
    std::size_t cancelled() const { return cancelled_; }

    void start(TransferId id, const WebAddress& address, const std::vector<std::string>& headers,
               std::size_t maxBodyBytes) override;
    void cancel(TransferId id) override;
    std::vector<Completion> poll() override;

  private:
    struct Pending {
        TransferId id;
        std::string url;
        bool released;
        std::size_t maxBodyBytes;
    };

    std::map<std::string, HttpResponse> answers_;
    HttpResponse fallback_{HttpResult::CantConnect, 0, {}, {}};
    bool held_ = false;
    std::deque<Pending> waiting_;
    std::vector<Get> gets_;
    std::size_t cancelled_ = 0;
    std::function<void(const Get&)> onGet_;
};

}  // namespace engine
