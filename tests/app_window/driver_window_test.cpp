#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/io/image.hpp"
#include "tests/support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;

int distance(const std::uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b);
}

// The world map seen from the top in a portrait window: sea around it, sand-coloured land.
TEST(DriverWindow, ScreenshotShowsTheDrawnMap) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (run under xvfb-run)";
    const auto file = std::filesystem::temp_directory_path() /
                      ("atlastap-shot-" + std::to_string(getpid()) + ".png");
    {
        DriverProcess driver(ATLASTAP_DRIVE_EXE, {"--window", "--size", "540x960"});
        ASSERT_TRUE(driver.send("open mapPreview").ok());
        ASSERT_TRUE(driver.send("wait 1.5").ok());
        const auto shot = driver.send("screenshot " + file.string());
        ASSERT_TRUE(shot.ok()) << shot.status;
        driver.send("quit");
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    const engine::Image image = engine::decodeImage(bytes, file.string());
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    auto at = [&](int x, int y) {
        return &image.rgba[(static_cast<std::size_t>(y) * 540 + x) * 4];
    };

    // Above and below the map lies the plate in the style's sea blue (#80c2d2).
    EXPECT_LT(distance(at(270, 60), 0x80, 0xc2, 0xd2), 12);
    EXPECT_LT(distance(at(270, 900), 0x80, 0xc2, 0xd2), 12);
    // The map band holds a good share of land in the style's sand (#ebd497), lit from above.
    int land = 0, band = 0;
    for (int y = 400; y < 560; y += 2) {
        for (int x = 60; x < 480; x += 2) {
            ++band;
            if (distance(at(x, y), 0xeb, 0xd4, 0x97) < 40)
                ++land;
        }
    }
    EXPECT_GT(land, band / 5) << land << " land samples of " << band;
}

// Sizes beyond what --size takes are refused before they reach the window system, whose GL
// driver crashed on them; the extremes it does take draw on.
TEST(DriverWindow, ResizeTakesTheSizesOfSizeAndNoOthers) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (run under xvfb-run)";
    DriverProcess driver(ATLASTAP_DRIVE_EXE, {"--window", "--size", "540x960"});
    ASSERT_TRUE(driver.send("open mapPreview").ok());
    for (const char* bad : {"resize 40000 40000", "resize 16385 100", "resize 0 100"}) {
        EXPECT_TRUE(driver.send(bad).status.starts_with("error: ")) << bad;
    }
    for (const char* good :
         {"resize 16384 16384", "resize 1 1", "resize 16384 1", "resize 540 960"}) {
        EXPECT_TRUE(driver.send(good).ok()) << good;
        EXPECT_TRUE(driver.send("frames 2").ok()) << good;
    }
    EXPECT_TRUE(driver.send("quit").ok());
}

}  // namespace
