/*
 * Keeps the node hierarchy: ownership, sibling names, path lookup, visibility and the passage in
 * and out of a SceneTree. A parent holds its children by unique_ptr while each child points back
 * through parent_, and addChild() and detachChild() keep both sides in step. When the parent is
 * inside a tree they also run enterTree() or exitTree() over the whole subtree, which set tree_
 * and call the virtual handlers. Those handlers may change the hierarchy, so the walks go by index
 * and check again what they find.
 */
#include "engine/core/node.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"

namespace engine {

namespace {
// A slash would make the node unreachable by path, so it never appears in a name.
std::string cleanName(std::string name) {
    if (name.find('/') != std::string::npos) {
        logWarn("core", "node name \"" + name + "\" contains '/'; replaced by '_'");
        std::replace(name.begin(), name.end(), '/', '_');
    }
    if (name.empty()) {
        name = "Node";
    }
    return name;
}

// Compares addresses only and never looks into `child`, so a null or foreign pointer just gives
// end().
auto findOwned(std::vector<std::unique_ptr<Node>>& children, const Node* child) {
    return std::find_if(children.begin(), children.end(),
                        [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
}
}  // namespace

Node::Node(std::string name)
    : name_(cleanName(std::move(name))), lifetime_(std::make_shared<char>(0)) {}

Node::~Node() {
    // Expire first, so that nothing waiting on this node runs while it is half destroyed;
    // children go in reverse order, the way they would unwind if built on the stack.
    lifetime_.reset();
    while (!children_.empty()) {
        // Cleared before the child is destroyed, so its destructor cannot climb into this
        // half-destroyed node.
        children_.back()->parent_ = nullptr;
        children_.pop_back();
    }
}

void Node::setName(std::string name) {
    name = cleanName(std::move(name));
    // Must come before the sibling check, where findChild() would find this node itself and report
    // a clash.
    if (name == name_) {
        return;
    }
    if (parent_ && parent_->findChild(name)) {
        logError("core", "renaming \"" + name_ + "\" onto its sibling \"" + name +
                             "\"; pick a unique name (the node keeps its old one)");
        return;
    }
    name_ = std::move(name);
}

Node* Node::addChild(std::unique_ptr<Node> child, bool readableUniqueName) {
    if (!child) {
        logError("core", "addChild given no node");
        return nullptr;
    }
    if (child->parent_) {
        logError("core", "addChild given \"" + child->name_ + "\" which already has a parent");
        return nullptr;
    }
    if (findChild(child->name_)) {
        if (!readableUniqueName) {
            logError("core", "child name \"" + child->name_ + "\" already used under \"" + name_ +
                                 "\"; pass readableUniqueName or rename it (renamed for now)");
        }
        const std::string base = child->name_;
        // The number is put on the original name each time: with "icon" and "icon2" taken, the
        // child becomes "icon3", not "icon22".
        for (int n = 2;; ++n) {
            std::string candidate = base + std::to_string(n);
            if (!findChild(candidate)) {
                child->name_ = std::move(candidate);
                break;
            }
        }
    }
    Node* raw = child.get();
    // The parent link and the slot in children_ are set before enterTree(), so onEnterTree() can
    // already use the node's path and siblings.
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (tree_) {
        raw->enterTree(tree_);
    }
    return raw;
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
    auto it = findOwned(children_, child);
    if (it == children_.end()) {
        logError("core", "detachChild given a node that is not a child of \"" + name_ + "\"");
        return nullptr;
    }
    // The child leaves the tree while still attached, so its onExitTree() can still reach its
    // parent and resolve paths.
    if (child->tree_) {
        child->exitTree();
    }
    // Find it again: onExitTree handlers may have reordered the children.
    it = findOwned(children_, child);
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Node::moveChild(Node* child, std::size_t index) {
    auto it = findOwned(children_, child);
    if (it == children_.end()) {
        logError("core", "moveChild given a node that is not a child of \"" + name_ + "\"");
        return;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    // The index counts positions after the child was taken out: in a, b, c, moving a to 1 gives b,
    // a, c. Too large an index puts it last.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

Node* Node::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

// 0 stands both for the first child and for a node without a parent.
std::size_t Node::indexInParent() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

// An empty path gives this node itself. A leading "/" starts at the topmost ancestor, whose own
// name is not part of the path, so "/" plus the result of path() leads back to the same node.
Node* Node::getNode(std::string_view path) const {
    const Node* at = this;
    if (!path.empty() && path.front() == '/') {
        // From the root of the tree (or of the detached hierarchy).
        while (at->parent_) {
            at = at->parent_;
        }
        path.remove_prefix(1);
    }
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "a/b/" work like "a/b".
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            // Stepping above the topmost node gives null, which ends the lookup below.
            at = at->parent_;
        } else {
            at = at->findChild(part);
        }
        if (!at) {
            return nullptr;
        }
    }
    return const_cast<Node*>(at);
}

std::string Node::path() const {
    const Node* top = this;
    while (top->parent_) {
        top = top->parent_;
    }
    return pathFrom(top);
}

std::string Node::pathFrom(const Node* ancestor) const {
    // path() calls back with the topmost node, which is this node or a true ancestor, so the
    // fallback cannot recurse again.
    if (ancestor != this && !(ancestor && ancestor->isAncestorOf(this))) {
        return path();
    }
    std::vector<const Node*> chain;
    for (const Node* n = this; n != ancestor; n = n->parent_) {
        chain.push_back(n);
    }
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) {
            out += '/';
        }
        out += (*it)->name_;
    }
    return out;
}

// A node does not count as its own ancestor, which is why pathFrom() tests for that case
// separately.
bool Node::isAncestorOf(const Node* other) const {
    if (!other) {
        return false;
    }
    for (const Node* n = other->parent_; n; n = n->parent_) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

// With a parent but no tree, this destroys the node before returning, so the caller must not touch
// it afterwards.
void Node::queueFree() {
    if (queuedForDeletion_) {
        return;
    }
    queuedForDeletion_ = true;
    if (tree_) {
        tree_->queueRemoval(this);
    } else if (parent_) {
        // Outside a tree nothing walks the hierarchy, so the node can go at once.
        parent_->detachChild(this).reset();
    }
    // A node without a parent outside a tree belongs to whoever holds its unique_ptr; the flag
    // tells that owner it is no longer wanted.
}

void Node::addTag(std::string_view tag) {
    if (!hasTag(tag)) {
        tags_.emplace_back(tag);
    }
}

void Node::removeTag(std::string_view tag) {
    std::erase_if(tags_, [tag](const std::string& t) { return t == tag; });
}

bool Node::hasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void Node::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    // Set before the walk, so that isVisibleInTree() already gives the new answer inside the
    // handlers.
    visible_ = visible;
    // Descendants hidden on their own did not change what they show.
    struct Walk {
        static void notify(Node& n) {
            n.onVisibilityChanged();
            for (const auto& c : n.children_) {
                if (c->visible_) {
                    notify(*c);
                }
            }
        }
    };
    // Handlers must not add or remove children of a node being walked, since the loop holds
    // iterators into its list.
    Walk::notify(*this);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

// onEnterTree() runs from the top down and onReady() from the bottom up: parent enters, child
// enters, child ready, parent ready.
void Node::enterTree(SceneTree* tree) {
    tree_ = tree;
    onEnterTree();
    // By index: an onEnterTree or onReady may add children, which then enter here too.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* c = children_[i].get();
        // A child added by a handler has already entered through addChild(), because tree_ is set
        // by then; it must not enter twice.
        if (c->tree_ != tree) {
            c->enterTree(tree);
        }
    }
    // ready_ is never reset, so a node that is detached and added again gets onEnterTree() but no
    // second onReady(). The tree_ test skips a node that a handler has taken out meanwhile.
    if (!ready_ && tree_ == tree) {
        ready_ = true;
        onReady();
    }
}

void Node::exitTree() {
    for (std::size_t i = children_.size(); i-- > 0;) {
        // The bound is tested again because an onExitTree() may have shortened the list.
        if (i < children_.size() && children_[i]->tree_) {
            children_[i]->exitTree();
        }
    }
    onExitTree();
    // Cleared last, so that onExitTree() can still use tree().
    tree_ = nullptr;
}

}  // namespace engine
