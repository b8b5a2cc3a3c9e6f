/*
 * Runs GET requests through the browser's fetch(). The JavaScript half keeps one entry per
 * transfer, by id, in a map on Module, where a timer, the size limit and the check of the final
 * address decide its result. The C++ half remembers in running_ which ids it started and has not
 * yet reported. poll() asks for finished ids one by one and takes each report, which removes it
 * from the map. Ids cross between the halves as doubles, and -1 means no transfer has finished.
 */
#include "engine/net/web/fetch_transport.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// Transfers live in Module.atlastapFetch by id: {controller, done, result, status, headers,
// body}. Results are the HttpResult order's names, mapped back below.
EM_JS(void, atlastap_fetch_start,
      (double id, const char* url, const char* headerLines, double timeoutMs, double maxBytes,
       int allowLoopbackHttp),
      {
    const transfers = Module.atlastapFetch || (Module.atlastapFetch = new Map());
    const controller = new AbortController();
    const entry = {controller: controller, done: false, result: "Failed", status: 0,
                   headers: "", body: ""};
    transfers.set(id, entry);
    const headers = new Headers();
    for (const line of UTF8ToString(headerLines).split("\n")) {
        // Splits at the first colon, so a value may contain more of them: "Accept: text/html"
        // gives the name "Accept" and the value "text/html". The list ends with a line break,
        // which leaves an empty last piece; it has no colon and is skipped.
        const colon = line.indexOf(":");
        if (colon > 0) {
            try { headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim()); }
            catch (e) { /* a header the browser sets itself (User-Agent): left to it */ }
        }
    }
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
    const finish = (result) => { clearTimeout(timer); entry.result = result; entry.done = true; };
    // Read now: the text is the caller's only during this call. A redirect may lead elsewhere
    // on the host asked, never away from it.
    const address = UTF8ToString(url);
    const asked = new URL(address).host;
    const allowed = (where) => {
        const u = new URL(where);
        return u.host === asked && (u.protocol === "https:" ||
            (allowLoopbackHttp && u.protocol === "http:" && u.hostname === "127.0.0.1"));
    };
    fetch(address, {headers: headers, signal: controller.signal, redirect: "follow",
                     credentials: "omit", cache: "no-store"})
        .then(async (response) => {
            if (!allowed(response.url || address)) { finish("RefusedAddress"); return; }
            const declared = Number(response.headers.get("content-length") || 0);
            if (declared > maxBytes) { controller.abort(); finish("BodyTooLarge"); return; }
            const bytes = new Uint8Array(await response.arrayBuffer());
            if (bytes.length > maxBytes) { finish("BodyTooLarge"); return; }
            const lines = [];
            response.headers.forEach((value, name) => lines.push(name + ": " + value));
            entry.status = response.status;
            entry.headers = lines.join("\n");
            entry.body = bytes;
            finish("Ok");
        })
        .catch(() => {
            if (entry.done) return;
            // The browser tells a page no more than that the request failed (no name, no
            // connection, a refused certificate or a cross-origin refusal all look alike).
            finish(timedOut ? "Timeout" : controller.signal.aborted ? "Cancelled" : "Failed");
        });
});

// The entry leaves the map first, so a poll can no longer find it. Aborting makes the pending
// fetch reject, and done, already set, keeps the catch handler from writing a result. An unknown
// id does nothing.
EM_JS(void, atlastap_fetch_cancel, (double id), {
    const transfers = Module.atlastapFetch;
    const entry = transfers && transfers.get(id);
    if (!entry) return;
    transfers.delete(id);
    entry.done = true;
    entry.controller.abort();
});

// The id of a finished transfer (and its report kept for atlastap_fetch_take), or -1.
EM_JS(double, atlastap_fetch_next_done, (), {
    const transfers = Module.atlastapFetch;
    if (!transfers) return -1;
    let found = -1;
    transfers.forEach(function(entry, id) { if (found < 0 && entry.done) found = id; });
    return found;
});

// Copies a finished transfer's report out (malloc'd strings) and forgets it.
EM_JS(void, atlastap_fetch_take,
      (double id, char** result, int* status, char** headers, char** body, int* bodySize), {
    const transfers = Module.atlastapFetch;
    const entry = transfers.get(id);
    transfers.delete(id);
    const text = (s) => {
        const size = lengthBytesUTF8(s) + 1;
        const out = _malloc(size);
        stringToUTF8(s, out, size);
        return out;
    };
    HEAP32[result >> 2] = text(entry.result);
    HEAP32[status >> 2] = entry.status;
    HEAP32[headers >> 2] = text(entry.headers);
    const bytes = entry.body instanceof Uint8Array ? entry.body : new Uint8Array(0);
    const out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[body >> 2] = out;
    HEAP32[bodySize >> 2] = bytes.length;
});

