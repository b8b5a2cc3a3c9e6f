#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/core.hpp"

namespace engine {
namespace {

// Records what happens to it, to check the order of tree callbacks and processing.
class Probe : public Node {
  public:
    Probe(std::string name, std::vector<std::string>* log) : Node(std::move(name)), log_(log) {}
    std::function<void()> onProcess;

  protected:
    void onEnterTree() override { log_->push_back("enter " + name()); }
    void onReady() override { log_->push_back("ready " + name()); }
    void onExitTree() override { log_->push_back("exit " + name()); }
    void process(double) override {
        log_->push_back("process " + name());
        if (onProcess) {
            onProcess();
        }
    }

  private:
    std::vector<std::string>* log_;
};

TEST(Node, UniqueNamesPathsAndLookup) {
    Node root("screen");
    Node* ui = root.emplaceChild<Node>("UI");
    Node* scene = ui->emplaceChild<Node>("Scene");
    Node* flags = scene->emplaceChild<Node>("flags3d");

    EXPECT_EQ(flags->path(), "UI/Scene/flags3d");
    EXPECT_EQ(flags->pathFrom(ui), "Scene/flags3d");
    EXPECT_EQ(flags->pathFrom(flags), "");
    EXPECT_EQ(root.getNode("UI/Scene/flags3d"), flags);
    EXPECT_EQ(flags->getNode("../../Scene"), scene);
    EXPECT_EQ(flags->getNode("/UI"), ui);
    EXPECT_EQ(root.getNode("UI/Missing/flags3d"), nullptr);
    EXPECT_EQ(root.getNode(flags->pathFrom(&root)), flags);

    // A clash asked to be made unique gets a readable name; the next one counts on.
    Node* second = scene->addChild(std::make_unique<Node>("flags3d"), true);
    Node* third = scene->addChild(std::make_unique<Node>("flags3d"), true);
    EXPECT_EQ(second->name(), "flags3d2");
    EXPECT_EQ(third->name(), "flags3d3");

    // Renaming onto a sibling keeps the old name rather than making two of one name.
    third->setName("flags3d");
    EXPECT_EQ(third->name(), "flags3d3");
    EXPECT_EQ(scene->findChild("flags3d"), flags);

    scene->moveChild(third, 0);
    EXPECT_EQ(scene->child(0), third);
    EXPECT_EQ(third->indexInParent(), 0u);
    EXPECT_EQ(flags->indexInParent(), 1u);
}

TEST(SceneTree, EnterReadyOrderAndProcessInTreeOrder) {
    std::vector<std::string> log;
    SceneTree tree;
    auto a = std::make_unique<Probe>("a", &log);
    Probe* b = static_cast<Probe*>(a->addChild(std::make_unique<Probe>("b", &log)));
    Probe* c = static_cast<Probe*>(a->addChild(std::make_unique<Probe>("c", &log)));
    Probe* aRaw = a.get();
    tree.root()->addChild(std::move(a));
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "ready b", "enter c", "ready c",
                                             "ready a"}));
    EXPECT_EQ(c->path(), "a/c");

    log.clear();
    for (Probe* p : {aRaw, b, c}) {
        p->setProcessing(true);
    }
    // A node added during the walk is processed from the next frame on.
    aRaw->onProcess = [&] {
        if (!aRaw->findChild("late")) {
            aRaw->emplaceChild<Probe>("late", &log)->setProcessing(true);
        }
    };
    tree.processFrame(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"process a", "enter late", "ready late", "process b",
                                             "process c"}));
    log.clear();
    tree.processFrame(0.016);
    EXPECT_EQ(log,
              (std::vector<std::string>{"process a", "process b", "process c", "process late"}));
}

TEST(SceneTree, QueueFreeRemovesAtTheEndOfTheFrame) {
    std::vector<std::string> log;
    SceneTree tree;
    Probe* a = static_cast<Probe*>(tree.root()->addChild(std::make_unique<Probe>("a", &log)));
    Probe* b = a->emplaceChild<Probe>("b", &log);
    Probe* c = a->emplaceChild<Probe>("c", &log);
    b->setProcessing(true);
    c->setProcessing(true);
    NodeRef<Node> cRef(c);
    log.clear();

    // b frees c during the walk: c is neither processed nor destroyed until the frame ends.
    b->onProcess = [&] {
        c->queueFree();
        EXPECT_TRUE(cRef);
    };
    tree.processFrame(0.016);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(log, (std::vector<std::string>{"process b", "exit c"}));
    EXPECT_EQ(a->childCount(), 1u);

    // Outside a tree the node goes at once.
    Node loose("loose");
    Node* child = loose.emplaceChild<Node>("child");
    NodeRef<Node> childRef(child);
    child->queueFree();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(loose.childCount(), 0u);
}

