/*
 * Exercises Signal where connections or objects disappear around an emit. Handlers append to a
 * list or raise a counter, so the tests can tell which ran and in what order. The cases go from a
 * receiver that dies between emits, through handlers that alter the connection list, to one that
 * destroys the signal being emitted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {
namespace {

TEST(Signal, ReceiverLifetimeEndsTheConnection) {
    Signal<int> changed;
    std::vector<std::string> seen;
    auto receiver = std::make_unique<Node>("receiver");
    // Passing the node ties the connection to its lifetime, so no disconnect is needed when it
    // dies.
    changed.connect(receiver.get(), [&](int v) { seen.push_back("node " + std::to_string(v)); });
    Connection plain =
        changed.connect([&](int v) { seen.push_back("plain " + std::to_string(v)); });

    changed.emit(1);
    receiver.reset();
    changed.emit(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"node 1", "plain 1", "plain 2"}));
    EXPECT_EQ(changed.connectionCount(), 1u);

    changed.disconnect(plain);
    EXPECT_FALSE(changed.isConnected(plain));
    changed.emit(3);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Signal, ConnectAndDisconnectDuringEmit) {
    Signal<> pressed;
    std::vector<std::string> seen;
    // Declared ahead of the first handler, which captures it by reference and reads it only at
    // emit time, after it has been assigned.
    Connection second;
    pressed.connect([&] {
        seen.push_back("first");
        pressed.disconnect(second);                         // not called in this emit any more
        pressed.connect([&] { seen.push_back("added"); });  // first called by the next emit
    });
    second = pressed.connect([&] { seen.push_back("second"); });
    pressed.emit();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    seen.clear();
    pressed.emit();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(Signal, SenderDestroyedByItsOwnHandler) {
    struct Sender {
        Signal<const std::string&> done;
    };
    auto sender = std::make_unique<Sender>();
    int calls = 0;
    sender->done.connect([&](const std::string& s) {
        ++calls;
        EXPECT_EQ(s, "bye");
        // Destroys the signal in the middle of its own emit. The emit must then stop without
        // touching the sender, so the second handler never counts and calls stays 1.
        sender.reset();
    });
    sender->done.connect([&](const std::string&) { ++calls; });
    sender->done.emit("bye");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, nullptr);
}

}  // namespace
}  // namespace engine
