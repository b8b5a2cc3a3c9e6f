// What the platform layer costs a player: the wait for the map's data and meshes at the start
// of a map screen, and the per-frame price of polling the network and the ads.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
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

constexpr const char* kMeshPack = "mesh/map.meshes";

template <class T>
std::size_t heldBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

// The world map's first start: every mesh of the map read and decoded, cache cold.
void BM_LoadEveryCountryMesh(benchmark::State& state) {
    engine::ResourceCache probe(sourceAssets());
    if (!probe.exists(kMeshPack)) {
        state.SkipWithError("assets/mesh/map.meshes missing");
        return;
    }
    const std::vector<std::string> names = probe.meshPack(kMeshPack)->names();
    std::size_t triangles = 0;
    std::size_t held = 0;
    for (auto _ : state) {
        engine::ResourceCache cache(sourceAssets());
        const auto pack = cache.meshPack(kMeshPack);
        triangles = 0;
        held = 0;
        for (const std::string& name : names) {
            const auto mesh = pack->mesh(name);
            triangles += mesh->triangleCount();
            held += heldBytes(mesh->positions) + heldBytes(mesh->normals) +
                    heldBytes(mesh->uvs) + heldBytes(mesh->fixedNormalsUvs) +
                    heldBytes(mesh->indices);
        }
    }
    state.counters["meshes"] = static_cast<double>(names.size());
    state.counters["triangles"] = static_cast<double>(triangles);
    // What the meshes keep in memory for as long as a map may use them.
    state.counters["heldBytes"] = static_cast<double>(held);
}
BENCHMARK(BM_LoadEveryCountryMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pack opened from its file's bytes: as a run that draws opens it (every frame unpacked and
// every mesh decoded), and as a headless run does (the first frame, the table and the pick
// shapes alone).
void openMeshPack(benchmark::State& state, engine::MeshPack::DrawnMeshes drawn) {
    engine::ResourceCache probe(sourceAssets());
    if (!probe.exists(kMeshPack)) {
        state.SkipWithError("assets/mesh/map.meshes missing");
        return;
    }
    const auto bytes = probe.bytes(kMeshPack);
    for (auto _ : state) {
        engine::MeshPack pack(*bytes, kMeshPack, drawn);
        benchmark::DoNotOptimize(pack.contains("render/Canada"));
    }
    state.counters["fileBytes"] = static_cast<double>(bytes->size());
}
void BM_OpenMeshPack(benchmark::State& state) {
    openMeshPack(state, engine::MeshPack::DrawnMeshes::Whole);
}
BENCHMARK(BM_OpenMeshPack)->Unit(benchmark::kMillisecond);
void BM_OpenMeshPackBoundsOnly(benchmark::State& state) {
    openMeshPack(state, engine::MeshPack::DrawnMeshes::BoundsOnly);
}
BENCHMARK(BM_OpenMeshPackBoundsOnly)->Unit(benchmark::kMillisecond);

// Decoding pictures from their file bytes, as the texture loader does (grey kept one byte per
// texel): the map textures of every set, and the flags (the atlas and every single flag).
void decodeAll(benchmark::State& state, const std::vector<std::string>& paths) {
    engine::ResourceCache probe(sourceAssets());
    std::vector<std::shared_ptr<const engine::ResourceCache::Bytes>> files;
    std::size_t fileBytes = 0;
    for (const std::string& p : paths) {
        if (!probe.exists(p)) {
            state.SkipWithError((p + " missing").c_str());
            return;
        }
        files.push_back(probe.bytes(p));
        fileBytes += files.back()->size();
    }
    std::size_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const engine::Image image = engine::decodeImage(*files[i], paths[i], true);
            pixels += static_cast<std::size_t>(image.width) * image.height;
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["fileBytes"] = static_cast<double>(fileBytes);
    state.counters["pixels"] = static_cast<double>(pixels);
}

void BM_DecodeMapTextures(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int set = 0; set < 5; ++set) {
        for (const char* kind : {"mapb", "mapc0", "mapc1", "mapc2"})
            paths.push_back(std::string("img/map/") + kind + "." + std::to_string(set) + ".png");
    }
    decodeAll(state, paths);
}
BENCHMARK(BM_DecodeMapTextures)->Unit(benchmark::kMillisecond);

void BM_DecodeFlags(benchmark::State& state) {
    std::vector<std::string> paths = {"img/flags_atlas.png"};
    const std::filesystem::path dir = ATLASTAP_SOURCE_DIR "/assets/img/flag";
    if (std::filesystem::is_directory(dir)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            paths.push_back("img/flag/" + entry.path().filename().string());
    }
    std::sort(paths.begin() + 1, paths.end());
    decodeAll(state, paths);
}
BENCHMARK(BM_DecodeFlags)->Unit(benchmark::kMillisecond);

// The atlas alone: the main menu waits for it before its first frame.
void BM_DecodeFlagAtlas(benchmark::State& state) {
    decodeAll(state, {"img/flags_atlas.png"});
}
BENCHMARK(BM_DecodeFlagAtlas)->Unit(benchmark::kMillisecond);

// A map screen asks the pack for every country mesh it already decoded once.
void BM_CachedMeshLookup(benchmark::State& state) {
    engine::ResourceCache cache(sourceAssets());
    if (!cache.exists(kMeshPack)) {
        state.SkipWithError("assets/mesh/map.meshes missing");
        return;
    }
    const auto pack = cache.meshPack(kMeshPack);
    pack->mesh("render/Canada");
    for (auto _ : state)
        benchmark::DoNotOptimize(pack->mesh("render/Canada"));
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