TEST(SceneTree, TagsInTreeOrderAndCallsOnEach) {
    SceneTree tree;
    Node* screen = tree.root()->emplaceChild<Node>("screen");
    Node* map = screen->emplaceChild<Node>("map");
    Node* x = map->emplaceChild<Node>("x");
    Node* y = screen->emplaceChild<Node>("y");
    Node* z = map->emplaceChild<Node>("z");
    for (Node* n : {y, z, x}) {
        n->addTag("WORLD");
    }
    x->addTag("WORLD");  // twice is once
    screen->addTag("other");

    EXPECT_EQ(tree.nodesWithTag("WORLD"), (std::vector<Node*>{x, z, y}));

    // A call on one tagged node that frees a later one: the freed one is still called this
    // frame (removal waits), and a node destroyed at once is skipped.
    std::vector<std::string> called;
    tree.forEachWithTag("WORLD", [&](Node& n) {
        called.push_back(n.name());
        if (&n == x) {
            map->detachChild(z).reset();
        }
    });
    EXPECT_EQ(called, (std::vector<std::string>{"x", "y"}));

    y->removeTag("WORLD");
    EXPECT_EQ(tree.nodesWithTag("WORLD"), (std::vector<Node*>{x}));
}

TEST(SceneTree, DeferredAfterDrawAndIdleCalls) {
    SceneTree tree;
    Node* owner = tree.root()->emplaceChild<Node>("owner");
    Node* doomed = tree.root()->emplaceChild<Node>("doomed");
    Node* freed = tree.root()->emplaceChild<Node>("freed");
    std::vector<std::string> log;
    // Freed at this frame's end, so gone by the time the frame is drawn.
    tree.callAfterNextDraw(freed, [&] { log.push_back("never after free"); });
    freed->queueFree();

    tree.callDeferred(owner, [&] {
        log.push_back("deferred");
        // A call deferred by a deferred call still runs at this frame's end.
        tree.callDeferred(nullptr, [&] { log.push_back("deferred again"); });
    });
    tree.callDeferred(doomed, [&] { log.push_back("never"); });
    tree.callAfterNextDraw(owner, [&] {
        log.push_back("drawn");
        tree.callAfterNextDraw(owner, [&] { log.push_back("drawn twice"); });
    });
    tree.callOnIdle(owner, [&] { log.push_back("idle"); });
    tree.callAfterNextDraw(doomed, [&] { log.push_back("never after draw"); });
    tree.root()->detachChild(doomed).reset();
    EXPECT_TRUE(log.empty());

    tree.processFrame(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"deferred", "deferred again"}));
    tree.frameDrawn();
    EXPECT_EQ(log.back(), "drawn");
    tree.idle();
    EXPECT_EQ(log.back(), "idle");
    tree.processFrame(0.016);
    tree.frameDrawn();
    EXPECT_EQ(log, (std::vector<std::string>{"deferred", "deferred again", "drawn", "idle",
                                             "drawn twice"}));
}

TEST(SceneTree, TimedCallsRunOnFrameTimeInDueOrder) {
    SceneTree tree;
    Node* owner = tree.root()->emplaceChild<Node>("owner");
    std::vector<std::string> log;
    tree.callLater(owner, 1.0, [&] { log.push_back("1.0"); });
    tree.callLater(owner, 0.5, [&] { log.push_back("0.5"); });
    tree.callLater(nullptr, 0.5, [&] { log.push_back("0.5 second"); });

    tree.processFrame(0.4);
    EXPECT_TRUE(log.empty());
    tree.processFrame(0.7);  // both fall due within one long frame, earlier first
    EXPECT_EQ(log, (std::vector<std::string>{"0.5", "0.5 second", "1.0"}));
    EXPECT_DOUBLE_EQ(tree.time(), 1.1);
    EXPECT_EQ(tree.frameCount(), 2u);

    tree.callLater(owner, 0.1, [&] { log.push_back("owner gone"); });
    owner->queueFree();
    tree.processFrame(0.016);
    tree.processFrame(1.0);
    EXPECT_EQ(log.size(), 3u);
}

// A screen that leaves a wait pending; the wait must never fire once the screen is gone.
class WaitingScreen : public Node {
  public:
    WaitingScreen(int* fired, int* built) : Node("ignored"), fired_(fired) { ++*built; }

  protected:
    void onReady() override {
        tree()->callLater(this, 1.0, [this] { ++*fired_; });
        Node* inner = emplaceChild<Node>("inner");
        tree()->callDeferred(inner, [this] { ++*fired_; });
    }

  private:
    int* fired_;
};

struct ScreenSelector {
    virtual ~ScreenSelector() = default;
    virtual void selectCountry(const std::string& key) = 0;
};

