/*
 * Gives each HttpResult a fixed lowercase name for log lines; the strings are literals, so callers
 * never free them.
 */
#include "engine/net/http_response.hpp"

namespace engine {

const char* toString(HttpResult result) {
    switch (result) {
        case HttpResult::Ok:
            return "ok";
        case HttpResult::CantResolve:
            return "cant-resolve";
        case HttpResult::CantConnect:
            return "cant-connect";
        case HttpResult::Timeout:
            return "timeout";
        case HttpResult::TlsError:
            return "tls-error";
        case HttpResult::BodyTooLarge:
            return "body-too-large";
        case HttpResult::TooManyRedirects:
            return "too-many-redirects";
        case HttpResult::RefusedAddress:
            return "refused-address";
        case HttpResult::ConnectionError:
            return "connection-error";
        case HttpResult::Cancelled:
            return "cancelled";
        case HttpResult::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, compilers
    // can warn when a new enumerator lacks a name.
    return "failed";
}

}  // namespace engine
