#pragma once

// Banner and interstitial ads: the provider interface, the desktop's provider without ads and
// a scripted one for tests and the driver.
#include "engine/ads/ads_provider.hpp"
#include "engine/ads/desktop_ads_provider.hpp"
#include "engine/ads/fake_ads_provider.hpp"
