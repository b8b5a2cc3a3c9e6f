#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/owner_lifetime.hpp"

namespace engine {

// Names one connection of one signal; a default Connection names nothing.
class Connection {
  public:
    Connection() = default;
    explicit Connection(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const Connection&) const = default;

  private:
    std::uint64_t id_ = 0;
};

// A list of callables, called in connection order by emit(). The signal is a member of its
// sender and dies with it; a connection made with a receiver's lifetime is skipped and dropped
// once that receiver is gone. Connecting or disconnecting inside a handler is safe: a handler
// connected during emit() is first called by the next emit(), one disconnected during emit() is
// not called again, and the sender may even be destroyed by a handler.
template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    ~Signal() { state_->destroyed = true; }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Lives as long as the signal.
    Connection connect(Handler fn) { return add(OwnerLifetime(), std::move(fn)); }
    // Lives while `lifetime` has not expired.
    Connection connect(std::weak_ptr<const void> lifetime, Handler fn) {
        return add(OwnerLifetime(std::move(lifetime)), std::move(fn));
    }
    // Lives while the receiver (anything with lifetime(), such as a Node) exists.
    template <class Receiver>
    requires requires(const Receiver* r) { r->lifetime(); }
    Connection connect(const Receiver* receiver, Handler fn) {
        return add(OwnerLifetime(receiver->lifetime()), std::move(fn));
    }

    void disconnect(Connection connection) {
        for (auto& slot : state_->slots) {
            if (slot->id == connection.id()) {
                slot->connected = false;
            }
        }
        compact();
    }
    void disconnectAll() {
        for (auto& slot : state_->slots) {
            slot->connected = false;
        }
        compact();
    }
    bool isConnected(Connection connection) const {
        for (const auto& slot : state_->slots) {
            if (slot->id == connection.id() && slot->live()) {
                return true;
            }
        }
        return false;
    }
    // Live connections (expired receivers are not counted).
    std::size_t connectionCount() const {
        std::size_t n = 0;
        for (const auto& slot : state_->slots) {
            n += slot->live() ? 1 : 0;
        }
        return n;
    }

    void emit(Args... args) {
        // The state is held by this call so that a handler may destroy the sender.
        std::shared_ptr<State> state = state_;
        std::vector<std::shared_ptr<Slot>> snapshot = state->slots;
        ++state->emitting;
        for (const auto& slot : snapshot) {
            if (state->destroyed) {
                break;
            }
            if (!slot->live()) {
                slot->connected = false;
                continue;
            }
            slot->fn(args...);
        }
        --state->emitting;
        if (!state->destroyed) {
            compact();
        }
    }
    void operator()(Args... args) { emit(std::forward<Args>(args)...); }

  private:
    struct Slot {
        std::uint64_t id = 0;
        OwnerLifetime receiver;
        bool connected = true;
        Handler fn;
        bool live() const { return connected && receiver.alive(); }
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        int emitting = 0;
        bool destroyed = false;
    };

    Connection add(OwnerLifetime receiver, Handler fn) {
        auto slot = std::make_shared<Slot>();
        slot->id = state_->nextId++;
        slot->receiver = std::move(receiver);
        slot->fn = std::move(fn);
        state_->slots.push_back(slot);
        return Connection(slot->id);
    }
    void compact() {
        if (state_->emitting > 0) {
            return;
        }
        std::erase_if(state_->slots, [](const std::shared_ptr<Slot>& s) { return !s->live(); });
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
