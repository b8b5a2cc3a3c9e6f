#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <zstd.h>

#include "engine/io/io.hpp"

namespace engine {
namespace {

// The map tests' fixture: six countries' hand-written OBJ meshes and their pack, made from them
// by the asset pipeline's mesh step.
constexpr const char* kMap = ATLASTAP_TEST_FIXTURES "/map";

std::vector<std::uint8_t> fixtureBytes() {
    std::ifstream in(std::string(kMap) + "/mesh/map.meshes", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Triangles as corner positions, each started at its smallest corner: the codec may start a
// triangle at another corner, never change its winding.
std::multiset<std::array<float, 9>> triangles(const MeshData& mesh) {
    std::multiset<std::array<float, 9>> out;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const auto tri = mesh.triangle(t);
        const auto less = [](const glm::vec3& a, const glm::vec3& b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        };
        const std::size_t r = std::min_element(tri.begin(), tri.end(), less) - tri.begin();
        std::array<float, 9> key{};
        for (std::size_t k = 0; k < 3; ++k) {
            const glm::vec3& p = tri[(r + k) % 3];
            key[3 * k] = p.x;
            key[3 * k + 1] = p.y;
            key[3 * k + 2] = p.z;
        }
        out.insert(key);
    }
    return out;
}

TEST(MeshPack, DecodesTheSameTrianglesAsTheOBJFilesItWasPackedFrom) {
    ResourceCache cache{ResourceRoot(kMap)};
    const auto pack = cache.meshPack("mesh/map.meshes");
    EXPECT_EQ(pack.get(), cache.meshPack("mesh/map.meshes").get());
    const std::vector<std::string> names = pack->names();
    ASSERT_EQ(names.size(), 12u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const bool drawn = name.rfind("render/", 0) == 0;
        const std::string stem = name.substr(name.find('/') + 1);
        const auto obj =
            cache.mesh(std::string("mesh/") + (drawn ? "obj/" : "col/") + stem + ".obj");
        const auto packed = pack->mesh(name);
        EXPECT_EQ(packed.get(), pack->mesh(name).get());
        EXPECT_EQ(packed->triangleCount(), obj->triangleCount());
        if (drawn) {
            // The fixture's slabs are written as quads, which the two readers may split along
            // either diagonal; the corners must agree.
            ASSERT_TRUE(packed->hasNormals());
            ASSERT_TRUE(packed->hasUvs());
            // Every corner keeps its normal and texture coordinate.
            std::set<std::array<float, 8>> a, b;
            const auto corners = [](const MeshData& m, std::set<std::array<float, 8>>& out) {
                for (std::uint32_t i : m.indices) {
                    const glm::vec3 n = m.normal(i);
                    const glm::vec2 uv = m.uv(i);
                    out.insert({m.positions[i].x, m.positions[i].y, m.positions[i].z, n.x, n.y,
                                n.z, uv.x, uv.y});
                }
            };
            corners(*packed, a);
            corners(*obj, b);
            EXPECT_EQ(a, b);
        } else {
            EXPECT_EQ(triangles(*packed), triangles(*obj));
            EXPECT_FALSE(packed->hasNormals());
        }
    }
}

TEST(MeshPack, ADrawnMeshLetsItsArraysGoAndKeepsItsBoxAndLevels) {
    ResourceCache cache{ResourceRoot(kMap)};
    const auto pack = cache.meshPack("mesh/map.meshes");
    const std::string drawnName = pack->names().back();
    const std::string pickName = pack->names().front();
    ASSERT_EQ(drawnName.rfind("render/", 0), 0u);
    ASSERT_EQ(pickName.rfind("pick/", 0), 0u);
    const auto drawn = pack->mesh(drawnName);
    const auto pick = pack->mesh(pickName);
    const MeshData before = *drawn;
    const MeshData pickBefore = *pick;
    ASSERT_FALSE(before.positions.empty());
    const MeshData elsewhere = before;

    EXPECT_FALSE(cache.releaseMeshArrays(*pick));  // collision reads it
    EXPECT_FALSE(cache.releaseMeshArrays(elsewhere));
    ASSERT_TRUE(cache.releaseMeshArrays(*drawn));

    EXPECT_EQ(pack->mesh(drawnName), drawn);
    EXPECT_TRUE(drawn->positions.empty() && drawn->indices.empty() &&
                drawn->fixedNormalsUvs.empty());
    ASSERT_TRUE(drawn->bounds.has_value());
    glm::vec3 lo = before.positions.front(), hi = lo;
    for (const glm::vec3& p : before.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_EQ(drawn->bounds->lo, lo);
    EXPECT_EQ(drawn->bounds->hi, hi);
    EXPECT_EQ(drawn->fullIndexCount(), before.fullIndexCount());
    ASSERT_EQ(drawn->lods.size(), std::max<std::size_t>(1, before.lods.size()));
    for (std::size_t i = 0; i < before.lods.size(); ++i) {
        EXPECT_EQ(drawn->lods[i].firstIndex, before.lods[i].firstIndex);
        EXPECT_EQ(drawn->lods[i].indexCount, before.lods[i].indexCount);
    }
    EXPECT_EQ(pick->positions, pickBefore.positions);
    EXPECT_EQ(pick->indices, pickBefore.indices);
}

TEST(MeshPack, BoundsOnlyDrawnMeshesAreTheWholeOnesWithTheirArraysLetGo) {
    const MeshPack whole(fixtureBytes(), "whole");
    const MeshPack boundsOnly(fixtureBytes(), "bounds", MeshPack::DrawnMeshes::BoundsOnly);
    // A cache for a run that draws nothing maps the file instead of reading it: the same meshes.
    ResourceCache cache{ResourceRoot(kMap)};
    cache.setDrawnMeshes(MeshPack::DrawnMeshes::BoundsOnly);
    const auto mapped = cache.meshPack("mesh/map.meshes");
    EXPECT_THROW(cache.meshPack("mesh/missing.meshes"), ResourceError);
    ASSERT_EQ(boundsOnly.names(), whole.names());
    ASSERT_EQ(mapped->names(), whole.names());
    for (const std::string& name : whole.names()) {
        SCOPED_TRACE(name);
        MeshData expected = *whole.mesh(name);
        const MeshData& got = *boundsOnly.mesh(name);
        const MeshData& fromMap = *mapped->mesh(name);
        EXPECT_EQ(fromMap.positions, got.positions);
        EXPECT_EQ(fromMap.indices, got.indices);
        ASSERT_EQ(fromMap.bounds.has_value(), got.bounds.has_value());
        if (got.bounds) {
            EXPECT_EQ(fromMap.bounds->lo, got.bounds->lo);
            EXPECT_EQ(fromMap.bounds->hi, got.bounds->hi);
        }
        if (name.rfind("pick/", 0) == 0) {
            EXPECT_EQ(got.positions, expected.positions);
            EXPECT_EQ(got.indices, expected.indices);
            continue;
        }
        expected.releaseArrays();
        EXPECT_TRUE(got.positions.empty() && got.indices.empty() && got.fixedNormalsUvs.empty());
        ASSERT_TRUE(got.bounds && expected.bounds);
        EXPECT_EQ(got.bounds->lo, expected.bounds->lo);
        EXPECT_EQ(got.bounds->hi, expected.bounds->hi);
        ASSERT_EQ(got.lods.size(), expected.lods.size());
        for (std::size_t i = 0; i < got.lods.size(); ++i) {
            EXPECT_EQ(got.lods[i].firstIndex, expected.lods[i].firstIndex);
            EXPECT_EQ(got.lods[i].indexCount, expected.lods[i].indexCount);
            EXPECT_EQ(got.lods[i].error, expected.lods[i].error);
        }
    }
}

TEST(MeshPack, DamagedFilesAreErrorsThatNameTheFileNeverCrashes) {
    const std::vector<std::uint8_t> good = fixtureBytes();
    ASSERT_GT(good.size(), 100u);
    // Every cut of the file is refused when read.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_THROW(MeshPack(std::move(cut), "map.meshes"), ResourceError) << n << " bytes";
    }
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        const char* message;
    };
    for (const Case c : {Case{"magic", 0, 'X', "not a mesh pack"},
                         Case{"version", 8, 9, "version 9"}, Case{"kind", 16, 7, "unknown kind"}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bad = good;
        bad[c.at] = c.value;
        try {
            MeshPack pack(std::move(bad), "map.meshes");
            ADD_FAILURE() << "accepted";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("map.meshes"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The first mesh's box in the table (after its name, its counts and its one level): one
    // that does not fit its vertices is refused by a run that decodes them; one turned inside
    // out is refused from the table alone, by a run that draws nothing too.
    const std::size_t box = 18 + good[17] + 9 + 12;
    const auto withBoxX = [&](std::size_t corner, std::int32_t delta) {
        std::vector<std::uint8_t> bad = good;
        std::int32_t x;
        std::memcpy(&x, &bad[box + 12 * corner], 4);
        x += delta;
        std::memcpy(&bad[box + 12 * corner], &x, 4);
        return bad;
    };
    const auto refusedWith = [](std::vector<std::uint8_t> bytes, MeshPack::DrawnMeshes drawn,
                                const char* message) {
        try {
            MeshPack pack(std::move(bytes), "map.meshes", drawn);
            ADD_FAILURE() << "accepted";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    };
    refusedWith(withBoxX(0, -1), MeshPack::DrawnMeshes::Whole, "not its vertices'");
    refusedWith(withBoxX(1, 1), MeshPack::DrawnMeshes::Whole, "not its vertices'");
    std::int32_t loX, hiX;
    std::memcpy(&loX, &good[box], 4);
    std::memcpy(&hiX, &good[box + 12], 4);
    for (const auto drawn : {MeshPack::DrawnMeshes::Whole, MeshPack::DrawnMeshes::BoundsOnly})
        refusedWith(withBoxX(0, hiX - loX + 1), drawn, "inside out");

    // Bytes flipped inside the encoded buffers: each mesh decodes to indices inside its
    // vertices, or is refused.
    MeshPack probe(good, "map.meshes");
    for (std::size_t at = 40; at < good.size(); at += 5) {
        std::vector<std::uint8_t> bad = good;
        bad[at] ^= 0x5a;
        std::unique_ptr<MeshPack> pack;
        try {
            pack = std::make_unique<MeshPack>(std::move(bad), "map.meshes");
        } catch (const ResourceError&) {
            continue;  // a length or a count changed
        }
        for (const std::string& name : pack->names()) {
            try {
                const auto mesh = pack->mesh(name);
                for (std::uint32_t i : mesh->indices)
                    ASSERT_LT(i, mesh->positions.size()) << name << " flipped at " << at;
            } catch (const ResourceError&) {
            }
        }
    }
    EXPECT_THROW(probe.mesh("render/Atlantis"), ResourceError);
}

// As the pipeline's zstd writes it: level 19, with the content checksum.
std::vector<std::uint8_t> compressed(const std::vector<std::uint8_t>& bare) {
    std::unique_ptr<ZSTD_CCtx, std::size_t (*)(ZSTD_CCtx*)> cctx(ZSTD_createCCtx(), ZSTD_freeCCtx);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_compressionLevel, 19);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_checksumFlag, 1);
    std::vector<std::uint8_t> out(ZSTD_compressBound(bare.size()));
    const std::size_t n =
        ZSTD_compress2(cctx.get(), out.data(), out.size(), bare.data(), bare.size());
    EXPECT_FALSE(ZSTD_isError(n));
    out.resize(n);
    return out;
}

// The game's pack comes in one zstd frame; it must read as the bare pack does, and a damaged
// frame must be refused with the file's name, as a damaged pack is.
TEST(MeshPack, ACompressedPackReadsLikeTheBareOneAndDamageIsRefused) {
    const std::vector<std::uint8_t> bare = fixtureBytes();
    const std::vector<std::uint8_t> packed = compressed(bare);
    ASSERT_NE(packed, bare);
    MeshPack plain(bare, "map.meshes");
    MeshPack unpacked(packed, "map.meshes");
    ASSERT_EQ(unpacked.names(), plain.names());
    for (const std::string& name : plain.names()) {
        EXPECT_EQ(unpacked.mesh(name)->positions, plain.mesh(name)->positions) << name;
        EXPECT_EQ(unpacked.mesh(name)->indices, plain.mesh(name)->indices) << name;
    }

    const auto refused = [](std::vector<std::uint8_t> bytes, const char* what) {
        try {
            MeshPack pack(std::move(bytes), "map.meshes");
            ADD_FAILURE() << what << ": accepted";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("map.meshes"), std::string::npos) << e.what();
        }
    };
    refused({packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2)}, "cut");
    std::vector<std::uint8_t> flipped = packed;
    flipped[flipped.size() / 2] ^= 0x5a;  // caught by the decoder or by the checksum
    refused(flipped, "flipped");
    // A frame header that claims a terabyte (one empty last block after it) is refused before
    // the reader reserves that much.
    std::vector<std::uint8_t> huge = {0x28, 0xb5, 0x2f, 0xfd, 0xe0};
    for (int b = 0; b < 8; ++b)
        huge.push_back(b == 5 ? 1 : 0);
    huge.insert(huge.end(), {0x01, 0x00, 0x00});
    refused(huge, "huge");
}

// The shipped pack as the pipeline writes it: a run that draws nothing unpacks the first zstd
// frame alone (the table and the pick shapes), so that first frame followed by a frame that
// cannot be unpacked (its checksum is wrong) gives it the same meshes, while a run that draws
// unpacks the second frame and refuses it.
TEST(MeshPack, TheShippedPackGivesARunThatDrawsNothingAllItNeedsInItsFirstFrame) {
    ResourceCache cache{ResourceRoot(ATLASTAP_SOURCE_DIR "/assets")};
    if (!cache.exists("mesh/map.meshes"))
        GTEST_SKIP() << "assets/mesh/map.meshes is not built yet";
    const std::vector<std::uint8_t> shipped = *cache.bytes("mesh/map.meshes");
    const std::size_t first = ZSTD_findFrameCompressedSize(shipped.data(), shipped.size());
    ASSERT_FALSE(ZSTD_isError(first));
    ASSERT_LT(first, shipped.size() / 4) << "the drawn meshes are not in a frame of their own";
    const unsigned long long rest =
        ZSTD_getFrameContentSize(shipped.data() + first, shipped.size() - first);
    ASSERT_LT(rest, 64ull << 20);
    std::vector<std::uint8_t> forged(shipped.begin(), shipped.begin() + static_cast<long>(first));
    std::vector<std::uint8_t> zeros = compressed(std::vector<std::uint8_t>(rest, 0));
    zeros.back() ^= 0x5a;  // the last byte of the frame's checksum
    forged.insert(forged.end(), zeros.begin(), zeros.end());

    const MeshPack whole(shipped, "map.meshes");
    const MeshPack real(shipped, "map.meshes", MeshPack::DrawnMeshes::BoundsOnly);
    const MeshPack headless(forged, "map.meshes", MeshPack::DrawnMeshes::BoundsOnly);
    ASSERT_EQ(headless.names(), whole.names());
    for (const std::string& name : whole.names()) {
        SCOPED_TRACE(name);
        const MeshData& got = *headless.mesh(name);
        const MeshData& drawn = *whole.mesh(name);
        EXPECT_EQ(got.positions, real.mesh(name)->positions);
        EXPECT_EQ(got.indices, real.mesh(name)->indices);
        if (name.rfind("pick/", 0) == 0) {
            EXPECT_EQ(got.positions, drawn.positions);
            EXPECT_EQ(got.indices, drawn.indices);
            continue;
        }
        // The table's box is the one of the vertices a drawing run decodes.
        glm::vec3 lo = drawn.positions.front(), hi = lo;
        for (const glm::vec3& p : drawn.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        ASSERT_TRUE(got.bounds.has_value());
        EXPECT_EQ(got.bounds->lo, lo);
        EXPECT_EQ(got.bounds->hi, hi);
        EXPECT_EQ(got.fullIndexCount(), drawn.fullIndexCount());
        EXPECT_EQ(got.lods.size(), drawn.lods.size());
    }
    try {
        MeshPack pack(forged, "map.meshes");
        ADD_FAILURE() << "a run that draws accepted a frame that does not unpack";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("damaged compressed mesh pack"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace engine
