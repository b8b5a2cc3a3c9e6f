/*
 * Turns a press into a web request and its answer into an opened page or a log line. A press
 * checks the item id, picks a site from the locale and sends; the reply arrives later in a
 * callback that carries only the response. The item and site therefore wait in members, which the
 * answer is read against. A warning leads back to sending, with the fallback site, at most once
 * until the next press.
 */
#include "game/explore/wiki_lookup.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "game/explore/wiki_answer.hpp"

namespace game::explore {
namespace {

constexpr std::string_view kLog = "explore";

bool asciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

WikiLookup::WikiLookup(engine::HttpClient& http, engine::Platform& platform, std::string apiBase)
    : platform_(platform), apiBase_(std::move(apiBase)), request_(http) {
    // requestUrl() appends its path directly, so the base must end in a slash. The empty test
    // comes first because back() on an empty string is undefined.
    if (apiBase_.empty() || apiBase_.back() != '/')
        apiBase_ += '/';
    request_.setMaxBodyBytes(kMaxAnswerBytes);
    // The callback captures this object's address, so the object must stay in place while a
    // request can complete.
    request_.setOnCompleted([this](const engine::HttpResponse& r) { completed(r); });
}

std::string WikiLookup::defaultApiBase() {
    return ATLASTAP_WIKIDATA_BASE;
}

std::string WikiLookup::siteKey(std::string_view locale) {
    if (locale.empty())
        return "wiki";
    // Only the first two characters count: "pt-BR" gives "ptwiki", while "e1" falls through to the
    // fallback.
    if (locale.size() >= 2 && asciiLetter(locale[0]) && asciiLetter(locale[1]))
        return std::string{lower(locale[0]), lower(locale[1])} + "wiki";
    return std::string(kFallbackSite);
}

bool WikiLookup::isItemId(std::string_view id) {
    if (id.size() < 2 || id.size() > 20 || id[0] != 'Q')
        return false;
    for (char c : id.substr(1)) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string WikiLookup::percentEncode(std::string_view value) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the shifted index within 0 to 15: byte 0xC3 becomes "%C3".
    for (unsigned char c : value) {
        const bool unreserved = asciiLetter(static_cast<char>(c)) || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string WikiLookup::requestUrl(std::string_view itemId, std::string_view site) const {
    return apiBase_ + "w/api.php?action=wbgetentities&ids=" + percentEncode(itemId) +
           "&props=sitelinks/urls&sitefilter=" + percentEncode(site) + "&format=json";
}

void WikiLookup::press(const std::string& itemId, const std::string& locale) {
    // Cancelling comes before the id check, so a press with an unusable id still ends the previous
    // lookup.
    request_.cancel();
    fallbackSent_ = false;
    wikiID_ = itemId;
    if (!isItemId(itemId)) {
        engine::logWarn(kLog, "the country has no Wikidata item id; nothing to look up");
        return;
    }
    send(siteKey(locale));
}

void WikiLookup::send(std::string_view site) {
    // Set before the request goes out, since completed() looks for the article under this site.
    localText_ = std::string(site);
    if (!request_.get(requestUrl(wikiID_, localText_)))
        engine::logWarn(kLog, "the encyclopedia request could not be sent");
}

void WikiLookup::completed(const engine::HttpResponse& response) {
    if (response.result != engine::HttpResult::Ok || response.responseCode != 200) {
        engine::logInfo(kLog, std::string("no article address: ") + engine::toString(response.result) +
                                  ", code " + std::to_string(response.responseCode));
        return;
    }
    const WikiAnswer answer = WikiAnswer::read(response.body, wikiID_, localText_);
    switch (answer.kind) {
        case WikiAnswer::Kind::Warnings:
            // An unknown site: the English one is asked once; a second warning ends the press.
            if (fallbackSent_) {
                engine::logWarn(kLog, "the English site was refused too; no article");
                return;
            }
            // Marked before sending, so that a warning about the fallback ends the lookup and
            // cannot loop.
            fallbackSent_ = true;
            send(kFallbackSite);
            return;
        case WikiAnswer::Kind::Nothing:
            engine::logWarn(kLog, answer.reason);
            return;
        case WikiAnswer::Kind::Article:
            platform_.openUrl(answer.url);
            return;
    }
}

}  // namespace game::explore
