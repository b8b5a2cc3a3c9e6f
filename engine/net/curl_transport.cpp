/*
 * Runs GET requests as libcurl easy handles attached to one shared multi handle. start() fills a
 * Transfer with limits, headers and callbacks and attaches it; poll() drives libcurl, which hands
 * header lines and body bytes to those callbacks, then collects what finished and turns libcurl's
 * code into an HttpResult. A redirect goes through follow(), which checks the address and sends
 * the same handle out again instead of completing. A request that cannot be set up waits in
 * failedToStart_ for the next poll(), so start() itself reports nothing. An easy handle must leave
 * the multi handle before it is cleaned up.
 */
#include "engine/net/curl_transport.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/net/curl_library.hpp"

namespace engine {

namespace {

// A unique_ptr calls its deleter for a non-null pointer only, so a failed curl_easy_init needs no
// special case.
struct EasyDeleter {
    void operator()(CURL* easy) const { curlLibrary().curl_easy_cleanup(easy); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curlLibrary().curl_slist_free_all(list); }
};

// Several libcurl codes fold into one result. CURLE_WRITE_ERROR is ambiguous, because both
// callbacks cause it by returning 0: tooLarge, set by onBody alone, separates an oversized body
// from a refused header.
HttpResult resultFor(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OK:
            return HttpResult::Ok;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpResult::CantResolve;
        case CURLE_COULDNT_CONNECT:
            return HttpResult::CantConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpResult::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return HttpResult::TlsError;
        // libcurl reports this when the size is over CURLOPT_MAXFILESIZE_LARGE; onBody covers
        // answers that do not declare their size.
        case CURLE_FILESIZE_EXCEEDED:
            return HttpResult::BodyTooLarge;
        case CURLE_WRITE_ERROR:
            return tooLarge ? HttpResult::BodyTooLarge : HttpResult::Failed;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpResult::TooManyRedirects;
        // CURLOPT_PROTOCOLS_STR allows one scheme per transfer, and libcurl answers any other with
        // this code.
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpResult::RefusedAddress;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpResult::Cancelled;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HttpResult::ConnectionError;
        default:
            return HttpResult::Failed;
    }
}

}  // namespace

// The state of one request, from start() to its completion, across redirects. libcurl keeps raw
// pointers to this object and to its error buffer, so it must stay at one address while the easy
// handle lives.
struct CurlTransport::Transfer {
    // Set only while the easy handle is attached; null tells the destructor there is nothing to
    // detach.
    CURLM* multi = nullptr;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, SlistDeleter> headerList;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    // The host the request was made to: a redirect may lead elsewhere on it, never away.
    std::string host;
    // -1 when the address named no port; follow() then compares it as 443.
    int port = -1;
    long redirects = 0;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};

    // Runs before the members are destroyed, so the handle is detached before its header list and
    // the handle itself are freed.
    ~Transfer() {
        if (easy && multi)
            curlLibrary().curl_multi_remove_handle(multi, easy.get());
    }

    // Checks before appending, so the stored body never exceeds maxBody: with a limit of 10 and 8
    // bytes held, a chunk of 3 is refused whole and the body stays at 8. A body of exactly 10
    // passes.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        if (t->response.body.size() + n > t->maxBody) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->response.body.append(data, n);
        return n;
    }

    // Gets one header line per call, line break included. The blank line that closes a header
    // block is dropped.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // Each answer (a redirect, an interim 100) starts with its status line: only the
        // headers of the last one are the answer's.
        if (line.starts_with("HTTP/")) {
            t->response.headers.clear();
        } else if (!line.empty()) {
            // Bounds the memory a server can claim with headers: the 257th line of an answer ends
            // the transfer with a write error, which becomes Failed because tooLarge stays false.
            if (t->response.headers.size() >= 256)
                return 0;
            t->response.headers.push_back(std::move(line));
        }
        // The count must be of the bytes received, not of the trimmed line; libcurl takes any
        // other number as an error.
        return n;
    }
};

// Not called when multi_ is null, so a transport that made no request does not load libcurl just
// to shut down.
void CurlTransport::MultiDeleter::operator()(CURLM* multi) const {
    curlLibrary().curl_multi_cleanup(multi);
}

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) : options_(std::move(options)) {}

