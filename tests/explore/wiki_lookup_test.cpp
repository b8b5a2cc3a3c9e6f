/*
 * Each test presses the lookup, polls the HTTP client and then reads what was sent and what was
 * opened. The request goes to a fake transport that holds canned answers per URL, and an accepted
 * article address ends up in the headless platform's list of opened URLs. An answer must be
 * registered before the press, and nothing is expected to open before poll() runs. Table tests
 * build a fresh fixture for each row, because sent requests and opened addresses pile up inside
 * one. WikiAnswer is also checked directly, without any transport.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/fake_http_transport.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/headless/headless_platform.hpp"
#include "game/explore/wiki_answer.hpp"
#include "game/explore/wiki_lookup.hpp"

namespace game::explore {
namespace {

using engine::HttpResponse;
using engine::HttpResult;

// Ends in a slash, while the fixture hands the lookup the same base without one; the expected
// request has a single slash before "w/api.php".
constexpr const char* kBase = "https://wikidata.test/";

// Spells the request exactly as the lookup must, since tests compare whole URLs: the order of the
// parameters and the bare slash in "sitelinks/urls" both count. The id and site go in unencoded,
// so pass only values that encoding leaves alone, such as Q142 and frwiki.
std::string query(const std::string& id, const std::string& site) {
    return std::string(kBase) + "w/api.php?action=wbgetentities&ids=" + id +
           "&props=sitelinks/urls&sitefilter=" + site + "&format=json";
}

// The values are pasted between JSON quotes without escaping, so none may hold a quote or a
// backslash. The last character is the brace that closes the root object; the bounds test relies
// on that when it cuts it off to add keys.
std::string article(const std::string& id, const std::string& site, const std::string& url) {
    return R"({"entities":{")" + id + R"(":{"type":"item","id":")" + id + R"(","sitelinks":{")" +
           site + R"(":{"site":")" + site + R"(","title":"T","url":")" + url + R"("}}}},"success":1})";
}

HttpResponse ok(std::string body) {
    return {HttpResult::Ok, 200, {"Content-Type: application/json"}, std::move(body)};
}

// "warnings" has to stay the first key: only there does the reader take the answer for a warning.
// With the empty "entities" alone it would mean that no article was found, and English would not
// be asked.
const std::string kWarnings =
    R"({"warnings":{"wbgetentities":{"*":"Unrecognized value for parameter \"sitefilter\""}},)"
    R"("entities":{}})";

// The client owns the transport and fake is only a plain pointer to it, valid as long as the
// client keeps it. The client and the platform are declared before the lookup that is built on
// them, so they are constructed first and destroyed last.
struct Lookup {
    engine::FakeHttpTransport* fake;
    engine::HttpClient client;
    engine::HeadlessPlatform platform;
    WikiLookup lookup;

    Lookup() : Lookup(std::make_unique<engine::FakeHttpTransport>()) {}
    // Takes the transport as a parameter so that its address can be noted before ownership moves
    // on. Members initialise in declaration order: with client declared before fake, t.get() would
    // run after the move and give null.
    explicit Lookup(std::unique_ptr<engine::FakeHttpTransport> t)
        : fake(t.get()), client(std::move(t)), lookup(client, platform, "https://wikidata.test") {}

    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const auto& g : fake->gets())
            out.push_back(g.url);
        return out;
    }
};

// The language part of the locale is lowered and gets "wiki" appended: "FR_fr" becomes "frwiki".
// One letter, a digit, "&" or an accented letter in that part gives "enwiki" instead. An empty
// locale gives the bare "wiki", the key that leads to the warning in the fallback test below.
TEST(WikiLookup, SiteKeyIsTheLocalesLanguageOrASafeFallback) {
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "frwiki"},     {"de_DE", "dewiki"}, {"pt_BR", "ptwiki"}, {"zh_CN", "zhwiki"},
        {"FR_fr", "frwiki"},  {"", "wiki"},        {"1x", "enwiki"},    {"&x", "enwiki"},
        {"f", "enwiki"},      {"é_FR", "enwiki"},  {"f&", "enwiki"},
    };
    for (const auto& [locale, site] : cases)
        EXPECT_EQ(WikiLookup::siteKey(locale), site) << '"' << locale << '"';
}

TEST(WikiLookup, OnlyAnItemIdIsLookedUpAndTheValuesAreEncoded) {
    EXPECT_TRUE(WikiLookup::isItemId("Q142"));
    for (const char* bad : {"", "Q", "q142", "Q14a", "Q1&props=x", "P31", "Q 1"})
        EXPECT_FALSE(WikiLookup::isItemId(bad)) << bad;
    EXPECT_EQ(WikiLookup::percentEncode("frwiki"), "frwiki");
    // Encoding works on bytes: é is two bytes in UTF-8 and becomes %C3%A9. A space becomes %20,
    // not a plus sign.
    EXPECT_EQ(WikiLookup::percentEncode("a&b=c d/é"), "a%26b%3Dc%20d%2F%C3%A9");

    Lookup l;
    // An "&" in the id would begin a second sitefilter parameter; the id is refused whole before a
    // request is made, not encoded and sent.
    l.lookup.press("Q1&sitefilter=evil", "fr");
    EXPECT_TRUE(l.fake->gets().empty()) << "a damaged id sends nothing";
    l.lookup.press("Q142", "fr_FR");
    EXPECT_EQ(l.urls(), std::vector<std::string>{query("Q142", "frwiki")});
}

TEST(WikiLookup, OpensTheArticleOfTheAskedSite) {
    Lookup l;
    l.fake->answer(query("Q142", "ptwiki"),
                   ok(article("Q142", "ptwiki", "https://pt.wikipedia.org/wiki/Fran%C3%A7a")));
    l.lookup.press("Q142", "pt_BR");
    l.client.poll();
    EXPECT_EQ(l.platform.openedUrls(),
              std::vector<std::string>{"https://pt.wikipedia.org/wiki/Fran%C3%A7a"});
    EXPECT_EQ(l.lookup.localText(), "ptwiki");
}

// An unknown site ("wiki" for an empty locale) warns: English is asked once per press.
TEST(WikiLookup, AWarningFallsBackToEnglishOncePerPress) {
    Lookup l;
    l.fake->answer(query("Q142", "wiki"), ok(kWarnings));
    l.fake->answer(query("Q142", "enwiki"),
                   ok(article("Q142", "enwiki", "https://en.wikipedia.org/wiki/France")));
    l.lookup.press("Q142", "");
    // Two rounds are needed: the first answer is the warning, which makes the lookup send the
    // English request, and that request has an answer of its own to deliver.
    l.client.poll();
    l.client.poll();
    EXPECT_EQ(l.urls(), (std::vector<std::string>{query("Q142", "wiki"), query("Q142", "enwiki")}));
    EXPECT_EQ(l.platform.openedUrls(),
              std::vector<std::string>{"https://en.wikipedia.org/wiki/France"});

    // English warns too: nothing more is sent and nothing opens.
    Lookup again;
    // The fallback answers whatever URL has no answer of its own, so "wiki" and "enwiki" both warn
    // here. Five polls are more than two requests need; an endless retry would show up as a third
    // GET.
    again.fake->setFallback(ok(kWarnings));
    again.lookup.press("Q142", "");
    for (int i = 0; i < 5; ++i)
        again.client.poll();
    EXPECT_EQ(again.fake->gets().size(), 2u);
    EXPECT_TRUE(again.platform.openedUrls().empty());

    // The next press may fall back again.
    again.lookup.press("Q142", "");
    for (int i = 0; i < 5; ++i)
        again.client.poll();
    // The count runs on over both presses: two requests for each, because the limit on falling
    // back starts anew with a press.
    EXPECT_EQ(again.fake->gets().size(), 4u);
}

TEST(WikiLookup, AnAnswerThatIsNotAnArticleOnWikipediaOpensNothing) {
    const std::string id = "Q142", site = "frwiki";
    // The host rows show why neither end of the name is enough: "evilwikipedia.org" ends in the
    // right letters without a dot before them, and "fr.wikipedia.org.evil.example" begins with the
    // right host. A port or a user name is refused even when the host itself is right.
    const std::pair<const char*, HttpResponse> answers[] = {
        {"server error", {HttpResult::Ok, 500, {}, article(id, site, "https://fr.wikipedia.org/")}},
        {"no connection", {HttpResult::CantConnect, 0, {}, {}}},
        {"too large", {HttpResult::BodyTooLarge, 0, {}, {}}},
        {"not JSON", ok("<html>busy</html>")},
        {"a JSON list", ok("[1,2]")},
        {"an empty object", ok("{}")},
        {"no article on the site", ok(R"({"entities":{"Q142":{"sitelinks":{}}}})")},
        {"url not a text", ok(R"({"entities":{"Q142":{"sitelinks":{"frwiki":{"url":7}}}}})")},
        {"sitelinks a list", ok(R"({"entities":{"Q142":{"sitelinks":[]}}})")},
        {"plain http", ok(article(id, site, "http://fr.wikipedia.org/wiki/France"))},
        {"another host", ok(article(id, site, "https://evil.example/wiki/France"))},
        {"a look-alike host", ok(article(id, site, "https://evilwikipedia.org/wiki/France"))},
        {"a host that ends oddly", ok(article(id, site, "https://fr.wikipedia.org.evil.example/"))},
        {"a script", ok(article(id, site, "javascript:alert(1)"))},
        {"a port", ok(article(id, site, "https://fr.wikipedia.org:8443/wiki/France"))},
        {"a user name", ok(article(id, site, "https://me@fr.wikipedia.org/wiki/France"))},
    };
    for (const auto& [what, response] : answers) {
        Lookup l;
        l.fake->answer(query(id, site), response);
        l.lookup.press(id, "fr");
        l.client.poll();
        // The second poll gives a wrongly sent English request time to be answered, so the checks
        // below would see both the extra GET and an opened page.
        l.client.poll();
        EXPECT_TRUE(l.platform.openedUrls().empty()) << what;
        EXPECT_EQ(l.fake->gets().size(), 1u) << what << ": only a warning asks again";
    }
    EXPECT_TRUE(WikiAnswer::isArticleAddress("https://wikipedia.org/wiki/France"));
    EXPECT_TRUE(WikiAnswer::isArticleAddress("https://zh-min-nan.wikipedia.org/wiki/France"));
}

// The answer is read as it streams, bounded: a body past the size of any real answer is not
// taken at all, nor one nested deeper or holding more keys than the service ever sends; a
// real answer with a long title or extra fields opens as before.
TEST(WikiLookup, AnswersBeyondTheBoundsOfARealOneOpenNothing) {
    const std::string id = "Q142", site = "frwiki", url = "https://fr.wikipedia.org/wiki/France";
    const std::string real = article(id, site, url);
    // Reopens the root object by dropping its last brace, adds 5000 distinct keys and closes it
    // again. The text stays valid JSON and the address comes before the extra keys, so an address
    // already read must still be dropped.
    std::string manyKeys = real;
    manyKeys.pop_back();
    for (int i = 0; i < 5000; ++i)
        manyKeys += ",\"k" + std::to_string(i) + "\":1";
    manyKeys += "}";
    // Puts 40 nested arrays under "x" ahead of the real members; substr(1) drops the real answer's
    // opening brace so that its members join the same object.
    const std::string deep = R"({"x":)" + std::string(40, '[') + std::string(40, ']') + "," +
                             real.substr(1);
    const std::pair<const char*, std::string> hostile[] = {
        {"a real answer padded past the limit",
         real + std::string(WikiLookup::kMaxAnswerBytes, ' ')},
        {"nested too deeply before the address", deep},
        {"more keys than any answer", manyKeys},
    };
    for (const auto& [what, body] : hostile) {
        Lookup l;
        l.fake->answer(query(id, site), ok(body));
        l.lookup.press(id, "fr");
        l.client.poll();
        EXPECT_TRUE(l.platform.openedUrls().empty()) << what;
    }
    // The padded row is exactly kMaxAnswerBytes long, so the limit itself is still accepted. Its
    // subtraction is unsigned and needs the real answer to be shorter than the limit.
    const std::pair<const char*, std::string> fine[] = {
        {"a long title and badges",
         R"({"entities":{"Q142":{"type":"item","sitelinks":{"frwiki":{"site":"frwiki","title":")" +
             std::string(2000, 'T') + R"(","badges":["Q17437796",{"a":[1,2,{"b":null}]}],)"
             R"("url":")" + url + R"("}}}},"success":1})"},
        {"padded to the limit", real + std::string(WikiLookup::kMaxAnswerBytes - real.size(), ' ')},
    };
    for (const auto& [what, body] : fine) {
        Lookup l;
        l.fake->answer(query(id, site), ok(body));
        l.lookup.press(id, "fr");
        l.client.poll();
        EXPECT_EQ(l.platform.openedUrls(), std::vector<std::string>{url}) << what;
    }
}

// The answer means what a parsed object would: a later copy of a key replaces an earlier one,
// and only the answer's own first key can be its warning.
TEST(WikiLookup, AnswerReadsAsItsParsedObjectWould) {
    const std::string a = "https://fr.wikipedia.org/wiki/A", b = "https://fr.wikipedia.org/wiki/B";
    const std::string links = R"({"frwiki":{"url":")" + a + R"("}})";
    struct Case {
        const char* what;
        std::string body;
        WikiAnswer::Kind kind;
        std::string url;
    };
    // A repeated key replaces the whole earlier value and merges nothing: "Q142":5 throws away the
    // address found in the first Q142. The kind is settled only once the text has ended properly,
    // so a warning that lacks its last brace, or an article followed by "x", reads as Nothing.
    const Case cases[] = {
        {"the later address", R"({"entities":{"Q142":{"sitelinks":{"frwiki":{"url":")" + a +
                                  R"(","url":")" + b + R"("}}}}})",
         WikiAnswer::Kind::Article, b},
        {"the item replaced by a number",
         R"({"entities":{"Q142":{"sitelinks":)" + links + R"(},"Q142":5}})",
         WikiAnswer::Kind::Nothing, ""},
        {"the sitelinks replaced by others",
         R"({"entities":{"Q142":{"sitelinks":)" + links + R"(,"sitelinks":{"dewiki":{}}}}})",
         WikiAnswer::Kind::Nothing, ""},
        {"the address replaced by an object",
         R"({"entities":{"Q142":{"sitelinks":{"frwiki":{"url":")" + a + R"(","url":{}}}}}})",
         WikiAnswer::Kind::Nothing, ""},
        {"another item's address",
         R"({"entities":{"Q183":{"sitelinks":)" + links + R"(},"Q142":{}}})",
         WikiAnswer::Kind::Nothing, ""},
        {"a warning inside", R"({"entities":{"warnings":1,"Q142":{"sitelinks":)" + links + "}}}",
         WikiAnswer::Kind::Article, a},
        {"a warning first", R"({"warnings":{"x":[{}]},"entities":{}})", WikiAnswer::Kind::Warnings,
         ""},
        {"a warning first but broken", R"({"warnings":{"x":[{}]},"entities":{})",
         WikiAnswer::Kind::Nothing, ""},
        {"text after the object", R"({"entities":{"Q142":{"sitelinks":)" + links + "}}} x",
         WikiAnswer::Kind::Nothing, ""},
    };
    for (const Case& c : cases) {
        const WikiAnswer answer = WikiAnswer::read(c.body, "Q142", "frwiki");
        EXPECT_EQ(answer.kind, c.kind) << c.what;
        EXPECT_EQ(answer.url, c.url) << c.what;
    }
}

TEST(WikiLookup, ANewPressCancelsTheRequestInFlight) {
    Lookup l;
    // Holding the answers back keeps the first request in flight when the second press comes. Both
    // ids have an answer ready, so a request that was not really cancelled would open France as
    // well after release().
    l.fake->setHeld(true);
    l.fake->answer(query("Q142", "frwiki"),
                   ok(article("Q142", "frwiki", "https://fr.wikipedia.org/wiki/France")));
    l.fake->answer(query("Q183", "frwiki"),
                   ok(article("Q183", "frwiki", "https://fr.wikipedia.org/wiki/Allemagne")));
    l.lookup.press("Q142", "fr");
    l.lookup.press("Q183", "fr");
    EXPECT_EQ(l.fake->gets().size(), 2u);
    EXPECT_EQ(l.fake->cancelled(), 1u);
    l.fake->release();
    l.client.poll();
    EXPECT_EQ(l.platform.openedUrls(),
              std::vector<std::string>{"https://fr.wikipedia.org/wiki/Allemagne"});
}

}  // namespace
}  // namespace game::explore
