#include "engine/platform/web_address.hpp"

#include <cctype>
#include <cstdint>

namespace engine {

namespace {

// Limits the input only. The rebuilt text can be longer, as each non-ASCII byte turns into three
// characters.
constexpr std::size_t kMaxAddressLength = 8192;

// The cast matters here and in the tests below: a negative char passed to these C functions is
// undefined behaviour.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters that may stand unescaped after the host. '%' and '#' are absent because the target
// loop handles them itself; a space, a quote or a backslash makes the whole address fail.
bool isAllowedAscii(char c) {
    if (std::isalnum(static_cast<unsigned char>(c)))
        return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':  // unreserved
        case ':':
        case '/':
        case '?':
        case '@':  // delimiters within a target
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':  // sub-delimiters
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

// Length of the UTF-8 sequence at s[i] of a character that may stand in an address, or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters, and
    // a byte from 80 to BF cannot begin a character.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // The text ends in the middle of a character; reading on would pass its end.
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong means more bytes than the value needs: E0 80 AF decodes to 0x2F, a slash in
    // disguise, and is refused because three bytes must give at least 0x800.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // C1 controls, line and paragraph separators and the bidirectional controls can make an
    // address look like another one.
    const bool invisible = cp <= 0x9F || cp == 0x2028 || cp == 0x2029 ||
                           (cp >= 0x200E && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
                           (cp >= 0x2066 && cp <= 0x2069);
    if (overlong || surrogate || invisible || cp > 0x10FFFF)
        return 0;
    return n;
}

bool validHostName(std::string_view host) {
    if (host.empty() || host.size() > 253)
        return false;
    std::size_t start = 0;
    // The bound includes host.size() so that a trailing dot is seen: "example.com." comes round
    // once more with an empty label and is refused.
    while (start <= host.size()) {
        std::size_t dot = host.find('.', start);
        if (dot == std::string_view::npos)
            dot = host.size();
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63)
            return false;
        if (label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
                return false;
        start = dot + 1;
        if (dot == host.size())
            break;
    }
    return true;
}

bool validIpv6(std::string_view inner) {
    if (inner.empty() || inner.size() > 45)
        return false;
    for (char c : inner)
        if (!isHex(c) && c != ':' && c != '.')
            return false;
    return inner.find(':') != std::string_view::npos;
}

}  // namespace

bool WebAddress::isLoopback() const {
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8, written as four numbers; "127.example.com" is somebody's name.
    if (!host.starts_with("127."))
        return false;
    int dots = 0;
    int digits = 0;
    for (char c : host) {
        if (c == '.') {
            if (digits == 0 || digits > 3)
                return false;
            ++dots;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else {
            return false;
        }
    }
    return dots == 3 && digits > 0 && digits <= 3;
}

std::optional<WebAddress> parseWebAddress(std::string_view address) {
    if (address.size() > kMaxAddressLength)
        return std::nullopt;
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos)
        return std::nullopt;
    WebAddress out;
    for (char c : address.substr(0, colon))
        out.scheme += lower(c);
    if (out.scheme != "http" && out.scheme != "https")
        return std::nullopt;

    const std::string_view rest = address.substr(colon + 3);
    // A '?' or '#' ends the authority as a slash does. With none of the three the position is
    // npos, and substr takes all of the rest.
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view hostPart = authority;
    std::string_view portPart;
    bool hasPort = false;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos || !validIpv6(authority.substr(1, close - 1)))
            return std::nullopt;
        // The brackets stay part of the host, which is the form isLoopback compares with.
        hostPart = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return std::nullopt;
            portPart = after.substr(1);
            hasPort = true;
        }
    } else {
        // A user name before the host cannot pass: '@' is neither a host character nor a digit of
        // the port.
        const std::size_t portColon = authority.find(':');
        if (portColon != std::string_view::npos) {
            hostPart = authority.substr(0, portColon);
            portPart = authority.substr(portColon + 1);
            hasPort = true;
        }
        if (!validHostName(hostPart))
            return std::nullopt;
    }
    if (hasPort) {
        // At most five digits keeps the sum below at 99999 or less, so it cannot overflow. Leading
        // zeros count towards the five and vanish in the number.
        if (portPart.empty() || portPart.size() > 5)
            return std::nullopt;
        int port = 0;
        for (char c : portPart) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
            port = port * 10 + (c - '0');
        }
        if (port == 0 || port > 65535)
            return std::nullopt;
        out.port = port;
    }
    for (char c : hostPart)
        out.host += lower(c);

    std::string target;
    bool inFragment = false;
    const std::string_view tail =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    for (std::size_t i = 0; i < tail.size();) {
        const char c = tail[i];
        if (c == '%') {
            if (i + 2 >= tail.size() || !isHex(tail[i + 1]) || !isHex(tail[i + 2]))
                return std::nullopt;
            // The escape is copied, not decoded, so an escaped slash (%2F) does not turn into a
            // path separator.
            target.append(tail.substr(i, 3));
            i += 3;
        } else if (c == '#') {
            if (inFragment)
                return std::nullopt;
            inFragment = true;
            target += c;
            ++i;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            if (!isAllowedAscii(c))
                return std::nullopt;
            target += c;
            ++i;
        } else {
            // The whole character is checked before its bytes are escaped: "é" (C3 A9) becomes
            // "%C3%A9".
            const std::size_t n = utf8Length(tail, i);
            if (n == 0)
                return std::nullopt;
            static const char* hex = "0123456789ABCDEF";
            for (std::size_t k = 0; k < n; ++k) {
                const auto b = static_cast<unsigned char>(tail[i + k]);
                target += '%';
                target += hex[b >> 4];
                target += hex[b & 0x0F];
            }
            i += n;
        }
    }
    if (target.empty() || target.front() != '/')
        target.insert(0, "/");
    out.target = target;
    out.text = out.scheme + "://" + out.host +
               (out.port > 0 ? ":" + std::to_string(out.port) : "") + out.target;
    return out;
}

std::optional<WebAddress> parseHttpsAddress(std::string_view address) {
    auto parsed = parseWebAddress(address);
    if (!parsed || parsed->scheme != "https")
        return std::nullopt;
    return parsed;
}

}  // namespace engine