class SelectingScreen : public Node, public ScreenSelector {
  public:
    SelectingScreen() : Node("selecting") {}
    void selectCountry(const std::string& key) override { selected = key; }
    std::string selected;
};

TEST(SceneTree, ChangingScreenDropsItsPendingWaits) {
    SceneTree tree;
    int fired = 0, built = 0;
    std::vector<std::string> changes;
    tree.screenChanged.connect([&](const std::string& name) { changes.push_back(name); });
    tree.registerScreen("waiting", [&] { return std::make_unique<WaitingScreen>(&fired, &built); });
    tree.registerScreen("selecting", [] { return std::make_unique<SelectingScreen>(); });
    EXPECT_EQ(tree.screenNames(), (std::vector<std::string>{"selecting", "waiting"}));

    tree.changeScreenNow("waiting");
    ASSERT_NE(tree.currentScreen(), nullptr);
    EXPECT_EQ(tree.currentScreen()->name(), "waiting");
    EXPECT_EQ(tree.currentScreen()->getNode("inner")->path(), "waiting/inner");
    EXPECT_EQ(dynamic_cast<ScreenSelector*>(tree.currentScreen()), nullptr);

    // The change happens at the end of the frame, after the screen's deferred call ran.
    tree.changeScreen("selecting");
    EXPECT_EQ(tree.currentScreenName(), "waiting");
    tree.processFrame(0.016);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(tree.currentScreenName(), "selecting");
    EXPECT_EQ(tree.root()->childCount(), 1u);
    for (int i = 0; i < 5; ++i) {
        tree.processFrame(0.5);
    }
    EXPECT_EQ(fired, 1);

    auto* selector = dynamic_cast<ScreenSelector*>(tree.currentScreen());
    ASSERT_NE(selector, nullptr);
    selector->selectCountry("Chile");
    EXPECT_EQ(static_cast<SelectingScreen*>(tree.currentScreen())->selected, "Chile");

    // An unknown screen is reported and the current one stays.
    std::vector<std::string> errors;
    {
        LogCapture capture(
            [&](LogLevel, std::string_view, std::string_view m) { errors.emplace_back(m); });
        tree.changeScreen("nowhere");
        tree.processFrame(0.016);
    }
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(tree.currentScreenName(), "selecting");
    EXPECT_EQ(changes, (std::vector<std::string>{"waiting", "selecting"}));
    EXPECT_EQ(built, 1);
}

// A tool's jump to a screen that fails while it is built (its resource damaged) leaves the
// screen before it in place and running, as it was; the failure's message comes back.
TEST(SceneTree, ScreenThatCannotBeBuiltLeavesTheOneBeforeWhole) {
    struct FailingScreen : Node {
        FailingScreen() : Node("failing") { addChild(std::make_unique<Node>("half")); }
        void onReady() override { throw std::runtime_error("mesh/map.meshes: is a FIFO"); }
    };
    std::vector<std::string> log;  // outlives the tree, whose screen logs as it goes
    SceneTree tree;
    tree.registerScreen("probe", [&] {
        auto screen = std::make_unique<Probe>("probe", &log);
        screen->setProcessing(true);
        screen->emplaceChild<Probe>("child", &log)->setProcessing(true);
        return screen;
    });
    tree.registerScreen("failing", [] { return std::make_unique<FailingScreen>(); });
    tree.changeScreenNow("probe");
    Node* before = tree.currentScreen();
    log.clear();

    EXPECT_EQ(tree.changeScreenNowOrKeep("failing"), "mesh/map.meshes: is a FIFO");
    EXPECT_EQ(tree.currentScreen(), before);
    EXPECT_EQ(tree.currentScreenName(), "probe");
    EXPECT_EQ(tree.root()->childCount(), 1u);
    tree.processFrame(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit probe", "enter probe",
                                             "enter child", "process probe", "process child"}));

    EXPECT_EQ(tree.changeScreenNowOrKeep("probe"), "");
    EXPECT_NE(tree.currentScreen(), nullptr);
    EXPECT_EQ(tree.root()->childCount(), 1u);
}

TEST(SceneTree, VisibilityFollowsAncestors) {
    Node a("a");
    Node* b = a.emplaceChild<Node>("b");
    Node* c = b->emplaceChild<Node>("c");
    EXPECT_TRUE(c->isVisibleInTree());
    a.setVisible(false);
    EXPECT_FALSE(c->isVisibleInTree());
    EXPECT_TRUE(c->visible());
    a.setVisible(true);
    c->setVisible(false);
    EXPECT_FALSE(c->isVisibleInTree());
    EXPECT_TRUE(b->isVisibleInTree());
}

}  // namespace
}  // namespace engine
