/*
 * Runs the node tree one frame at a time and holds back work that would change it mid-walk.
 * processFrame() advances the clock, processes a snapshot of nodes, runs the due timed calls and
 * ends in flush(), which drains deferred calls and removals and then applies a pending screen
 * change. frameDrawn() and idle() run their own queue and then flush too. Queued calls carry their
 * owner's lifetime and queued removals a NodeRef, so what dies in between is skipped. The queues,
 * the clock and the screen table sit in Impl, and switchScreen() is the single place where a
 * screen is built.
 */
#include "engine/core/scene_tree.hpp"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/owner_lifetime.hpp"

namespace engine {

namespace {
struct PendingCall {
    OwnerLifetime owner;
    SceneTree::Callback fn;
    // A call whose owner has gone is dropped.
    void run() const {
        if (owner.alive() && fn) {
            fn();
        }
    }
};

struct TimedCall {
    double due = 0.0;
    std::uint64_t order = 0;
    PendingCall call;
};

PendingCall makeCall(const Node* owner, SceneTree::Callback fn) {
    return PendingCall{OwnerLifetime::of(owner), std::move(fn)};
}

// Runs a batch taken out of its queue first, so that calls queued by these calls wait for the
// next round instead of looping here.
void runBatch(std::vector<PendingCall>& queue) {
    std::vector<PendingCall> batch;
    batch.swap(queue);
    for (const auto& c : batch) {
        c.run();
    }
}

void collectProcessing(Node& n, std::vector<NodeRef<Node>>& out) {
    if (n.isProcessing()) {
        out.emplace_back(&n);
    }
    for (const auto& c : n.children()) {
        collectProcessing(*c, out);
    }
}

void collectTagged(Node& n, std::string_view tag, std::vector<Node*>& out) {
    if (n.hasTag(tag)) {
        out.push_back(&n);
    }
    for (const auto& c : n.children()) {
        collectTagged(*c, tag, out);
    }
}

// A deferred call that defers itself again would otherwise spin forever within one frame.
constexpr int kMaxFlushRounds = 64;
}  // namespace

struct SceneTree::Impl {
    std::unique_ptr<Node> root;
    double time = 0.0;
    std::uint64_t frames = 0;
    std::uint64_t timedOrder = 0;
    bool inFrame = false;

    std::vector<PendingCall> deferred;
    std::vector<PendingCall> afterDraw;
    std::vector<PendingCall> onIdle;
    std::vector<TimedCall> timed;
    std::vector<NodeRef<Node>> removals;

    std::map<std::string, ScreenFactory, std::less<>> screens;
    std::optional<std::string> pendingScreen;
    std::string currentScreenName;
};

SceneTree::SceneTree() : impl_(std::make_unique<Impl>()) {
    impl_->root = std::make_unique<Node>("root");
    impl_->root->enterTree(this);
}

SceneTree::~SceneTree() {
    // Leave the tree before anything of it is gone, so exit handlers still see a whole tree.
    if (impl_->root->tree_) {
        impl_->root->exitTree();
    }
    // Reset by hand while the queues still exist: left to Impl, they would be destroyed before
    // root, which is declared first.
    impl_->root.reset();
}

Node* SceneTree::root() const {
    return impl_->root.get();
}
double SceneTree::time() const {
    return impl_->time;
}
std::uint64_t SceneTree::frameCount() const {
    return impl_->frames;
}

void SceneTree::processFrame(double dt) {
    Impl& m = *impl_;
    // Written as a negation so that NaN, for which dt >= 0.0 is false, is caught too.
    if (!(dt >= 0.0)) {
        logWarn("core", "negative or invalid frame time; treated as 0");
        dt = 0.0;
    }
    m.inFrame = true;
    m.time += dt;
    ++m.frames;

    // Walk a snapshot: a process() may add, hide or free nodes without disturbing the walk.
    std::vector<NodeRef<Node>> processing;
    collectProcessing(*m.root, processing);
    for (auto& ref : processing) {
        Node* n = ref.get();
        // These states are checked again here, as an earlier process() in this frame may have
        // changed them. A node added during the walk is first processed in the next frame.
        if (n && n->isInsideTree() && n->isProcessing() && !n->isQueuedForDeletion()) {
            n->process(dt);
        }
    }

    // Due timed calls in the order they fall due (ties in the order they were made); calls
    // made by these wait at least until the next frame.
    std::vector<TimedCall> due;
    // Moves the calls that are not yet due to the front and takes the rest out before any runs,
    // since a callback may use callLater() and grow m.timed. With time at 2.6, a call due at 2.5
    // is taken and one due at 2.7 stays.
    auto split = std::stable_partition(m.timed.begin(), m.timed.end(),
                                       [&](const TimedCall& t) { return t.due > m.time; });
    std::move(split, m.timed.end(), std::back_inserter(due));
    m.timed.erase(split, m.timed.end());
    std::sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const auto& t : due) {
        t.call.run();
    }

