/*
 * Drives HttpClient and HttpRequest against a fake transport, so each test decides what is
 * answered and when. An accepted get() is recorded by the fake, and its result reaches the
 * completion handler later, from client.poll(). While the fake is held, requests stay in flight
 * until release(), which gives the tests room to cancel a request, or destroy it or the client,
 * before the answer arrives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/net/net.hpp"

namespace engine {
namespace {

struct Fixture {
    // Borrowed: the client owns the transport, so this pointer is good only while client lives. It
    // must stay declared before client, because members are initialised in declaration order and
    // t.get() has to run before t is moved from.
    FakeHttpTransport* fake;
    HttpClient client;

    Fixture() : Fixture(std::make_unique<FakeHttpTransport>()) {}
    explicit Fixture(std::unique_ptr<FakeHttpTransport> t) : fake(t.get()), client(std::move(t)) {}
};

const char* kUrl = "https://www.wikidata.org/w/api.php?action=wbgetentities&ids=Q142";

TEST(HttpClient, CompletionArrivesOnPollWithTheCannedAnswer) {
    Fixture f;
    f.fake->answer(kUrl, {HttpResult::Ok, 200, {"Content-Type: application/json"}, "{}"});
    HttpRequest request(f.client);
    std::vector<HttpResponse> seen;
    request.setOnCompleted([&](const HttpResponse& r) { seen.push_back(r); });

    ASSERT_TRUE(request.get(kUrl, {"Accept: application/json"}));
    EXPECT_TRUE(seen.empty()) << "never inside get()";
    f.client.poll();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].responseCode, 200);
    EXPECT_EQ(seen[0].body, "{}");
    EXPECT_EQ(seen[0].headers, std::vector<std::string>{"Content-Type: application/json"});
    EXPECT_FALSE(request.busy());
    ASSERT_EQ(f.fake->gets().size(), 1u);
    EXPECT_EQ(f.fake->gets()[0].headers, std::vector<std::string>{"Accept: application/json"});

    // An address without an answer ends as a failed connection, code 0.
    ASSERT_TRUE(request.get("https://example.com/other"));
    f.client.poll();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].result, HttpResult::CantConnect);
    EXPECT_EQ(seen[1].responseCode, 0);
}

TEST(HttpClient, OneRequestAtATimeAndCancelIsSilent) {
    Fixture f;
    f.fake->setHeld(true);
    HttpRequest request(f.client);
    int calls = 0;
    request.setOnCompleted([&](const HttpResponse&) { ++calls; });

    ASSERT_TRUE(request.get(kUrl));
    EXPECT_FALSE(request.get(kUrl)) << "a second GET while one is in flight";
    // The refused second GET never reached the transport, so the count stays at one.
    EXPECT_EQ(f.fake->gets().size(), 1u);

    request.cancel();
    EXPECT_FALSE(request.busy());
    EXPECT_EQ(f.fake->cancelled(), 1u);
    // Cancel, then ask again at once: only the second request reports.
    ASSERT_TRUE(request.get(kUrl));
    f.fake->release();
    f.client.poll();
    // A further poll gives a late report from the cancelled request the chance to show up as a
    // second call.
    f.client.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.fake->gets().size(), 2u);
}

TEST(HttpClient, RequestWhoseOwnerIsGoneNeverCallsBack) {
    Fixture f;
    f.fake->setHeld(true);
    int calls = 0;
    auto doomed = std::make_unique<HttpRequest>(f.client);
    doomed->setOnCompleted([&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(doomed->get(kUrl));
    HttpRequest survivor(f.client);
    // Adding 10 instead of 1 lets the total name the caller: 10 is the survivor alone, 11 would
    // mean both handlers ran.
    survivor.setOnCompleted([&](const HttpResponse&) { calls += 10; });
    ASSERT_TRUE(survivor.get(kUrl));
    EXPECT_EQ(f.client.inFlight(), 2u);

    doomed.reset();
    f.fake->release();
    f.client.poll();
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(f.client.inFlight(), 0u);
}

TEST(HttpClient, HandlerMayAskAgainOrDestroyItsRequest) {
    Fixture f;
    f.fake->answer("https://example.com/first", {HttpResult::Ok, 200, {}, "first"});
    f.fake->answer("https://example.com/second", {HttpResult::Ok, 200, {}, "second"});
    HttpRequest again(f.client);
    std::vector<std::string> bodies;
    again.setOnCompleted([&](const HttpResponse& r) {
        bodies.push_back(r.body);
        if (r.body == "first") {
            // The request must already count as idle when its handler runs, otherwise this get()
            // would be refused as a second one in flight.
            EXPECT_TRUE(again.get("https://example.com/second"));
        }
    });
    ASSERT_TRUE(again.get("https://example.com/first"));
    f.client.poll();
    f.client.poll();
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));

    // Two requests finish in the same frame; the first one's handler destroys both.
    auto a = std::make_unique<HttpRequest>(f.client);
    auto b = std::make_unique<HttpRequest>(f.client);
    int bCalls = 0;
    a->setOnCompleted([&](const HttpResponse&) {
        // This destroys the request whose handler is running, and the next line still reads a
        // capture, so the callable has to stay alive until the call returns.
        a.reset();
        b.reset();
    });
    b->setOnCompleted([&](const HttpResponse&) { ++bCalls; });
    ASSERT_TRUE(a->get("https://example.com/first"));
    ASSERT_TRUE(b->get("https://example.com/second"));
    f.client.poll();
    EXPECT_FALSE(a);
    // The answer for b was ready in the same poll, yet destroying b from a's handler must still
    // keep it from being delivered.
    EXPECT_EQ(bCalls, 0);
}

TEST(HttpClient, RefusesAddressesAndHeadersThatAreNotSafe) {
    Fixture f;
    HttpRequest request(f.client);
    const char* const addresses[] = {"http://www.wikidata.org/w/api.php", "file:///etc/passwd",
                                     "https://www.wikidata.org/w/api.php?ids=Q1 Q2",
                                     "https://user@www.wikidata.org/", "javascript:alert(1)"};
    for (const char* url : addresses) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(request.get(url));
    }
    // A line break inside a value would turn one header into two on the wire.
    EXPECT_FALSE(request.get(kUrl, {"X-A: 1\r\nX-Injected: 2"}));
    EXPECT_FALSE(request.get(kUrl, {"no colon"}));
    // Refusal happens before the transport is asked, so nothing was recorded.
    EXPECT_TRUE(f.fake->gets().empty());
}

TEST(HttpClient, RequestsOutlivingTheClientStaySilent) {
    auto fake = std::make_unique<FakeHttpTransport>();
    // Held before the move, since the test has no pointer to the fake afterwards.
    fake->setHeld(true);
    auto client = std::make_unique<HttpClient>(std::move(fake));
    HttpRequest request(*client);
    ASSERT_TRUE(request.get(kUrl));
    client.reset();
    EXPECT_FALSE(request.busy());
    // The request was built on a client that is now gone; it must refuse rather than reach through
    // it.
    EXPECT_FALSE(request.get(kUrl));
}

}  // namespace
}  // namespace engine