CurlTransport::~CurlTransport() {
    // Transfers leave the multi handle before it goes.
    transfers_.clear();
}

bool CurlTransport::allowsAddress(const WebAddress& address) const {
    if (address.scheme == "https")
        return true;
    return options_.allowLoopbackHttp && address.scheme == "http" && address.isLoopback();
}

void CurlTransport::start(TransferId id, const WebAddress& address,
                          const std::vector<std::string>& headers, std::size_t maxBodyBytes) {
    // Queued rather than reported at once, so the caller hears of a failure from poll() like any
    // other ending.
    const auto failToStart = [&] {
        failedToStart_.push_back({id, HttpResponse{HttpResult::Failed, 0, {}, {}}});
    };
    // libcurl is loaded by the first request: most runs never make one.
    if (!multi_) {
        // curlLibrary() throws when the library cannot be used. multi_ then stays null, and the
        // next request tries again.
        try {
            multi_.reset(curlLibrary().curl_multi_init());
            if (!multi_)
                throw std::runtime_error("cannot start a libcurl multi handle");
        } catch (const std::exception& e) {
            logError("net", std::string(e.what()) + "; the request fails");
            failToStart();
            return;
        }
    }
    const CurlLibrary& curl = curlLibrary();
    // On the heap, so the pointers given to libcurl below stay good when the unique_ptr moves into
    // the map.
    auto t = std::make_unique<Transfer>();
    // The stricter of the transport's limit and the request's wins: 4 MiB here against a request's
    // 1 MiB gives 1 MiB.
    t->maxBody = std::min(options_.maxBodyBytes, maxBodyBytes);
    t->easy.reset(curl.curl_easy_init());
    bool ok = t->easy != nullptr;
    CURL* e = t->easy.get();
    // The first failure clears ok and skips the remaining options, which also covers a null
    // handle. curl_easy_setopt is variadic, so each value must already have the type libcurl
    // reads: long, curl_off_t or a pointer. That is why the flags are written 1L and 0L. The stall
    // time is in whole seconds, at least one: 15000 ms gives 15, 500 ms gives 1.
    const auto set = [&](CURLoption option, auto value) {
        if (ok && curl.curl_easy_setopt(e, option, value) != CURLE_OK)
            ok = false;
    };
    t->host = address.host;
    t->port = address.port;
    set(CURLOPT_URL, address.text.c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_PROTOCOLS_STR,
        options_.allowLoopbackHttp && address.scheme == "http" ? "http" : "https");
    // Redirects are followed here, in poll(), where their address can be checked: libcurl
    // would follow one to any host.
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    set(CURLOPT_LOW_SPEED_LIMIT, 64L);
    set(CURLOPT_LOW_SPEED_TIME, std::max(1L, options_.stallTimeoutMs / 1000));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, options_.userAgent.c_str());
    set(CURLOPT_ERRORBUFFER, t->error);
    if (!options_.trustedCertificatesFile.empty())
        set(CURLOPT_CAINFO, options_.trustedCertificatesFile.c_str());
    set(CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    set(CURLOPT_WRITEDATA, t.get());
    set(CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    set(CURLOPT_HEADERDATA, t.get());
    curl_slist* list = nullptr;
    for (const std::string& line : headers) {
        // A failed append returns null and leaves the old list intact, so list is replaced only on
        // success and is still freed through headerList.
        curl_slist* grown = curl.curl_slist_append(list, line.c_str());
        if (!grown) {
            ok = false;
            break;
        }
        list = grown;
    }
    t->headerList.reset(list);
    if (list)
        set(CURLOPT_HTTPHEADER, t->headerList.get());
    if (ok && curl.curl_multi_add_handle(multi_.get(), e) == CURLM_OK) {
        // Set only after the handle is attached; a Transfer dropped on the failure path below must
        // not try to detach.
        t->multi = multi_.get();
        transfers_.emplace(id, std::move(t));
        return;
    }
    logError("net", "cannot set up a transfer");
    failToStart();
}

// Reuses the easy handle with its options, headers and limits; only the address and the allowed
// scheme change. Ok means the transfer is attached again and a later poll() advances it.
HttpResult CurlTransport::follow(Transfer& t, const std::string& location) {
    const auto address = parseWebAddress(location);
    // Only https, and only to the host and port asked: never down to plain http, never to a
    // host the request did not name.
    const auto port = [](int p) { return p == -1 ? 443 : p; };
    // A missing port equals 443, so a redirect from a host without a port to the same host with
    // :443 is followed, and one to :8443 is refused.
    if (!address || address->scheme != "https" || address->host != t.host ||
        port(address->port) != port(t.port)) {
        logWarn("net", "refused a redirect that leaves https on " + t.host);
        return HttpResult::RefusedAddress;
    }
    // Counts over the whole request: with maxRedirects at 5, the fifth redirect is followed and
    // the sixth ends the request.
    if (++t.redirects > options_.maxRedirects)
        return HttpResult::TooManyRedirects;
    const CurlLibrary& curl = curlLibrary();
    // Detached first, because a finished handle has to be removed and added again to run another
    // transfer.
    curl.curl_multi_remove_handle(t.multi, t.easy.get());
    // poll() has moved the old response out; the next answer needs an empty one, or its body would
    // count on top of leftovers.
    t.response = HttpResponse{};
    t.tooLarge = false;
    if (curl.curl_easy_setopt(t.easy.get(), CURLOPT_URL, address->text.c_str()) != CURLE_OK ||
        curl.curl_easy_setopt(t.easy.get(), CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK ||
        curl.curl_multi_add_handle(t.multi, t.easy.get()) != CURLM_OK) {
        // The handle is already detached here, so the destructor must not remove it a second time.
        t.multi = nullptr;
        return HttpResult::Failed;
    }
    return HttpResult::Ok;
}

// Erasing the Transfer detaches and frees it. The id may instead be waiting among the failed
// starts, and is dropped there so that no completion follows.
void CurlTransport::cancel(TransferId id) {
    transfers_.erase(id);
    std::erase_if(failedToStart_, [id](const Completion& c) { return c.id == id; });
}

std::vector<HttpTransport::Completion> CurlTransport::poll() {
    std::vector<Completion> out = std::move(failedToStart_);
    failedToStart_.clear();
    // Past this point multi_ is set, since a transfer enters the map only after the multi handle
    // exists.
    if (transfers_.empty())
        return out;
    const CurlLibrary& curl = curlLibrary();
    int running = 0;
    curl.curl_multi_perform(multi_.get(), &running);
    int queued = 0;
    while (CURLMsg* msg = curl.curl_multi_info_read(multi_.get(), &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        // libcurl names a finished transfer by its easy handle, while the map is keyed by id,
        // hence the search.
        auto it = transfers_.begin();
        while (it != transfers_.end() && it->second->easy.get() != msg->easy_handle)
            ++it;
        if (it == transfers_.end())
            continue;
        Transfer& t = *it->second;
        // Copied now, because msg is no longer valid once follow() removes the handle.
        const CURLcode code = msg->data.result;
        HttpResponse response = std::move(t.response);
        response.result = resultFor(code, t.tooLarge);
        if (response.result == HttpResult::Ok) {
            long status = 0;
            curl.curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
            response.responseCode = static_cast<int>(status);
            char* location = nullptr;
            // libcurl gives the redirect's target as an absolute address, in memory it owns; the
            // call to follow() copies it into a string before the handle is touched.
            curl.curl_easy_getinfo(t.easy.get(), CURLINFO_REDIRECT_URL, &location);
            if (status >= 300 && status < 400 && location) {
                response.result = follow(t, location);
                if (response.result == HttpResult::Ok)
                    continue;  // on its way again
            }
        }
        if (response.result != HttpResult::Ok) {
            // Only a complete answer carries a code, so that 200 always means a whole body.
            response.responseCode = 0;
            response.body.clear();
            logInfo("net", std::string("request ended: ") + toString(response.result) + " (" +
                               (t.error[0] ? t.error : curl.curl_easy_strerror(code)) + ")");
        }
        // Comes after the log line, which reads the Transfer's error buffer; erasing frees it.
        out.push_back({it->first, std::move(response)});
        transfers_.erase(it);
    }
    return out;
}

}  // namespace engine
