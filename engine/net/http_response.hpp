#pragma once

#include <string>
#include <vector>

namespace engine {

// How a request ended, apart from what the server answered.
enum class HttpResult {
    Ok,            // an answer arrived; see the response code
    CantResolve,   // the host name is unknown
    CantConnect,   // nobody answered at the host's address
    Timeout,       // no complete answer within the time allowed
    TlsError,      // the secure connection failed, or the certificate was not accepted
    BodyTooLarge,  // the answer exceeded the size the game accepts
    TooManyRedirects,
    RefusedAddress,   // the address (or a redirect) was not an https one
    ConnectionError,  // the connection broke during the exchange
    Cancelled,        // the transfer was aborted before it ended
    Failed,           // anything else
};

const char* toString(HttpResult result);

// A finished request. responseCode is the server's status when result is Ok, else 0; headers
// are the answer's "Name: value" lines (of the last answer after redirects), without the status
// line.
struct HttpResponse {
    HttpResult result = HttpResult::Failed;
    int responseCode = 0;
    std::vector<std::string> headers;
    std::string body;
};

}  // namespace engine
