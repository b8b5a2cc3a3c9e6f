#pragma once

#include <cstddef>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Threads that are joined when the group goes, as std::jthread's would be (not every standard
// library has it yet). A thread that cannot be started (a browser page without threads, a
// process at its limit) is reported, not thrown: the caller does that share of the work itself.
class ThreadGroup {
  public:
    ThreadGroup() = default;
    ~ThreadGroup() { join(); }
    ThreadGroup(const ThreadGroup&) = delete;
    ThreadGroup& operator=(const ThreadGroup&) = delete;

    template <class F, class... Args>
    bool start(F&& f, Args&&... args) {
        try {
            threads_.emplace_back(std::forward<F>(f), std::forward<Args>(args)...);
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }
    std::size_t size() const { return threads_.size(); }
    void join() {
        for (std::thread& t : threads_)
            if (t.joinable())
                t.join();
        threads_.clear();
    }

  private:
    std::vector<std::thread> threads_;
};

}  // namespace engine
