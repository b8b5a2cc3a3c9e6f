/*
 * Runs ResourceCache against fixture files and against a PNG written on the spot, covering
 * sharing, key order, error texts and picture decoding. The picture tests take raw bytes from the
 * cache and hand ever longer prefixes to decodeImage, so that truncation is tried at each length.
 * The last test needs no files: it checks which asset folders ResourceRoot proposes for a given
 * executable folder and build folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/io/io.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each caller gets a cache of its own, so nothing loaded in one test can satisfy a lookup in
// another.
ResourceCache fixtureCache() {
    return ResourceCache(ResourceRoot(ATLASTAP_TEST_FIXTURES "/io"));
}

TEST(ResourceCache, LoadsEachResourceOnceAndSharesIt) {
    ResourceCache cache = fixtureCache();
    auto first = cache.json("json/ordered.json");
    auto second = cache.json("json/ordered.json");
    // Compares addresses rather than contents: a second parse of the same file would give equal
    // data but fail here.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(cache.mesh("mesh/cube.obj").get(), cache.mesh("mesh/cube.obj").get());
    EXPECT_EQ(cache.readText("json/ordered.json").get(), cache.readText("json/ordered.json").get());
}

TEST(ResourceCache, JsonObjectsKeepTheOrderOfTheFile) {
    ResourceCache cache = fixtureCache();
    const auto& doc = *cache.json("json/ordered.json");
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.items())
        keys.push_back(key);
    // Neither sorted order (alpha, mid, zeta) nor a hashed order would pass; the next check asks
    // the same of a nested object.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(doc["alpha"].begin().key(), "b");
}

TEST(ResourceCache, MissingOrDamagedResourcesNameTheFile) {
    ResourceCache cache = fixtureCache();
    // One failing load, with the two pieces of text its error message must contain: the file and
    // the problem.
    struct Case {
        const char* what;
        std::function<void()> load;
        const char* file;
        const char* problem;
    };
    // The lambdas hold the cache by reference and run only in the loop below, so all cases share
    // one cache. The "climbing out" path would lead back to an existing fixture, yet it must be
    // refused for leaving the root on the way.
    const Case cases[] = {
        {"missing json", [&] { cache.json("json/absent.json"); }, "json/absent.json", "not found"},
        {"malformed json", [&] { cache.json("json/broken.json"); }, "json/broken.json",
         "malformed JSON"},
        {"missing mesh", [&] { cache.mesh("mesh/absent.obj"); }, "mesh/absent.obj", "not found"},
        {"text as picture", [&] { cache.image("json/ordered.json"); }, "json/ordered.json",
         "not a readable picture"},
        {"cut WebP", [&] { cache.image("img/cut.webp"); }, "img/cut.webp",
         "not a readable picture"},
        {"folder as file", [&] { cache.readText("json"); }, "json", "is a directory, not a file"},
        {"climbing out", [&] { cache.readText("../io/json/ordered.json"); }, "../io/json",
         "leaves the resource folder"},
        {"absolute path", [&] { cache.readText("/etc/hostname"); }, "/etc/hostname", "relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.load();
            ADD_FAILURE() << "no error";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    // A failed load is not remembered as a success.
    EXPECT_THROW(cache.json("json/broken.json"), ResourceError);
    EXPECT_FALSE(cache.exists("json/absent.json"));
    // Existence is about the file alone: broken.json counts as present although it cannot be
    // parsed.
    EXPECT_TRUE(cache.exists("json/broken.json"));
}

TEST(ResourceCache, ScreenshotRoundTripsThroughPng) {
    const fs::path dir =
        fs::path(testing::TempDir()) / ("atlastap_io_png_" + std::to_string(::getpid()));
    // The process id in the folder name keeps test runs going on at the same time from overwriting
    // each other's files.
    fs::create_directories(dir);
    // Two rows: red on top, blue below, as read back from OpenGL bottom row first.
    const std::vector<std::uint8_t> bottomFirst = {0,   0, 255, 255, 0,   0, 255, 255,
                                                   255, 0, 0,   255, 255, 0, 0,   255};
    // The last argument says that the rows come bottom first, so they are turned over on writing.
    ASSERT_TRUE(writePng(dir / "shot.png", 2, 2, bottomFirst, true));
    // Two by three pixels need 24 bytes and the buffer has 16; writePng reports this, like the
    // missing folder below, by returning false rather than throwing.
    EXPECT_FALSE(writePng(dir / "short.png", 2, 3, bottomFirst));
    EXPECT_FALSE(writePng(dir / "no/such/folder.png", 2, 2, bottomFirst));

    ResourceCache cache{ResourceRoot(dir)};
    const auto image = cache.image("shot.png");
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba[0], 255);  // top left is red
    EXPECT_EQ(image->rgba[2], 0);
    // Row 1 starts at byte 1 * 2 * 4 = 8, so index 8 is its red channel and index 10 its blue.
    EXPECT_EQ(image->rgba[8], 0);  // bottom left is blue
    EXPECT_EQ(image->rgba[10], 255);

    // A file cut anywhere is refused, or read whole when every pixel came before the cut;
    // it is never read past its end.
    const auto bytes = cache.bytes("shot.png");
    // Starts at n = 0, so empty input is covered as well. Either outcome is accepted, but a decode
    // that succeeds must match the full picture.
    for (std::size_t n = 0; n < bytes->size(); ++n) {
        try {
            const Image cut = decodeImage(std::span(bytes->data(), n), "shot.png");
            EXPECT_EQ(cut.rgba, image->rgba) << n;
        } catch (const ResourceError&) {
        }
    }
    // The loop would also pass if no cut were ever refused; half a file must be.
    EXPECT_THROW(decodeImage(std::span(bytes->data(), bytes->size() / 2), "shot.png"),
                 ResourceError);
    fs::remove_all(dir);
}

TEST(ResourceCache, LosslessWebpKeepsEveryChannelAndACutFileIsRefused) {
    ResourceCache cache = fixtureCache();
    // Opaque red, half-transparent green, blue, and a fully transparent pixel whose colour is
    // kept: bilinear filtering blends it into its neighbours.
    const auto image = cache.image("img/four.webp");
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    EXPECT_FALSE(image->grey);
    // Four bytes a pixel, top row first: red and green, then blue and the transparent pixel. Its
    // 10, 20, 30 would come back as zeros if colour were dropped or multiplied by alpha.
    EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255,
                                                      255, 10, 20, 30, 0}));
    const auto bytes = cache.bytes("img/four.webp");
    for (std::size_t n = 0; n < bytes->size(); ++n) {
        try {
            const Image cut = decodeImage(std::span(bytes->data(), n), "img/four.webp");
            EXPECT_EQ(cut.rgba, image->rgba) << n;
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("img/four.webp"), std::string::npos) << n;
        }
    }
    // Stricter than for the PNG: even one missing byte at the end must be refused.
    EXPECT_THROW(decodeImage(std::span(bytes->data(), bytes->size() - 1), "img/four.webp"),
                 ResourceError);
    // The size alone comes from the header, as a headless run reads it.
    const auto header = imageHeader(std::span(bytes->data(), 30));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 2);
    EXPECT_EQ(header->height, 2);
    const auto text = cache.bytes("json/ordered.json");
    // Bytes that are no picture give an empty result here, not an exception as decodeImage does.
    EXPECT_FALSE(imageHeader(*text));
}

TEST(ResourceCache, APaletteOfGreysReadsAsGreyWhereGreyIsKept) {
    ResourceCache cache = fixtureCache();
    // Five shades at four bits a texel, five texels a row: the last byte of a row is half used.
    const auto bytes = cache.bytes("img/grey_palette.png");
    // The third argument asks for grey to be kept, which gives one byte a texel: 5 * 2 = 10
    // values. Padding from the half-used byte would show up as an extra value after the fifth.
    const Image grey = decodeImage(*bytes, "img/grey_palette.png", true);
    EXPECT_TRUE(grey.grey);
    ASSERT_EQ(grey.width, 5);
    ASSERT_EQ(grey.height, 2);
    EXPECT_EQ(grey.rgba, (std::vector<std::uint8_t>{255, 252, 249, 100, 0, 0, 249, 255, 249, 252}));
    const Image colour = decodeImage(*bytes, "img/grey_palette.png");
    EXPECT_FALSE(colour.grey);
    // Without that argument the same file expands to four bytes a texel, 5 * 2 * 4 = 40, with the
    // grey value in red and alpha at 255.
    ASSERT_EQ(colour.rgba.size(), 40u);
    for (std::size_t i = 0; i < grey.rgba.size(); ++i) {
        EXPECT_EQ(colour.rgba[i * 4], grey.rgba[i]) << i;
        EXPECT_EQ(colour.rgba[i * 4 + 3], 255) << i;
    }
}

TEST(ResourceRoot, LooksBesideTheExecutableAndInTheSourceTreeOnlyFromTheBuildTree) {
    // The executable's folder comes first, then the build folder. Outside the build tree only two
    // places are proposed: assets beside the executable, and share/atlastap/assets next to its
    // folder.
    const auto installed = ResourceRoot::candidates("/opt/atlastap/bin", "/home/dev/build");
    ASSERT_EQ(installed.size(), 2u);
    EXPECT_EQ(installed[0], fs::path("/opt/atlastap/bin/assets"));
    EXPECT_EQ(installed[1], fs::path("/opt/atlastap/share/atlastap/assets"));
    // A tree beside the build folder whose name only starts like it is not inside it.
    EXPECT_EQ(ResourceRoot::candidates("/home/dev/build-pkg/usr/bin", "/home/dev/build").size(),
              2u);
    // The trailing slash on the build folder must not stop app from counting as inside it. The
    // source tree comes last, after the two usual places.
    const auto built = ResourceRoot::candidates("/home/dev/build/app", "/home/dev/build/");
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[1], fs::path("/home/dev/build/share/atlastap/assets"));
    EXPECT_EQ(built[2], fs::path(ATLASTAP_SOURCE_DIR "/assets"));
}

}  // namespace
}  // namespace engine
