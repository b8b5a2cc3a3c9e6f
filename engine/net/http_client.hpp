#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_response.hpp"
#include "engine/net/http_transport.hpp"

namespace engine {

class HttpRequest;

// The game's one HTTP service. The frame loop calls poll() once per frame; every completion
// is reported from there, on the frame loop's thread, so a request never blocks a frame and no
// handler runs in the middle of other work.
class HttpClient {
  public:
    explicit HttpClient(std::unique_ptr<HttpTransport> transport);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void poll();
    std::size_t inFlight() const;
    // Called with the address of every request that goes out (the driver prints them).
    void setOnStart(std::function<void(const std::string& url)> fn) { registry_->onStart = std::move(fn); }
    HttpTransport& transport() { return *transport_; }

  private:
    friend class HttpRequest;
    struct Registry {
        HttpTransport* transport = nullptr;
        HttpTransport::TransferId nextId = 1;
        std::map<HttpTransport::TransferId, HttpRequest*> requests;
        std::function<void(const std::string&)> onStart;
    };

    std::unique_ptr<HttpTransport> transport_;
    std::shared_ptr<Registry> registry_;
};

// One GET at a time for its owner (a widget, a screen). Destroying the request, or cancel(),
// ends its transfer without a callback; so does the end of the client.
class HttpRequest {
  public:
    using Completed = std::function<void(const HttpResponse&)>;

    explicit HttpRequest(HttpClient& client);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Called on the frame loop's thread when a request ends. The handler may start the next
    // request, or destroy this object.
    void setOnCompleted(Completed handler) { onCompleted_ = std::move(handler); }

    // Starts a GET. Refused (false, logged) while one is in flight, for an address that is not
    // https or does not pass the strict parse, and for a header line with a line break.
    bool get(std::string_view url, const std::vector<std::string>& headers = {});
    void cancel();
    // The largest body this request's answers may have (the transport may allow less); a
    // larger one ends the request BodyTooLarge. Holds for the requests sent after the call.
    void setMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
    bool busy() const { return transfer_ != 0; }

  private:
    friend class HttpClient;

    std::weak_ptr<HttpClient::Registry> registry_;
    HttpTransport::TransferId transfer_ = 0;
    std::size_t maxBodyBytes_ = static_cast<std::size_t>(-1);
    Completed onCompleted_;
};

}  // namespace engine