    m.inFrame = false;
    flush();
}

void SceneTree::flush() {
    Impl& m = *impl_;
    for (int round = 0; round < kMaxFlushRounds; ++round) {
        if (m.deferred.empty() && m.removals.empty()) {
            break;
        }
        // Deferred calls run before removals, so a call owned by a node that is queued for removal
        // still runs in this round.
        runBatch(m.deferred);
        std::vector<NodeRef<Node>> removals;
        removals.swap(m.removals);
        for (auto& ref : removals) {
            Node* n = ref.get();
            // The ref is null when an earlier removal took the node along with its ancestor, or
            // when the node was queued twice. A node that has no parent by now is left to its
            // holder.
            if (n && n->parent()) {
                n->parent()->detachChild(n).reset();
            }
        }
        if (round + 1 == kMaxFlushRounds && !m.deferred.empty()) {
            logWarn("core", "deferred calls keep deferring themselves; the rest wait a frame");
        }
    }
    if (m.pendingScreen) {
        std::string name = std::move(*m.pendingScreen);
        // Cleared before the switch, so that a changeScreen() made while the new screen is built
        // or announced is kept for the next flush().
        m.pendingScreen.reset();
        switchScreen(name);
    }
}

void SceneTree::frameDrawn() {
    runBatch(impl_->afterDraw);
    flush();
}

void SceneTree::idle() {
    runBatch(impl_->onIdle);
    flush();
}

void SceneTree::callDeferred(const Node* owner, Callback fn) {
    impl_->deferred.push_back(makeCall(owner, std::move(fn)));
}

void SceneTree::callAfterNextDraw(const Node* owner, Callback fn) {
    impl_->afterDraw.push_back(makeCall(owner, std::move(fn)));
}

void SceneTree::callOnIdle(const Node* owner, Callback fn) {
    impl_->onIdle.push_back(makeCall(owner, std::move(fn)));
}

void SceneTree::callLater(const Node* owner, double seconds, Callback fn) {
    TimedCall t;
    // Counts from the time already advanced for this frame: 0.5 seconds asked for in process() at
    // time 2.0 is due at 2.5. A zero or negative wait asked for in process() still runs in the
    // same frame, while one from a timed callback waits for the next.
    t.due = impl_->time + std::max(0.0, seconds);
    t.order = impl_->timedOrder++;
    t.call = makeCall(owner, std::move(fn));
    impl_->timed.push_back(std::move(t));
}

std::vector<Node*> SceneTree::nodesWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    collectTagged(*impl_->root, tag, out);
    return out;
}

void SceneTree::forEachWithTag(std::string_view tag, const std::function<void(Node&)>& fn) {
    // Refs to all tagged nodes are taken before the first fn runs, so fn may change the tree; a
    // node that loses the tag meanwhile is still visited.
    std::vector<NodeRef<Node>> refs;
    for (Node* n : nodesWithTag(tag)) {
        refs.emplace_back(n);
    }
    for (auto& ref : refs) {
        if (Node* n = ref.get()) {
            fn(*n);
        }
    }
}

void SceneTree::registerScreen(std::string name, ScreenFactory factory) {
    impl_->screens[std::move(name)] = std::move(factory);
}

