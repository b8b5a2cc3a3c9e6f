#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

// The one scene tree of the run. Its root holds exactly one child: the current screen.
// The tree is never changed while it is walked: removals, deferred calls and the change of
// screen are queued and applied at the end of processFrame().
class SceneTree {
public:
    using Callback = std::function<void()>;
    using ScreenFactory = std::function<std::unique_ptr<Node>()>;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node* root() const;

    // Frame-loop time in seconds since the tree was made, and frames processed so far.
    double time() const;
    std::uint64_t frameCount() const;

    // One frame: advances time by dt, runs process() of every processing node in tree order
    // and every due timed callback, then applies the queued work: deferred calls, removals,
    // the change of screen.
    void processFrame(double dt);
    // Called by the frame loop once the frame has been drawn.
    void frameDrawn();
    // Called by the frame loop at an idle point (after drawing, no input waiting).
    void idle();

    // Every call is dropped if its owner is destroyed first. A null owner is the tree itself.
    void callDeferred(const Node* owner, Callback fn);
    void callAfterNextDraw(const Node* owner, Callback fn);
    void callOnIdle(const Node* owner, Callback fn);
    // A timed callback after `seconds` of frame-loop time.
    void callLater(const Node* owner, double seconds, Callback fn);

    // Nodes carrying the tag, in tree order (depth first, children in order).
    std::vector<Node*> nodesWithTag(std::string_view tag) const;
    // Calls fn on each node carrying the tag; nodes destroyed during the walk are skipped.
    void forEachWithTag(std::string_view tag, const std::function<void(Node&)>& fn);

    void registerScreen(std::string name, ScreenFactory factory);
    bool hasScreen(std::string_view name) const;
    std::vector<std::string> screenNames() const;
    // Destroys the current screen with everything it owns (pending waits included) and builds
    // the named one, at the end of the frame. An unknown name is a programming error.
    void changeScreen(std::string_view name);
    // The same at once; only for the frame loop's owner (never from inside a frame).
    void changeScreenNow(std::string_view name);
    // For tools that jump between screens (the driver): the same at once, but a screen whose
    // building throws leaves the current one whole and running. The current screen is set
    // aside, not destroyed, while the next is built, and is destroyed only once that worked;
    // on failure the half-built screen goes and the message of the failure is returned.
    // Returns empty on success.
    std::string changeScreenNowOrKeep(std::string_view name);
    Node* currentScreen() const;
    const std::string& currentScreenName() const;

    // Emitted after a new screen has been built and is ready.
    Signal<const std::string&> screenChanged;

private:
    friend class Node;
    void queueRemoval(Node* node);
    // Applies the queued work: deferred calls and removals until none is left, then the change
    // of screen.
    void flush();
    void switchScreen(const std::string& name);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
