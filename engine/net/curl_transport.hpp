#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_transport.hpp"

typedef void CURLM;

namespace engine {

// Real transfers through libcurl's multi interface: poll() advances every transfer without
// waiting, so the frame loop never stalls on the network. https only, redirects included, and
// a redirect only to the host and port of the request; certificates are checked against the
// system's store. libcurl is loaded by the first request;
// without it (or without memory for its handles) each request ends Failed, with a logged message.
class CurlTransport : public HttpTransport {
  public:
    struct Options {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 30000;
        // A transfer slower than 64 bytes a second for this long counts as timed out.
        long stallTimeoutMs = 15000;
        std::size_t maxBodyBytes = 4u << 20;
        long maxRedirects = 5;
        std::string userAgent = "AtlasTap/0.1";
        // Plain http to 127.0.0.0/8 and ::1, for tests against a server of their own. The
        // game never sets it.
        bool allowLoopbackHttp = false;
        // Certificates to trust instead of the system's, for tests with a certificate of their
        // own. Empty: the system's store.
        std::string trustedCertificatesFile;
    };

    CurlTransport();
    explicit CurlTransport(Options options);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    bool allowsAddress(const WebAddress& address) const override;
    void start(TransferId id, const WebAddress& address, const std::vector<std::string>& headers,
               std::size_t maxBodyBytes) override;
    void cancel(TransferId id) override;
    std::vector<Completion> poll() override;

  private:
    struct Transfer;
    // Sends the transfer on to a redirect's address; Ok when it is on its way, else why not.
    HttpResult follow(Transfer& t, const std::string& location);
    struct MultiDeleter {
        void operator()(CURLM* multi) const;
    };

    Options options_;
    std::unique_ptr<CURLM, MultiDeleter> multi_;
    std::map<TransferId, std::unique_ptr<Transfer>> transfers_;
    std::vector<Completion> failedToStart_;
};

}  // namespace engine
