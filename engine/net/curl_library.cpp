#include "engine/net/curl_library.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/platform/shared_library.hpp"

namespace engine {

namespace {

struct LoadedCurl {
    // The name of libcurl since 7.16 (built with OpenSSL, as the game's headers are).
    SharedLibrary library{"libcurl.so.4"};
    CurlLibrary functions;

    LoadedCurl() {
#define ATLASTAP_CURL_RESOLVE(name) library.resolve(#name, functions.name);
        ATLASTAP_CURL_FUNCTIONS(ATLASTAP_CURL_RESOLVE)
#undef ATLASTAP_CURL_RESOLVE
        // Once, before any other call, and never racing another thread: this constructor runs
        // once, as a function-local static.
        if (functions.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("cannot start libcurl");
        // Without a resolver of its own thread, libcurl looks host names up inside
        // curl_multi_perform, and a slow name server would stall frames.
        if (!(functions.curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS))
            logWarn("net", "this libcurl resolves host names synchronously; frames may stall");
    }
    ~LoadedCurl() {
        functions.curl_global_cleanup();
    }
};

}  // namespace

const CurlLibrary& curlLibrary() {
    static const LoadedCurl curl;
    return curl.functions;
}

}  // namespace engine
