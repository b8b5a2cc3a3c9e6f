#include "engine/net/http_client.hpp"

#include "engine/core/log.hpp"

namespace engine {

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport)
    : transport_(std::move(transport)), registry_(std::make_shared<Registry>()) {
    registry_->transport = transport_.get();
}

HttpClient::~HttpClient() {
    // Requests that outlive the client see an expired registry and stay silent.
    for (auto& [id, request] : registry_->requests)
        request->transfer_ = 0;
    registry_.reset();
}

std::size_t HttpClient::inFlight() const {
    return registry_->requests.size();
}

void HttpClient::poll() {
    // Keeps the registry alive if a handler destroys requests while we walk the completions.
    std::shared_ptr<Registry> registry = registry_;
    for (HttpTransport::Completion& done : transport_->poll()) {
        auto it = registry->requests.find(done.id);
        if (it == registry->requests.end())
            continue;  // its owner went away or cancelled it
        HttpRequest* request = it->second;
        registry->requests.erase(it);
        request->transfer_ = 0;
        // A copy, because the handler may destroy the request and with it the original.
        HttpRequest::Completed handler = request->onCompleted_;
        if (handler)
            handler(done.response);
    }
}

HttpRequest::HttpRequest(HttpClient& client) : registry_(client.registry_) {}

HttpRequest::~HttpRequest() {
    cancel();
}

bool HttpRequest::get(std::string_view url, const std::vector<std::string>& headers) {
    auto registry = registry_.lock();
    if (!registry) {
        logError("net", "request made after the HTTP client was closed");
        return false;
    }
    if (busy()) {
        logWarn("net", "a request is already in flight; cancel it first");
        return false;
    }
    const auto address = parseWebAddress(url);
    if (!address || !registry->transport->allowsAddress(*address)) {
        logWarn("net", "refused to fetch an address that is not a plain https one");
        return false;
    }
    for (const std::string& line : headers) {
        if (line.find_first_of("\r\n") != std::string::npos ||
            line.find(':') == std::string::npos) {
            logWarn("net", "refused a request header that is not one \"Name: value\" line");
            return false;
        }
    }
    transfer_ = registry->nextId++;
    registry->requests.emplace(transfer_, this);
    registry->transport->start(transfer_, *address, headers, maxBodyBytes_);
    if (registry->onStart) {
        // A copy: the handler may be replaced from inside.
        const auto onStart = registry->onStart;
        onStart(address->text);
    }
    return true;
}

void HttpRequest::cancel() {
    if (!busy())
        return;
    if (auto registry = registry_.lock()) {
        registry->requests.erase(transfer_);
        registry->transport->cancel(transfer_);
    }
    transfer_ = 0;
}

}  // namespace engine
