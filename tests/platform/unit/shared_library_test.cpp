#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/platform/shared_library.hpp"

namespace engine {
namespace {

std::string failureOf(const auto& attempt) {
    try {
        attempt();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(SharedLibrary, ResolvesFunctionsAndNamesWhatIsMissing) {
    const SharedLibrary libc("libc.so.6");
    decltype(&std::strlen) length = nullptr;
    libc.resolve("strlen", length);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("atlas"), 5u);

    // The game falls back (silent sound, failed requests) on these errors: each must say which
    // library and which function, for the log.
    const std::string absent = failureOf([] { SharedLibrary("libatlastap-absent.so.0"); });
    EXPECT_NE(absent.find("libatlastap-absent.so.0"), std::string::npos) << absent;
    const std::string lacking = failureOf([&] {
        void (*function)() = nullptr;
        libc.resolve("atlastap_no_such_function", function);
    });
    EXPECT_NE(lacking.find("libc.so.6"), std::string::npos) << lacking;
    EXPECT_NE(lacking.find("atlastap_no_such_function"), std::string::npos) << lacking;
}

}  // namespace
}  // namespace engine
