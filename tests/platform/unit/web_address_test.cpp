#include <gtest/gtest.h>

#include "engine/platform/web_address.hpp"

namespace engine {
namespace {

TEST(WebAddress, AcceptsHttpsAddressesAsTheyAreMeant) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://en.wikipedia.org/wiki/France", "https://en.wikipedia.org/wiki/France"},
        {"HTTPS://De.Wikipedia.org/wiki/Deutschland", "https://de.wikipedia.org/wiki/Deutschland"},
        {"https://fr.wikipedia.org/wiki/%C3%89tats-Unis",
         "https://fr.wikipedia.org/wiki/%C3%89tats-Unis"},
        {"https://fr.wikipedia.org/wiki/Côte_d'Ivoire",
         "https://fr.wikipedia.org/wiki/C%C3%B4te_d'Ivoire"},
        {"https://play.example.com/store/apps/details?id=com.example.quiz",
         "https://play.example.com/store/apps/details?id=com.example.quiz"},
        {"https://example.com", "https://example.com/"},
        {"https://example.com:8443/a?b=c#d", "https://example.com:8443/a?b=c#d"},
        {"https://[2001:db8::1]/x", "https://[2001:db8::1]/x"},
        {"https://en.wikipedia.org/wiki/Bosnia_(country),_a+b;c=d!*$",
         "https://en.wikipedia.org/wiki/Bosnia_(country),_a+b;c=d!*$"},
    };
    for (const auto& [in, expected] : cases) {
        SCOPED_TRACE(in);
        const auto address = parseHttpsAddress(in);
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->text, expected);
    }
    const auto parts = parseHttpsAddress("https://Example.com:8443/a?b");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->host, "example.com");
    EXPECT_EQ(parts->port, 8443);
    EXPECT_EQ(parts->target, "/a?b");
}

TEST(WebAddress, RefusesEverythingButPlainHttps) {
    const char* const cases[] = {
        "http://en.wikipedia.org/wiki/France",
        "javascript:alert(1)",
        "javascript://example.com/%0aalert(1)",
        "file:///etc/passwd",
        "ftp://example.com/",
        "https:/example.com/",
        "//example.com/",
        "https://",
        "https:///path",
        "https://example.com/a b",
        "https://example.com/a\tb",
        "https://example.com/a\nb",
        "https://example.com/a\rb",
        "https://example.com/\x7f",
        "https://exa mple.com/",
        "https://user:pass@example.com/",
        "https://example.com@evil.example/",
        "https://example.com:0/",
        "https://example.com:65536/",
        "https://example.com:/",
        "https://example.com:80a/",
        "https://-example.com/",
        "https://example..com/",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://example.com/\"quoted\"",
        "https://example.com/<script>",
        "https://example.com/a\\b",
        "https://example.com/a#b#c",
        "https://example.com/\xC3",      // cut UTF-8
        "https://example.com/\xC0\xAF",  // overlong slash
        "https://example.com/\xE2\x80\xAE"
        "gpj.exe",                       // right-to-left override
        "https://example.com/\xC2\x85",  // next-line control
        "https://[::1/",
        "https://[zz::1]/",
        " https://example.com/",
        "",
    };
    for (const char* in : cases) {
        SCOPED_TRACE(in);
        EXPECT_FALSE(parseHttpsAddress(in).has_value());
    }
    std::string withNul = "https://example.com/a";
    withNul += '\0';
    withNul += "b";
    EXPECT_FALSE(parseHttpsAddress(withNul).has_value());
}

TEST(WebAddress, KnowsLoopbackHosts) {
    EXPECT_TRUE(parseWebAddress("http://127.0.0.1:8080/x")->isLoopback());
    EXPECT_TRUE(parseWebAddress("http://localhost/")->isLoopback());
    EXPECT_TRUE(parseWebAddress("http://[::1]:9/")->isLoopback());
    EXPECT_FALSE(parseWebAddress("http://127.example.com/")->isLoopback());
    EXPECT_FALSE(parseWebAddress("http://127.0.0.1.example.com/")->isLoopback());
    EXPECT_FALSE(parseWebAddress("https://www.wikidata.org/")->isLoopback());
}

}  // namespace
}  // namespace engine
