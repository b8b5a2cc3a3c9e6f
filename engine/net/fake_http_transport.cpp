/*
 * Plays the network from a table of answers by address. start() records the GET and queues it, and
 * poll() completes the queued transfers that are released, keeping the rest in order.
 */
#include "engine/net/fake_http_transport.hpp"

#include <algorithm>

namespace engine {

void FakeHttpTransport::answer(std::string url, HttpResponse response) {
    answers_[std::move(url)] = std::move(response);
}

// Transfers already released are skipped and not counted: with three held, release(2) frees the
// two oldest and returns 2.
std::size_t FakeHttpTransport::release(std::size_t count) {
    std::size_t released = 0;
    for (Pending& p : waiting_) {
        if (released == count)
            break;
        if (!p.released) {
            p.released = true;
            ++released;
        }
    }
    return released;
}

void FakeHttpTransport::start(TransferId id, const WebAddress& address,
                              const std::vector<std::string>& headers, std::size_t maxBodyBytes) {
    gets_.push_back({address.text, headers});
    // The held state is read once, at the start of each transfer.
    waiting_.push_back({id, address.text, !held_, maxBodyBytes});
    if (onGet_)
        onGet_(gets_.back());
}

void FakeHttpTransport::cancel(TransferId id) {
    const auto before = waiting_.size();
    std::erase_if(waiting_, [id](const Pending& p) { return p.id == id; });
    // Counts only transfers still waiting; an unknown or completed id adds nothing.
    cancelled_ += before - waiting_.size();
}

std::vector<HttpTransport::Completion> FakeHttpTransport::poll() {
    std::vector<Completion> out;
    std::deque<Pending> still;
    for (Pending& p : waiting_) {
        if (!p.released) {
            still.push_back(std::move(p));
            continue;
        }
        // Looked up now, not at start(), so an answer set in between is used.
        auto it = answers_.find(p.url);
        const HttpResponse& answer = it != answers_.end() ? it->second : fallback_;
        if (answer.body.size() > p.maxBodyBytes) {
            out.push_back({p.id, HttpResponse{HttpResult::BodyTooLarge, 0, {}, {}}});
        } else {
            out.push_back({p.id, answer});
        }
    }
    waiting_ = std::move(still);
    return out;
}

}  // namespace engine
