// The frame in which an encyclopedia answer arrives: the lookup reads it inside that frame's
// poll of the network, so the longest frame while a hostile answer is read is that poll.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/net/fake_http_transport.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/headless/headless_platform.hpp"
#include "game/explore/wiki_lookup.hpp"

namespace {

constexpr const char* kBase = "https://wikidata.test/";

// A flat object of `keys` distinct keys, each with a small number: 100,000 of them make 1.1 MB.
std::string flatObject(std::size_t keys) {
    std::string body = "{";
    for (std::size_t i = 0; i < keys; ++i) {
        if (i)
            body += ',';
        body += "\"k" + std::to_string(i) + "\":1";
    }
    return body + "}";
}

std::string bodyFor(int shape) {
    switch (shape) {
        case 0:  // what the service answers
            return R"({"entities":{"Q142":{"type":"item","id":"Q142","sitelinks":{"frwiki":)"
                   R"({"site":"frwiki","title":"France","badges":[],)"
                   R"("url":"https://fr.wikipedia.org/wiki/France"}}}},"success":1})";
        case 1:
            return flatObject(100'000);
        case 2:  // 4 MiB of an array that never closes
            return std::string(4u << 20, '[');
        case 3: {  // 4 MiB of numbers in one array
            std::string body = "[1";
            while (body.size() < (4u << 20) - 1)
                body += ",1";
            return body + "]";
        }
        case 4:
            return flatObject(3'000);
        default:
            return std::string(32u << 10, '[');
    }
}

const char* kShapeNames[] = {"article",         "flatObject100kKeys1.1MB", "unclosedArray4MiB",
                             "numbers4MiB",      "flatObject3kKeys",        "unclosedArray32KiB"};

void BM_WikiAnswerFrame(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    state.SetLabel(kShapeNames[shape]);
    auto transport = std::make_unique<engine::FakeHttpTransport>();
    engine::FakeHttpTransport& fake = *transport;
    engine::HttpClient client(std::move(transport));
    engine::HeadlessPlatform platform;
    game::explore::WikiLookup lookup(client, platform, kBase);
    const std::string body = bodyFor(shape);
    fake.setFallback({engine::HttpResult::Ok, 200, {"Content-Type: application/json"}, body});
    for (auto _ : state) {
        lookup.press("Q142", "fr");
        const auto start = std::chrono::steady_clock::now();
        client.poll();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(lookup.busy());
    }
    state.counters["bodyBytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_WikiAnswerFrame)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