bool SceneTree::hasScreen(std::string_view name) const {
    return impl_->screens.find(name) != impl_->screens.end();
}

std::vector<std::string> SceneTree::screenNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : impl_->screens) {
        names.push_back(name);
    }
    return names;
}

void SceneTree::changeScreen(std::string_view name) {
    if (!hasScreen(name)) {
        logError("core", "changeScreen to unknown screen \"" + std::string(name) +
                             "\"; register it first (the current screen stays)");
        return;
    }
    // There is one slot, so the last valid request before the flush wins.
    impl_->pendingScreen = std::string(name);
}

void SceneTree::changeScreenNow(std::string_view name) {
    if (impl_->inFrame) {
        logWarn("core", "changeScreenNow inside a frame; the change waits for the frame's end");
        changeScreen(name);
        return;
    }
    if (!hasScreen(name)) {
        logError("core", "changeScreenNow to unknown screen \"" + std::string(name) +
                             "\"; register it first (the current screen stays)");
        return;
    }
    impl_->pendingScreen.reset();
    // A copy is passed because name may view currentScreenName, which switchScreen() overwrites.
    switchScreen(std::string(name));
}

std::string SceneTree::changeScreenNowOrKeep(std::string_view name) {
    Impl& m = *impl_;
    if (m.inFrame || !hasScreen(name)) {
        changeScreenNow(name);
        return {};
    }
    std::vector<std::unique_ptr<Node>> kept;
    // Taken from the last child to the first, so the restore below walks kept backwards to regain
    // the old order: children A, B are kept as B, A and added again as A, B.
    while (m.root->childCount() > 0)
        kept.push_back(m.root->detachChild(m.root->child(m.root->childCount() - 1)));
    // switchScreen() clears m.removals, so those of the screen set aside are held here; they go
    // back only if the switch throws.
    std::vector<NodeRef<Node>> keptRemovals = std::exchange(m.removals, {});
    const std::string keptName = m.currentScreenName;
    try {
        m.pendingScreen.reset();
        switchScreen(std::string(name));
    } catch (const std::exception& e) {
        while (m.root->childCount() > 0)
            m.root->detachChild(m.root->child(m.root->childCount() - 1)).reset();
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            m.root->addChild(std::move(*it));
        m.removals = std::move(keptRemovals);
        m.currentScreenName = keptName;
        logError("core", "screen \"" + std::string(name) + "\" could not be built (" + e.what() +
                             "); the screen \"" + keptName + "\" stays");
        return e.what();
    }
    return {};
}

void SceneTree::switchScreen(const std::string& name) {
    Impl& m = *impl_;
    auto it = m.screens.find(name);
    if (it == m.screens.end()) {
        return;
    }
    // Everything of the old screen goes first: its nodes, and with their lifetimes every wait
    // they own; then what the old screen queued for removal is moot.
    while (m.root->childCount() > 0) {
        m.root->detachChild(m.root->child(m.root->childCount() - 1)).reset();
    }
    m.removals.clear();
    // The factory runs with root empty; if it yields null, the tree stays without a screen and the
    // name is cleared.
    std::unique_ptr<Node> screen = it->second ? it->second() : nullptr;
    if (!screen) {
        logError("core", "screen factory of \"" + name + "\" built nothing");
        m.currentScreenName.clear();
        return;
    }
    screen->setName(name);
    // Set before addChild(), so code that runs as the screen joins the tree reads the new name.
    m.currentScreenName = name;
    m.root->addChild(std::move(screen));
    screenChanged.emit(m.currentScreenName);
}

Node* SceneTree::currentScreen() const {
    return impl_->root->childCount() > 0 ? impl_->root->child(0) : nullptr;
}

const std::string& SceneTree::currentScreenName() const {
    return impl_->currentScreenName;
}

void SceneTree::queueRemoval(Node* node) {
    if (node == impl_->root.get()) {
        logError("core", "the root cannot be freed");
        return;
    }
    impl_->removals.emplace_back(node);
}

}  // namespace engine
