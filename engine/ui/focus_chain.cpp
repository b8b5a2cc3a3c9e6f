#include "engine/ui/focus_chain.hpp"

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {
namespace {

// Room left between a control scrolled into view and the list's edge, so its ring shows.
constexpr float kScrollMargin = 8.0f;

ScrollContainer* scrollAround(const Control& control) {
    for (Control* c = control.parentControl(); c; c = c->parentControl()) {
        if (auto* scroll = dynamic_cast<ScrollContainer*>(c)) {
            return scroll;
        }
    }
    return nullptr;
}

bool isWithin(const Control* hit, const Control& control) {
    for (const Control* c = hit; c; c = c->parentControl()) {
        if (c == &control) {
            return true;
        }
    }
    return false;
}

bool reachable(const UiRoot& ui, const Control& control) {
    // A list's rows below its fold are reached by scrolling: the list stands for them.
    const Control* target = scrollAround(control);
    if (!target) {
        target = &control;
    }
    const Rect2 r = target->globalRect();
    const glm::vec2 middle = r.position + r.size * 0.5f;
    const glm::vec2 area = ui.layoutSize();
    if (middle.x < 0.0f || middle.y < 0.0f || middle.x > area.x || middle.y > area.y) {
        return false;
    }
    return isWithin(ui.controlAt(middle), *target);
}

bool pressable(const Control& c) {
    if (const auto* button = dynamic_cast<const Button*>(&c)) {
        return !button->disabled();
    }
    return c.focusable();
}

void collect(const Node& node, const UiRoot& ui, std::vector<Control*>& out) {
    for (const auto& child : node.children()) {
        if (!child->visible()) {
            continue;
        }
        auto* c = dynamic_cast<Control*>(child.get());
        if (c && c->modulate().a <= 0.0f) {
            continue;  // not drawn, so neither pressed
        }
        if (c && pressable(*c) && c->mouseFilter() != MouseFilter::Ignore &&
            c->size().x > 0.0f && c->size().y > 0.0f && reachable(ui, *c)) {
            out.push_back(c);
        }
        collect(*child, ui, out);
    }
}

}  // namespace

std::vector<Control*> focusChain(const UiRoot& ui) {
    std::vector<Control*> found;
    if (ui.root()) {
        collect(*ui.root(), ui, found);
    }
    // A scroll list is one block in the screen's order, wherever it is scrolled to, and its rows
    // follow one another as they lie in the list: an order that changed as the list scrolled
    // would send Tab back to rows it has passed.
    struct Block {
        const Control* list = nullptr;  // null for a control outside any list
        std::vector<Control*> members;
        std::vector<Rect2> rects;      // in the list, unscrolled
    };
    std::vector<Block> blocks;
    for (Control* c : found) {
        const Control* list = nullptr;
        glm::vec2 scrolled{0.0f};
        for (ScrollContainer* s = scrollAround(*c); s; s = scrollAround(*s)) {
            list = s;
            scrolled += s->scroll();
        }
        Block* block = nullptr;
        for (Block& b : blocks) {
            if (list && b.list == list) {
                block = &b;
            }
        }
        if (!block) {
            blocks.push_back({list, {}, {}});
            block = &blocks.back();
        }
        Rect2 r = c->globalRect();
        r.position += scrolled;
        block->members.push_back(c);
        block->rects.push_back(r);
    }
    std::vector<Rect2> blockRects;
    for (const Block& b : blocks) {
        blockRects.push_back(b.list ? b.list->globalRect() : b.rects.front());
    }
    std::vector<Control*> chain;
    chain.reserve(found.size());
    for (const std::size_t b : readingOrder(blockRects)) {
        for (const std::size_t i : readingOrder(blocks[b].rects)) {
            chain.push_back(blocks[b].members[i]);
        }
    }
    return chain;
}

std::vector<std::size_t> readingOrder(const std::vector<Rect2>& rects) {
    std::vector<std::size_t> order(rects.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const auto middleY = [&](std::size_t i) {
        return rects[i].position.y + rects[i].size.y * 0.5f;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return middleY(a) < middleY(b); });
    for (std::size_t start = 0; start < order.size();) {
        const Rect2& first = rects[order[start]];
        std::size_t end = start + 1;
        while (end < order.size() && middleY(order[end]) <= first.position.y + first.size.y) {
            ++end;
        }
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(start),
                         order.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](std::size_t a, std::size_t b) {
                             return rects[a].position.x < rects[b].position.x;
                         });
        start = end;
    }
    return order;
}

void scrollIntoView(Control& control) {
    for (ScrollContainer* scroll = scrollAround(control); scroll;
         scroll = scrollAround(*scroll)) {
        const Rect2 view = scroll->globalRect();
        const Rect2 r = control.globalRect();
        glm::vec2 offset = scroll->scroll();
        for (int axis = 0; axis < 2; ++axis) {
            const float before = r.position[axis] - view.position[axis];
            const float after = r.end()[axis] - view.end()[axis];
            if (before < kScrollMargin) {
                offset[axis] += before - kScrollMargin;
            } else if (after > -kScrollMargin) {
                // Never so far that its start leaves the view, for a control longer than it.
                offset[axis] += std::min(after + kScrollMargin, before - kScrollMargin);
            }
        }
        scroll->setScroll(offset);
    }
}

}  // namespace engine
