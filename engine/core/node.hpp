#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node3D;
class SceneTree;

// A named object of the scene tree. A node owns its children; everything that refers to a node
// across frames holds a NodeRef (or the node's lifetime token) and sees it vanish when the node
// is destroyed.
class Node {
public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    // Names are unique among siblings; renaming onto a sibling's name is a programming error.
    void setName(std::string name);

    Node* parent() const { return parent_; }
    SceneTree* tree() const { return tree_; }
    bool isInsideTree() const { return tree_ != nullptr; }

    // Adds a child at the end. With readableUniqueName, a clashing name becomes "name2",
    // "name3", ...; without it a clash is a programming error. Returns the added child.
    Node* addChild(std::unique_ptr<Node> child, bool readableUniqueName = false);
    template <class T, class... Args>
    T* emplaceChild(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        addChild(std::move(owned));
        return raw;
    }
    // Takes a child out of the tree at once and hands it to the caller. Never call this while
    // the tree is being walked; use queueFree() for removal at the end of the frame.
    std::unique_ptr<Node> detachChild(Node* child);
    void moveChild(Node* child, std::size_t index);

    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* findChild(std::string_view name) const;
    std::size_t indexInParent() const;

    // Relative path "a/b/c" below this node, with ".." for the parent; null when absent.
    Node* getNode(std::string_view path) const;
    template <class T>
    T* getNodeAs(std::string_view path) const {
        return dynamic_cast<T*>(getNode(path));
    }
    // Path from the tree's root, without the root itself: "countryByName/UI/Scene/flags3d".
    // A node outside any tree gives its path below its topmost ancestor.
    std::string path() const;
    // Path below `ancestor` ("UI/Scene/flags3d" below the screen), the form getNode() takes;
    // "" for the ancestor itself, and path() when `ancestor` is not an ancestor.
    std::string pathFrom(const Node* ancestor) const;
    bool isAncestorOf(const Node* other) const;

    // Removal at the end of the current frame (or at once when not inside a tree).
    void queueFree();
    bool isQueuedForDeletion() const { return queuedForDeletion_; }

    void addTag(std::string_view tag);
    void removeTag(std::string_view tag);
    bool hasTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return tags_; }

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;

    // Expires when this node is destroyed. Timers, interpolations, deferred calls and signal
    // connections keep one of these for their owner and target.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    // process() runs once per frame for nodes inside the tree that enabled it.
    void setProcessing(bool on) { processing_ = on; }
    bool isProcessing() const { return processing_; }

    // This node as a 3D node, or null. Transforms ask it of every ancestor on every read, so it
    // is a virtual call rather than a dynamic_cast.
    virtual Node3D* asNode3D() { return nullptr; }
    virtual const Node3D* asNode3D() const { return nullptr; }

    // A short type name for tools ("Node", "Label", "MeshInstance3D", ...).
    virtual const char* typeName() const { return "Node"; }

protected:
    virtual void onEnterTree() {}
    // Once, the first time the node enters a tree, after all its children are ready.
    virtual void onReady() {}
    virtual void onExitTree() {}
    virtual void process(double dt) { (void)dt; }
    virtual void onVisibilityChanged() {}

private:
    friend class SceneTree;
    void enterTree(SceneTree* tree);
    void exitTree();

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::string> tags_;
    std::shared_ptr<const void> lifetime_;
    bool visible_ = true;
    bool processing_ = false;
    bool ready_ = false;
    bool queuedForDeletion_ = false;
};

// A borrowed reference that turns null when its node, or anything else with a lifetime(), is
// destroyed.
template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) : ptr_(node), life_(node ? node->lifetime() : std::weak_ptr<const void>{}) {}
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
