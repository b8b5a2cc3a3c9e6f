/*
 * Checks two ad providers through their signals: one that reports itself ready but brings no ads,
 * and a fake whose events are released by the test or, in automatic mode, by the next poll(). Each
 * test connects a Reports before initialize(), then compares what it gathered with the provider's
 * own getters.
 */
#include <gtest/gtest.h>

#include "engine/ads/ads.hpp"

namespace engine {
namespace {

struct Reports {
    std::vector<std::string> statuses;
    int banners = 0;
    int closed = 0;

    // The callbacks hold this object's address, so it must not be moved or destroyed while the
    // provider can still report.
    void listen(AdsProvider& ads) {
        ads.initializationComplete.connect(
            [this](const AdsInitReport& r) { statuses.push_back(r.status); });
        ads.bannerLoaded.connect([this] { ++banners; });
        ads.interstitialClosed.connect([this] { ++closed; });
    }
};

TEST(DesktopAdsProvider, ReadyOnTheNextFrameButNeverAnAd) {
    DesktopAdsProvider ads;
    Reports seen;
    seen.listen(ads);
    ads.initialize();
    EXPECT_TRUE(seen.statuses.empty()) << "reports come from poll(), not from the call";
    ads.poll();
    EXPECT_EQ(seen.statuses, std::vector<std::string>{"ready"});

    ads.requestConsent();
    ads.loadBanner();
    ads.loadInterstitial();
    ads.poll();
    EXPECT_FALSE(ads.isBannerLoaded());
    EXPECT_FALSE(ads.isInterstitialLoaded());
    EXPECT_EQ(ads.bannerSizePixels(), glm::ivec2(0, 0));
    EXPECT_EQ(seen.banners, 0);
    // Asked to show nothing, it says "closed" so that a screen waiting for it goes on.
    ads.showInterstitial();
    ads.poll();
    // A second poll shows that the close is reported once and not again on the next frame.
    ads.poll();
    EXPECT_EQ(seen.closed, 1);
}

TEST(FakeAdsProvider, ScriptDecidesWhenAdsArriveAndClose) {
    FakeAdsProvider ads;
    Reports seen;
    seen.listen(ads);
    EXPECT_FALSE(ads.finishBannerLoad()) << "no banner was asked for";
    ads.initialize();
    ASSERT_TRUE(ads.finishInitialization("not ready"));
    // One initialize() can be finished once: the second call returns false and adds no status, so
    // the list below still has one entry.
    EXPECT_FALSE(ads.finishInitialization());
    EXPECT_EQ(seen.statuses, std::vector<std::string>{"not ready"});

    ads.loadBanner();
    ads.poll();
    EXPECT_FALSE(ads.isBannerLoaded()) << "not automatic: waits for the script";
    EXPECT_EQ(ads.bannerSizePixels(), glm::ivec2(0, 0));
    ads.setBannerSize({1080, 150});
    ASSERT_TRUE(ads.finishBannerLoad());
    EXPECT_EQ(seen.banners, 1);
    EXPECT_EQ(ads.bannerSizePixels(), glm::ivec2(1080, 150));
    ads.showBanner();
    EXPECT_TRUE(ads.bannerVisible());

    ads.loadInterstitial();
    ASSERT_TRUE(ads.finishInterstitialLoad());
    ads.showInterstitial();
    EXPECT_TRUE(ads.interstitialShowing());
    // A poll leaves the interstitial open here, because the fake is not automatic;
    // closeInterstitial() sends the report.
    ads.poll();
    EXPECT_EQ(seen.closed, 0);
    ASSERT_TRUE(ads.closeInterstitial());
    EXPECT_EQ(seen.closed, 1);
    EXPECT_FALSE(ads.isInterstitialLoaded()) << "an interstitial is shown once";

    EXPECT_EQ(ads.count("loadBanner"), 1);
    // The list holds the requests in order; polls, getters and the script's own finish, size and
    // close calls are not in it.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"initialize", "loadBanner", "showBanner",
                                                     "loadInterstitial", "showInterstitial"}));
}

TEST(FakeAdsProvider, AutomaticModeAnswersOnTheNextPoll) {
    FakeAdsProvider ads({.automatic = true, .initStatus = "ready", .bannerSize = {640, 100}});
    Reports seen;
    seen.listen(ads);
    ads.initialize();
    ads.loadBanner();
    ads.loadInterstitial();
    EXPECT_FALSE(ads.isInterstitialLoaded());
    ads.poll();
    EXPECT_EQ(seen.statuses, std::vector<std::string>{"ready"});
    EXPECT_EQ(seen.banners, 1);
    EXPECT_TRUE(ads.isInterstitialLoaded());
    ads.showInterstitial();
    // In automatic mode one poll closes what was just shown, with no script call.
    ads.poll();
    EXPECT_EQ(seen.closed, 1);
}

}  // namespace
}  // namespace engine
