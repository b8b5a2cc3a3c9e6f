// What the platform layer costs a player: the wait for the map's data and meshes at the start
// of a map screen, and the per-frame price of polling the network and the ads.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/fake_ads_provider.hpp"
#include "engine/io/io.hpp"
#include "engine/net/net.hpp"
#include "engine/platform/headless/headless_platform.hpp"

namespace {

engine::ResourceRoot sourceAssets() {
    return engine::ResourceRoot(ATLASTAP_SOURCE_DIR "/assets");
}

// The country data file, parsed once at the start of every map screen's first use.
void BM_ParseCountryData(benchmark::State& state) {
    engine::ResourceCache probe(sourceAssets());
    if (!probe.exists("json/map3d.json")) {
        state.SkipWithError("assets/json/map3d.json missing");
        return;
    }
    const std::string text = *probe.readText("json/map3d.json");
    for (auto _ : state) {
        auto doc = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCountryData)->Unit(benchmark::kMillisecond);

// The largest country mesh, from text to vertex arrays.
void BM_ParseLargestCountryMesh(benchmark::State& state) {
    engine::ResourceCache probe(sourceAssets());
    if (!probe.exists("mesh/obj/Canada.obj")) {
        state.SkipWithError("assets/mesh/obj/Canada.obj missing");
        return;
    }
    const std::string text = *probe.readText("mesh/obj/Canada.obj");
    std::size_t triangles = 0;
    for (auto _ : state) {
        const engine::MeshData mesh = engine::parseObj(text, "Canada.obj");
        triangles = mesh.triangleCount();
        benchmark::DoNotOptimize(mesh.indices.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLargestCountryMesh)->Unit(benchmark::kMillisecond);

// The world map's first start: every country's drawing mesh read and parsed, cache cold.
void BM_LoadEveryCountryMesh(benchmark::State& state) {
    const std::filesystem::path dir = ATLASTAP_SOURCE_DIR "/assets/mesh/obj";
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".obj")
            paths.push_back("mesh/obj/" + entry.path().filename().string());
    if (paths.empty()) {
        state.SkipWithError("no meshes in assets/mesh/obj");
        return;
    }
    std::size_t triangles = 0;
    for (auto _ : state) {
        engine::ResourceCache cache(sourceAssets());
        triangles = 0;
        for (const std::string& path : paths)
            triangles += cache.mesh(path)->triangleCount();
    }
    state.counters["meshes"] = static_cast<double>(paths.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_LoadEveryCountryMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

// A map screen asks the cache for every country mesh it already loaded once.
void BM_CachedMeshLookup(benchmark::State& state) {
    engine::ResourceCache cache(sourceAssets());
    if (!cache.exists("mesh/obj/Canada.obj")) {
        state.SkipWithError("assets/mesh/obj/Canada.obj missing");
        return;
    }
    cache.mesh("mesh/obj/Canada.obj");
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.mesh("mesh/obj/Canada.obj"));
}
BENCHMARK(BM_CachedMeshLookup);

// The frame loop polls the real HTTP client every frame, almost always with nothing to do.
void BM_IdleHttpPollPerFrame(benchmark::State& state) {
    engine::HttpClient client(std::make_unique<engine::CurlTransport>());
    for (auto _ : state)
        client.poll();
}
BENCHMARK(BM_IdleHttpPollPerFrame);

// A frame's poll while an answer is awaited: the server (a socket on 127.0.0.1 that takes the
// connection and never answers) keeps the transfer open for the whole run.
void BM_HttpPollWithTransferInFlight(benchmark::State& state) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listener);
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    engine::CurlTransport::Options options;
    options.allowLoopbackHttp = true;
    options.totalTimeoutMs = 600000;
    options.stallTimeoutMs = 600000;
    engine::HttpClient client(std::make_unique<engine::CurlTransport>(options));
    engine::HttpRequest request(client);
    bool ended = false;
    request.setOnCompleted([&](const engine::HttpResponse&) { ended = true; });
    request.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/w/api.php");
    for (auto _ : state)
        client.poll();
    if (ended)
        state.SkipWithError("the transfer ended during the run");
    ::close(listener);
}
BENCHMARK(BM_HttpPollWithTransferInFlight);

// Events, ads and network of one headless frame, as the driver runs them.
void BM_HeadlessFrameServices(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    engine::FakeAdsProvider ads;
    engine::HttpClient client(std::make_unique<engine::FakeHttpTransport>());
    engine::PointerEvent move;
    for (auto _ : state) {
        platform.injectEvent(move);
        benchmark::DoNotOptimize(platform.pollEvents());
        ads.poll();
        client.poll();
        platform.advanceClockMs(16);
    }
}
BENCHMARK(BM_HeadlessFrameServices);

}  // namespace
