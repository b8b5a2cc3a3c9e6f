#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A web address that passed a strict parse: scheme http or https, a host name or address, an
// optional port, then path, query and fragment made only of the characters a URL may carry.
// Refused: user names or passwords before the host, spaces, control characters, quotes, angle
// brackets, backslashes, broken percent escapes and text that is not UTF-8. Letters beyond
// ASCII in path, query or fragment are percent-encoded in `text`.
struct WebAddress {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 address keeps its brackets
    int port = -1;       // -1 when the address names none
    std::string target;  // path, query and fragment, "/" at least
    std::string text;    // the whole address, as handed on to a browser or a request

    bool isLoopback() const;
};

std::optional<WebAddress> parseWebAddress(std::string_view address);

// The only addresses the game hands to a browser or fetches: https ones that parse.
std::optional<WebAddress> parseHttpsAddress(std::string_view address);

}  // namespace engine
