#pragma once

#include <curl/curl.h>

namespace engine {

// The libcurl functions the game calls, each typed by libcurl's own header.
#define ATLASTAP_CURL_FUNCTIONS(X) \
    X(curl_global_init)            \
    X(curl_global_cleanup)         \
    X(curl_version_info)           \
    X(curl_easy_init)              \
    X(curl_easy_cleanup)           \
    X(curl_easy_setopt)            \
    X(curl_easy_getinfo)           \
    X(curl_easy_strerror)          \
    X(curl_multi_init)             \
    X(curl_multi_cleanup)          \
    X(curl_multi_add_handle)       \
    X(curl_multi_remove_handle)    \
    X(curl_multi_perform)          \
    X(curl_multi_info_read)        \
    X(curl_slist_append)           \
    X(curl_slist_free_all)

// libcurl, opened and set up (curl_global_init) the first time the game asks the network for
// something. It links the libraries of every protocol and login it knows (TLS, SSH, LDAP,
// Kerberos: about thirty), which would otherwise load at every start for one kind of request
// that most runs never make.
struct CurlLibrary {
#define ATLASTAP_CURL_POINTER(name) decltype(&::name) name = nullptr;
    ATLASTAP_CURL_FUNCTIONS(ATLASTAP_CURL_POINTER)
#undef ATLASTAP_CURL_POINTER
};

// Opened on the first call and kept. Throws std::runtime_error naming the library when it is
// missing, older than the game needs or cannot start; a later call tries again.
const CurlLibrary& curlLibrary();

}  // namespace engine