// The names must match those passed to finish() in the script above; "Failed" and any unlisted
// name become Failed. Results such as CantResolve or TlsError do not occur here, because the
// browser does not tell those causes apart.
HttpResult resultNamed(const std::string& name) {
    if (name == "Ok") return HttpResult::Ok;
    if (name == "Timeout") return HttpResult::Timeout;
    if (name == "BodyTooLarge") return HttpResult::BodyTooLarge;
    if (name == "RefusedAddress") return HttpResult::RefusedAddress;
    if (name == "Cancelled") return HttpResult::Cancelled;
    return HttpResult::Failed;
}

// Cuts text at each line break without keeping it. For "a: 1\nb: 2" the first piece ends at 4 and
// the next starts at 5; no further break is found, so min() ends it at the size, 9. Empty text
// gives no lines, and a trailing break adds no empty one.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

FetchTransport::FetchTransport() : FetchTransport(Options{}) {}

FetchTransport::FetchTransport(Options options) : options_(options) {}

FetchTransport::~FetchTransport() {
    // The entries live in the page, not in this object, so unfinished fetches would go on after it
    // is gone. Ids already reported by poll() are no longer in the set.
    for (const TransferId id : running_)
        atlastap_fetch_cancel(static_cast<double>(id));
}

// Matches the test the script applies to the address reached after redirects. The two must change
// together, or a request accepted here would end RefusedAddress there.
bool FetchTransport::allowsAddress(const WebAddress& address) const {
    return address.scheme == "https" ||
           (options_.allowLoopbackHttp && address.scheme == "http" && address.host == "127.0.0.1");
}

void FetchTransport::start(TransferId id, const WebAddress& address,
                           const std::vector<std::string>& headers, std::size_t maxBodyBytes) {
    // The headers travel as one string with a line break after each, which the script splits
    // again. This relies on no header containing a break, which HttpRequest::get() checks before
    // it calls start().
    std::string lines;
    for (const std::string& header : headers)
        lines += header + "\n";
    running_.insert(id);
    // The two string pointers are good only during this call, so the script copies both before it
    // returns. A double holds whole numbers exactly up to 2^53, far beyond ids counted up from 1.
    atlastap_fetch_start(static_cast<double>(id), address.text.c_str(), lines.c_str(),
                         static_cast<double>(options_.totalTimeoutMs),
                         static_cast<double>(std::min(options_.maxBodyBytes, maxBodyBytes)),
                         options_.allowLoopbackHttp ? 1 : 0);
}

void FetchTransport::cancel(TransferId id) {
    // A transfer that has finished but was not yet polled is still in running_, so its report is
    // dropped too. For an id that was already reported, nothing is called.
    if (running_.erase(id) != 0)
        atlastap_fetch_cancel(static_cast<double>(id));
}

std::vector<HttpTransport::Completion> FetchTransport::poll() {
    std::vector<Completion> out;
    // Ends because each take removes the entry just found; otherwise the same id would come back
    // forever.
    for (double next = atlastap_fetch_next_done(); next >= 0; next = atlastap_fetch_next_done()) {
        char* result = nullptr;
        char* headers = nullptr;
        char* body = nullptr;
        int status = 0;
        int bodySize = 0;
        // Fills in three malloc'd buffers that now belong to this function and are freed below,
        // once their contents have been copied.
        atlastap_fetch_take(next, &result, &status, &headers, &body, &bodySize);
        Completion done;
        done.id = static_cast<TransferId>(next);
        done.response.result = resultNamed(result);
        // For any other result the code stays 0 and the headers and body stay empty, as
        // HttpResponse's defaults leave them.
        if (done.response.result == HttpResult::Ok) {
            done.response.responseCode = status;
            done.response.headers = splitLines(headers);
            // Uses the size, not a terminator, because a body may contain zero bytes.
            done.response.body.assign(body, static_cast<std::size_t>(bodySize));
        }
        std::free(result);
        std::free(headers);
        std::free(body);
        // From here on, cancel() and the destructor leave this id alone.
        running_.erase(done.id);
        out.push_back(std::move(done));
    }
    return out;
}

}  // namespace engine
