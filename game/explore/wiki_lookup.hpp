#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/http_client.hpp"

namespace engine {
class Platform;
}

namespace game::explore {

// The encyclopedia button's lookup: asks the Wikidata API for the address of a country's
// article on the player's Wikipedia and opens it in the system browser. One request at a time;
// a new press cancels the one in flight. Nothing is ever shown: an answer that is not a 200,
// not JSON of the expected shape, or an address that is not an https one on a Wikipedia host
// opens nothing and is logged.
class WikiLookup {
public:
    static constexpr std::string_view kFallbackSite = "enwiki";
    // The service's answer for one item on one site is a few hundred bytes (its warning about
    // an unknown site as little); a hundred times that still leaves room for any title, and
    // anything longer is not an answer worth reading.
    static constexpr std::size_t kMaxAnswerBytes = 32u << 10;

    // `apiBase` is the API's origin, "https://www.wikidata.org/" in the game; the driver may
    // name a test server instead.
    WikiLookup(engine::HttpClient& http, engine::Platform& platform, std::string apiBase);

    // The build's API origin.
    static std::string defaultApiBase();

    // The site key of a locale: its two first letters and "wiki" ("de_DE" gives "dewiki"),
    // "wiki" for an empty locale (the service then warns and the English site is asked), and
    // "enwiki" for anything else, so that no odd value reaches the query.
    static std::string siteKey(std::string_view locale);
    // A Wikidata item id: "Q" and digits.
    static bool isItemId(std::string_view id);
    // Percent-encodes every byte but the unreserved ones.
    static std::string percentEncode(std::string_view value);

    // The request for an item on a site.
    std::string requestUrl(std::string_view itemId, std::string_view site) const;

    // The encyclopedia button: look the item up on the site of `locale`.
    void press(const std::string& itemId, const std::string& locale);

    // The item and site of the last request.
    const std::string& wikiID() const { return wikiID_; }
    const std::string& localText() const { return localText_; }
    bool busy() const { return request_.busy(); }

private:
    void send(std::string_view site);
    void completed(const engine::HttpResponse& response);

    engine::Platform& platform_;
    std::string apiBase_;
    engine::HttpRequest request_;
    std::string wikiID_;
    std::string localText_;
    // The English fallback goes out at most once per press.
    bool fallbackSent_ = false;
};

}  // namespace game::explore
