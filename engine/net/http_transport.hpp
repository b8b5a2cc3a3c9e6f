#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/http_response.hpp"
#include "engine/platform/web_address.hpp"

namespace engine {

// Moves GET requests over the network (or pretends to). Never blocks: start() only queues, and
// poll() does whatever work is ready and returns the transfers that ended since the last call.
class HttpTransport {
  public:
    using TransferId = std::uint64_t;
    struct Completion {
        TransferId id = 0;
        HttpResponse response;
    };

    virtual ~HttpTransport() = default;

    // The game fetches https addresses only.
    virtual bool allowsAddress(const WebAddress& address) const {
        return address.scheme == "https";
    }
    // An answer whose body grows past `maxBodyBytes` ends BodyTooLarge, without its body, as
    // soon as that is known.
    virtual void start(TransferId id, const WebAddress& address,
                       const std::vector<std::string>& headers, std::size_t maxBodyBytes) = 0;
    // Ends a transfer without a completion.
    virtual void cancel(TransferId id) = 0;
    virtual std::vector<Completion> poll() = 0;
};

}  // namespace engine
