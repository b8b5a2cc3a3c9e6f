/*
 * Runs the controls of a scene tree through a frame and routes input to them. An update lets
 * controls process, then lays them out; drawing and hit testing use the rectangles this leaves
 * behind. The frame's walks start below the root, skip hidden branches and pass through plain
 * nodes to the controls under them. A press decides who owns a finger (a control, the map beneath,
 * or nobody when the press was swallowed), and the finger's later moves and release follow that
 * owner. Handlers may remove controls, so references that notice removal are used around many of
 * the calls.
 */
#include "engine/ui/ui_root.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/focus_chain.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "engine/ui/texture_rect.hpp"

namespace engine {

namespace {
// A disc with a straight middle of two texels, so the edges of a nine-patch have flat texels.
constexpr int kRoundRadius = 32;
// 2 * 32 + 2 = 66 texels across.
constexpr int kRoundTexture = 2 * kRoundRadius + 2;
constexpr int kShadowTexture = 64;

// glm takes columns, so the third one is the translation, here zero.
glm::mat3 scaleMatrix(float s) {
    return glm::mat3{glm::vec3{s, 0.0f, 0.0f}, glm::vec3{0.0f, s, 0.0f},
                     glm::vec3{0.0f, 0.0f, 1.0f}};
}
}  // namespace

UiRoot::UiRoot() = default;

// The shape textures go back to the host that made them, so a host still set here must be alive.
UiRoot::~UiRoot() {
    if (host_) {
        if (shapes_.round) {
            host_->destroyTexture(shapes_.round);
        }
        if (shapes_.shadow) {
            host_->destroyTexture(shapes_.shadow);
        }
    }
}

// Fingers held on the old tree are forgotten, as their captures point to its controls.
void UiRoot::setRoot(Node* root) {
    root_ = root;
    captures_.clear();
    mapFingers_.clear();
    swallowedFingers_.clear();
}

void UiRoot::attach(SceneTree& tree) {
    setRoot(tree.root());
    // The callback uses this object, hence the weak pointer that ties the connection to lifetime_.
    // Laying out at once gives a new screen its rectangles before the next update.
    tree.screenChanged.connect(std::weak_ptr<const void>(lifetime_),
                               [this](const std::string&) { layout(); });
}

void UiRoot::setWindowSize(glm::vec2 pixels) {
    scale_.setWindowSize(pixels);
}

// The revision changes with the translator, so text translated earlier can be recognised as stale.
void UiRoot::setTranslator(Translator translator) {
    translator_ = std::move(translator);
    ++translationRevision_;
}

std::string UiRoot::translate(const std::string& text) const {
    return translator_ ? translator_(text) : text;
}

void UiRoot::setTextureLookup(TextureLookup lookup) {
    textureLookup_ = std::move(lookup);
    textures_.clear();
}

// Answers are kept by path, failures included, so a path that finds nothing is looked up once and
// not on each call. An empty path is not stored.
UiTexture UiRoot::texture(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        return found->second;
    }
    UiTexture t = textureLookup_ ? textureLookup_(path) : UiTexture{};
    textures_.emplace(path, t);
    return t;
}

namespace {

// Visibility is not tested here, so a picture in a hidden panel keeps its texture. The node passed
// in is not looked at itself, only what lies below it.
void collectShownTextures(const Node& node, std::set<std::string>& shown) {
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const Node* child = node.child(i);
        if (const auto* picture = dynamic_cast<const TextureRect*>(child)) {
            shown.insert(picture->texturePath());
        } else if (const auto* patch = dynamic_cast<const NinePatchRect*>(child)) {
            shown.insert(patch->texturePath());
        }
        collectShownTextures(*child, shown);
    }
}

}  // namespace

// Paths in use are gathered from the tree first, then cached entries outside that set are dropped.
// Without a root the set is empty, and every texture that was found is released.
void UiRoot::releaseUnshownTextures() {
    std::set<std::string> shown;
    if (root_) {
        collectShownTextures(*root_, shown);
    }
    bool released = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A path that found nothing holds nothing, and would only be reported again.
        if (shown.contains(it->first) || it->second.id == 0) {
            ++it;
            continue;
        }
        if (textureRelease_) {
            // The release reads the path from the entry, so it has to come before the erase.
            textureRelease_(it->first);
        }
        it = textures_.erase(it);
        released = true;
    }
    if (released) {
        // One step covers the whole sweep, however many textures went, and tells holders of an
        // earlier lookup to ask again.
        ++textureRevision_;
    }
}

// Textures belong to the host that created them, so they are destroyed there before the new host
// is stored. Resetting the ids to 0 makes the canvas fall back to plain boxes while there is no
// host.
void UiRoot::setTextureHost(AlphaTextureHost* host) {
    if (host_) {
        if (shapes_.round) {
            host_->destroyTexture(shapes_.round);
        }
        if (shapes_.shadow) {
            host_->destroyTexture(shapes_.shadow);
        }
        shapes_ = {};
    }
    host_ = host;
    atlas_.setTextureHost(host);
    if (host_) {
        makeShapeTextures();
    }
}

// Needs a host, as both textures are created through it without a test.
void UiRoot::makeShapeTextures() {
    // The disc: coverage of each texel by a circle of radius 32 about the nearest of the four
    // corner centres, measured at the texel's centre with a one-texel soft edge.
    std::vector<std::uint8_t> round(kRoundTexture * kRoundTexture);
    const auto r = static_cast<float>(kRoundRadius);
    for (int y = 0; y < kRoundTexture; ++y) {
        for (int x = 0; x < kRoundTexture; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The clamp picks the nearest corner centre, at 32 or 34, and leaves texels between
            // them at distance 0 on that axis. The texel at the middle of the left edge has px 0.5
            // and d 31.5, so it is fully covered; the corner texel has d about 44.5 and gets 0.
            const float cx = std::clamp(px, r, kRoundTexture - r);
            const float cy = std::clamp(py, r, kRoundTexture - r);
            const float d = std::hypot(px - cx, py - cy);
            const float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            round[static_cast<std::size_t>(y) * kRoundTexture + x] =
                static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    }
    // The shadow: full inside the middle, falling off smoothly to nothing at the border.
    std::vector<std::uint8_t> shadow(kShadowTexture * kShadowTexture);
    const float h = kShadowTexture * 0.5f;
    for (int y = 0; y < kShadowTexture; ++y) {
        for (int x = 0; x < kShadowTexture; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The smaller of the two distances to the borders makes the falloff symmetric: px 0.5
            // and 63.5 both give 31.5 from the middle.
            const float dx = std::max(0.0f, h - std::min(px, kShadowTexture - px));
            const float dy = std::max(0.0f, h - std::min(py, kShadowTexture - py));
            const float t = std::clamp(1.0f - std::hypot(dx, dy) / h, 0.0f, 1.0f);
            // A smoothstep, flat at both ends so that no edge shows. Halfway out t is 0.5 and a is
            // 0.25 * 2 = 0.5, the half strength the canvas places on the box's edge.
            const float a = t * t * (3.0f - 2.0f * t);
            shadow[static_cast<std::size_t>(y) * kShadowTexture + x] =
                static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    }
    shapes_.round = host_->createAlphaTexture(kRoundTexture, kRoundTexture);
    host_->updateAlphaTexture(shapes_.round, 0, 0, kRoundTexture, kRoundTexture, round.data(),
                              kRoundTexture);
    // The canvas divides by these sizes, so they must change together with the textures.
    shapes_.roundSize = kRoundTexture;
    shapes_.roundRadius = kRoundRadius;
    shapes_.shadow = host_->createAlphaTexture(kShadowTexture, kShadowTexture);
    host_->updateAlphaTexture(shapes_.shadow, 0, 0, kShadowTexture, kShadowTexture, shadow.data(),
                              kShadowTexture);
    shapes_.shadowSize = kShadowTexture;
}

// ---- frame ----

void UiRoot::update(double dt) {
    time_ += dt;
    if (root_) {
        // Processing comes before the layout below, so changes that controls make here take effect
        // in the same frame.
        processChildren(root_, dt);
    }
    // The focused editor may have been hidden or removed since the last frame.
    updateTextInputWanted();
    layout();
}

// A hidden node cuts off its whole branch, so controls in it get no time. The child count is read
// again at each step because processing may change it.
void UiRoot::processChildren(Node* node, double dt) {
    for (std::size_t i = 0; i < node->childCount(); ++i) {
        Node* child = node->child(i);
        if (!child->visible()) {
            continue;
        }
        if (auto* c = dynamic_cast<Control*>(child)) {
            // Set before the call so that the control can reach this object while it processes.
            c->ui_ = this;
            c->uiProcess(dt);
        }
        processChildren(child, dt);
    }
}

void UiRoot::layout() {
    if (!root_) {
        return;
    }
    pendingResized_.clear();
    // Wrapping text is measured at the width it had before its parent placed it; a pass that
    // changed such a width is followed by another, so heights settle within one layout.
    constexpr int kMaxPasses = 4;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Cleared for each pass; layoutControl sets it again when it finds a stale minimum size.
        // After four passes the result stands as it is.
        relayout_ = false;
        layoutChildren(root_, nullptr);
        if (!relayout_) {
            break;
        }
    }
    // Handlers run after the whole pass, so one that changes the layout cannot see half of it.
    std::vector<NodeRef<Control>> resized = std::move(pendingResized_);
    // The list was moved out, and emptying the member gives a handler that starts a layout of its
    // own a fresh one.
    pendingResized_.clear();
    for (NodeRef<Control>& ref : resized) {
        // An earlier handler may have removed this control, in which case the reference gives
        // null.
        if (Control* c = ref.get()) {
            c->resized.emit();
        }
    }
}

// A plain node hands its parent control on, so a control below it is laid out against the nearest
// control above.
void UiRoot::layoutChildren(Node* node, Control* parent) {
    for (std::size_t i = 0; i < node->childCount(); ++i) {
        Node* child = node->child(i);
        if (!child->visible()) {
            continue;
        }
        if (auto* c = dynamic_cast<Control*>(child)) {
            layoutControl(*c, parent);
        } else {
            layoutChildren(child, parent);
        }
    }
}

void UiRoot::layoutControl(Control& control, Control* parent) {
    control.ui_ = this;
    // A control without a control above it fills in for a parent size with the whole layout area.
    control.parentSize_ = parent ? parent->size() : layoutSize();
    // A container parent has placed this control already.
    if (!(parent && dynamic_cast<Container*>(parent) && control.parent() == parent)) {
        // This also covers a control with a plain node between it and the container, since the
        // container did not place it.
        control.placedByContainer_ = false;
        control.updateRectFromAnchors();
    }
    // A container's children must have their rectangles before the walk goes down, because they
    // are not placed again there.
    control.arrangeChildren();
    layoutChildren(&control, &control);
    if (control.minimumSizeStale()) {
        relayout_ = true;
    }
    if (control.rect_.size != control.lastResizedSize_) {
        // Remembering the size at once and listing the control once means one signal per layout,
        // even when several passes change the size.
        control.lastResizedSize_ = control.rect_.size;
        const bool listed =
            std::any_of(pendingResized_.begin(), pendingResized_.end(),
                        [&](const NodeRef<Control>& r) { return r.get() == &control; });
        if (!listed) {
            pendingResized_.emplace_back(&control);
        }
    }
}

void UiRoot::draw(DrawList2D& list) {
    // Drawing text asks the atlas for glyphs, so its frame opens before the tree is drawn and is
    // flushed after the last glyph.
    atlas_.beginFrame();
    if (root_) {
        UiCanvas canvas(list, atlas_, shapes_);
        drawChildren(root_, scaleMatrix(scale_.scale()), glm::vec4{1.0f}, canvas);
        // The ring comes after the tree, so it lies over the controls and outside their clips.
        drawFocusRing(canvas);
    }
    atlas_.flush();
}

// A control draws itself, then its children, then its overlay; later siblings cover earlier ones.
// Hit testing walks the opposite way.
void UiRoot::drawChildren(Node* node, const glm::mat3& parentToWindow, glm::vec4 parentModulate,
                          UiCanvas& canvas) {
    for (std::size_t i = 0; i < node->childCount(); ++i) {
        Node* child = node->child(i);
        if (!child->visible()) {
            continue;
        }
        auto* c = dynamic_cast<Control*>(child);
        if (!c) {
            drawChildren(child, parentToWindow, parentModulate, canvas);
            continue;
        }
        c->ui_ = this;
        const glm::mat3 toWindow = parentToWindow * c->localTransform();
        // This colour passes on to the children, while the self colour below affects the control
        // alone. Alphas of 0.5 on parent and child give the child 0.5 * 0.5 = 0.25.
        const glm::vec4 modulate = parentModulate * c->modulate_;
        if (modulate.a <= 0.0f) {
            continue;  // nothing of it or its children would show
        }
        canvas.setTransform(toWindow);
        canvas.setModulate(modulate * c->selfModulate_);
        if (c->material_) {
            // The origin and scale are read through the canvas, so the control's transform must be
            // set by now.
            canvas.list().setMaterial(c->material_.get(), canvas.toWindow({0.0f, 0.0f}),
                                      canvas.pixelScale());
        }
        c->draw(canvas);
        if (c->material_) {
            // Without the reset the children would be drawn with this control's material.
            canvas.list().setMaterial(nullptr);
        }
        if (c->clipContents_) {
            // The control's own drawing may have changed the transform, and the clip is converted
            // through it.
            canvas.setTransform(toWindow);
            canvas.pushClip({{0.0f, 0.0f}, c->rect_.size});
        }
        drawChildren(c, toWindow, modulate, canvas);
        // The children left their own transform and colour on the canvas. The overlay is drawn
        // before the clip is popped, so it is cut as well.
        canvas.setTransform(toWindow);
        canvas.setModulate(modulate * c->selfModulate_);
        c->drawOver(canvas);
        if (c->clipContents_) {
            canvas.popClip();
        }
    }
}

// ---- input ----

Control* UiRoot::controlAt(glm::vec2 point) const {
    return root_ ? hitChildren(root_, point) : nullptr;
}

// The last child is tried first because it was drawn on top, and a control's children come before
// the control itself.
Control* UiRoot::hitChildren(Node* node, glm::vec2 point) const {
    for (std::size_t i = node->childCount(); i-- > 0;) {
        Node* child = node->child(i);
        if (!child->visible()) {
            continue;
        }
        auto* c = dynamic_cast<Control*>(child);
        if (!c) {
            if (Control* hit = hitChildren(child, point)) {
                return hit;
            }
            continue;
        }
        if (c->modulate_.a <= 0.0f) {
            continue;  // invisible through opacity: not drawn, so not pressed either
        }
        const glm::vec2 local = c->toLocal(point);
        const bool inside = c->hasPoint(local);
        // Children cut away by the clip cannot be hit. Without clipping the search still goes
        // down, so a child sticking out of its parent can be pressed there.
        if (c->clipContents_ && !inside) {
            continue;
        }
        if (Control* hit = hitChildren(c, point)) {
            return hit;
        }
        // An ignoring control lets the point through to earlier siblings, though its children were
        // already asked.
        if (inside && c->mouseFilter_ != MouseFilter::Ignore) {
            return c;
        }
    }
    return nullptr;
}

// Signal handlers see the event first, then the control itself, whose answer tells whether it was
// used. The event is a copy, so setting the local position leaves the caller's untouched.
bool UiRoot::deliver(Control& control, UiPointerEvent event) {
    event.local = control.toLocal(event.global);
    NodeRef<Control> guard(&control);
    control.pointerInput.emit(event);
    if (!guard) {
        return true;  // a handler removed the control: the event did its work
    }
    return control.pointerEvent(event);
}

// Offers the event to the hit control and then climbs through its ancestors until one uses or
// stops it. Null with consumed set means that a handler removed the control being served; null
// without it means nobody took the event.
Control* UiRoot::dispatch(Control* start, UiPointerEvent event, bool& consumed) {
    consumed = false;
    // A wheel turned over a button belongs to the scroll container around it, so it climbs past
    // controls that stop presses; it still never reaches the map beneath them.
    const bool wheel = event.kind == UiPointerEvent::Kind::Wheel;
    Control* stopper = nullptr;
    for (Control* c = start; c;) {
        NodeRef<Control> guard(c);
        const bool used = deliver(*c, event);
        if (!guard) {
            consumed = true;
            return nullptr;
        }
        if (used || (c->mouseFilter_ == MouseFilter::Stop && !wheel)) {
            consumed = true;
            return c;
        }
        if (c->mouseFilter_ == MouseFilter::Stop && !stopper) {
            // The lowest stopping control is kept as the answer in case nobody above uses the
            // wheel.
            stopper = c;
            consumed = true;
        }
        c = c->parentControl();
        // Ancestors that ignore the pointer are passed over, as they are in hit testing.
        while (c && c->mouseFilter_ == MouseFilter::Ignore) {
            c = c->parentControl();
        }
    }
    return stopper;
}

// True means the UI took the event; false leaves it to the map beneath.
bool UiRoot::pointer(const PointerEvent& raw) {
    UiPointerEvent event;
    event.finger = raw.finger;
    // From here on positions are in layout units, including the drag distances compared below.
    event.global = scale_.toLayout(raw.position);
    event.wheelSteps = raw.wheelSteps;
    event.fromMouse = raw.fromMouse;
    pointerPosition_ = event.global;
    // Cleared before the signals, so a request left from an earlier event cannot swallow this
    // press.
    swallowPress_ = false;
    {
        UiPointerEvent seen = event;
        using K = UiPointerEvent::Kind;
        switch (raw.kind) {
            case PointerEvent::Kind::Down: seen.kind = K::Down; break;
            case PointerEvent::Kind::Move: seen.kind = K::Move; break;
            case PointerEvent::Kind::Up: seen.kind = K::Up; break;
            case PointerEvent::Kind::Wheel: seen.kind = K::Wheel; break;
            case PointerEvent::Kind::Cancel: seen.kind = K::Cancel; break;
        }
        // No control is involved yet, so the local position is the global one.
        seen.local = event.global;
        pointerSeen.emit(seen);
    }

    switch (raw.kind) {
        case PointerEvent::Kind::Down: {
            event.kind = UiPointerEvent::Kind::Down;
            focusVisible_ = false;
            pointerPressed.emit(event);
            if (swallowPress_) {
                swallowPress_ = false;
                // The finger stays swallowed until it is lifted or cancelled, so its moves reach
                // neither controls nor map.
                swallowedFingers_.insert(raw.finger);
                return true;
            }
            // The search comes after the signal because handlers may have changed the tree.
            Control* hit = controlAt(event.global);
            bool consumed = false;
            Control* taker = hit ? dispatch(hit, event, consumed) : nullptr;
            // A press anywhere but on the focused control takes the focus away.
            if (Control* f = focused(); f && f != taker) {
                setFocus(nullptr);
            }
            if (!taker) {
                if (consumed) {
                    return true;  // the press removed what it landed on
                }
                // A finger that began on the map keeps moving the map even when it slides over a
                // control.
                mapFingers_.insert(raw.finger);
                return false;
            }
            // The start position is kept so that a scroll container can judge the drag from where
            // it began.
            captures_[raw.finger] = Capture{NodeRef<Control>(taker), event.global, raw.fromMouse};
            if (taker->focusable_) {
                setFocus(taker);
            }
            return true;
        }
        case PointerEvent::Kind::Move: {
            event.kind = UiPointerEvent::Kind::Move;
            if (swallowedFingers_.count(raw.finger)) {
                return true;
            }
            if (mapFingers_.count(raw.finger)) {
                return false;
            }
            auto found = captures_.find(raw.finger);
            if (found != captures_.end()) {
                Control* holder = found->second.control.get();
                if (!holder) {
                    // The held control is gone, but the finger still belongs to the UI and must
                    // not start moving the map.
                    return true;
                }
                // A scroll container above the pressed control takes the drag over once the
                // finger has moved far enough along its axis.
                for (Control* a = holder->parentControl(); a; a = a->parentControl()) {
                    if (a->interceptsDrag(found->second.start, event.global)) {
                        UiPointerEvent cancel = event;
                        cancel.kind = UiPointerEvent::Kind::Cancel;
                        cancel.captured = true;
                        NodeRef<Control> newHolder(a);
                        // The old holder gets a cancel in place of the release it would have had.
                        // Its handlers may remove the container, hence the reference taken
                        // beforehand.
                        deliver(*holder, cancel);
                        if (!newHolder) {
                            captures_.erase(raw.finger);
                            return true;
                        }
                        found->second.control = newHolder;
                        UiPointerEvent down = event;
                        down.kind = UiPointerEvent::Kind::Down;
                        // The container gets its press at the original point. With a start at y
                        // 100 and the finger now at 112, the move delivered below shows it the
                        // full 12 units.
                        down.global = found->second.start;
                        deliver(*a, down);
                        // Null if the press made the container go away, which skips the move.
                        holder = newHolder.get();
                        break;
                    }
                }
                if (holder) {
                    event.captured = true;
                    deliver(*holder, event);
                }
                return true;
            }
            Control* hit = controlAt(event.global);
            if (raw.fromMouse) {
                // Only the mouse hovers, and not while it holds a control, since that case has
                // returned above.
                setHovered(hit);
            }
            bool consumed = false;
            if (hit) {
                dispatch(hit, event, consumed);
            }
            return consumed;
        }
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel: {
            event.kind = raw.kind == PointerEvent::Kind::Up ? UiPointerEvent::Kind::Up
                                                            : UiPointerEvent::Kind::Cancel;
            // The erase reports whether the finger was there, so the test also forgets it.
            if (swallowedFingers_.erase(raw.finger)) {
                return true;
            }
            if (mapFingers_.erase(raw.finger)) {
                return false;
            }
            auto found = captures_.find(raw.finger);
            if (found != captures_.end()) {
                NodeRef<Control> holder = found->second.control;
                // The capture is dropped before the event is delivered, because a handler may
                // clear or change the map of captures.
                captures_.erase(found);
                if (Control* c = holder.get()) {
                    event.captured = true;
                    deliver(*c, event);
                }
                return true;
            }
            // A cancel without a known press has nobody to tell. A release goes on to the control
            // under the pointer, keeping its kind.
            if (event.kind == UiPointerEvent::Kind::Cancel) {
                return false;
            }
            [[fallthrough]];
        }
        case PointerEvent::Kind::Wheel: {
            if (raw.kind == PointerEvent::Kind::Wheel) {
                event.kind = UiPointerEvent::Kind::Wheel;
            }
            Control* hit = controlAt(event.global);
            bool consumed = false;
            if (hit) {
                dispatch(hit, event, consumed);
            }
            return consumed;
        }
    }
    return false;
}

bool UiRoot::textInput(const TextInputEvent& event) {
    Control* f = focused();
    // With no focused control, or a hidden one, the text is not used.
    return f && f->textInput(event);
}

bool UiRoot::key(const KeyEvent& event) {
    using K = KeyEvent::Key;
    // A phone's back button arrives as Escape: it is no sign of a keyboard.
    if (event.pressed && event.key != K::Escape) {
        keyboardUsed_ = true;
    }
    Control* f = focused();
    // The focused control comes first, so an editor can use Tab or Enter before they move the
    // focus or press a button.
    if (f && f->keyInput(event)) {
        return true;
    }
    if (event.pressed && event.key == K::Tab) {
        moveFocus(event.shift ? -1 : 1);
        return true;
    }
    // Only the first press counts, so holding the key does not repeat the action, and only while
    // the focus is shown.
    if (event.firstPress() && (event.key == K::Enter || event.key == K::Space) &&
        focusVisible_) {
        if (auto* button = dynamic_cast<Button*>(f)) {
            button->activate();
            return true;
        }
    }
    return false;
}

std::vector<Control*> UiRoot::focusChain() const {
    return engine::focusChain(*this);
}

// The ring appears only if a key other than Escape has been pressed before, so touch users get the
// focus without it.
void UiRoot::offerFocus(Control* control) {
    setFocus(control);
    if (control && keyboardUsed_) {
        focusVisible_ = true;
    }
}

void UiRoot::moveFocus(int direction) {
    const std::vector<Control*> chain = focusChain();
    focusVisible_ = true;
    if (chain.empty()) {
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(chain.size());
    const auto at = std::find(chain.begin(), chain.end(), focused()) - chain.begin();
    std::ptrdiff_t next = 0;
    // The focused control was not found, or there is none: forward starts at the first, backward
    // at the last.
    if (at == n) {
        next = direction >= 0 ? 0 : n - 1;
    } else {
        // Adding n before the second remainder keeps it from being negative: with 5 controls,
        // going back from 0 gives (-1 + 5) % 5 = 4.
        next = ((at + (direction >= 0 ? 1 : -1)) % n + n) % n;
    }
    Control* c = chain[static_cast<std::size_t>(next)];
    setFocus(c);
    scrollIntoView(*c);
}

void UiRoot::drawFocusRing(UiCanvas& canvas) {
    Control* f = focusVisible_ ? focused() : nullptr;
    if (!f) {
        return;
    }
    float radius = 12.0f;
    if (const auto* button = dynamic_cast<const Button*>(f); button &&
                                                             button->normalStyle().cornerRadius > 0.0f) {
        radius = button->normalStyle().cornerRadius;
    }
    // An outline, not a filled box: a path along the rounded rectangle drawn with round joins
    // (a dot at each corner of the path), in the middle of the gap plus the ring's width.
    const float offset = kFocusRingGap + kFocusRingWidth * 0.5f;
    const glm::vec2 size = f->size();
    // The cap makes the ends half circles on a small control: at 40 by 20 the radius is at most 10
    // plus the offset.
    const float r = std::min(radius + offset, 0.5f * std::min(size.x, size.y) + offset);
    const glm::vec2 lo{-offset + r}, hi = size + glm::vec2{offset - r};
    const glm::vec2 centres[4] = {{hi.x, lo.y}, hi, {lo.x, hi.y}, lo};
    constexpr int kArcSteps = 8;
    constexpr float kQuarter = 1.5707963f;
    std::vector<glm::vec2> path;
    for (int corner = 0; corner < 4; ++corner) {
        // Angles grow clockwise as y points down. The first corner, top right, runs from straight
        // up to right, and the next begins where it ended.
        const float from = static_cast<float>(corner - 1) * kQuarter;
        // Both ends are included, giving 9 points a corner and 36 in all; the straight sides are
        // the steps from one corner to the next.
        for (int i = 0; i <= kArcSteps; ++i) {
            const float a = from + kQuarter * static_cast<float>(i) / kArcSteps;
            path.push_back(centres[corner] + r * glm::vec2{std::cos(a), std::sin(a)});
        }
    }
    // The tree's drawing left another transform and colour on the canvas. White keeps the ring at
    // full strength on a faded control.
    canvas.setTransform(scaleMatrix(scale_.scale()) * f->globalTransform());
    canvas.setModulate(glm::vec4{1.0f});
    const float half = kFocusRingWidth * 0.5f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The remainder joins the last point to the first and closes the outline.
        const glm::vec2 a = path[i], b = path[(i + 1) % path.size()];
        canvas.line(a, b, kFocusRingWidth, kFocusRingColour);
        canvas.roundedRect({a - glm::vec2{half}, glm::vec2{kFocusRingWidth}}, kFocusRingColour,
                           half);
    }
}

Control* UiRoot::focused() const {
    Control* f = focused_.get();
    // A control hidden since it took the focus no longer edits.
    return f && f->isVisibleInTree() ? f : nullptr;
}

void UiRoot::setFocus(Control* control) {
    // Read directly and not through focused(), so a control hidden while it had the focus is still
    // told that it lost it.
    Control* old = focused_.get();
    if (old == control) {
        return;
    }
    // Stored before the calls, so handlers that ask for the focus see the new control.
    focused_ = NodeRef<Control>(control);
    if (old) {
        old->focusChanged(false);
    }
    if (control) {
        control->focusChanged(true);
    }
    // Checked once after both calls, so moving between two editors does not signal that text input
    // stopped and started.
    updateTextInputWanted();
}

void UiRoot::updateTextInputWanted() {
    Control* f = focused();
    const bool wants = f && f->editsText();
    if (wants != textInputActive_) {
        // Stored before the signal, so a handler that leads back here does not signal the same
        // state twice.
        textInputActive_ = wants;
        textInputWanted.emit(wants);
    }
}

Control* UiRoot::hovered() const {
    return hovered_.get();
}

void UiRoot::setHovered(Control* control) {
    Control* old = hovered_.get();
    if (old == control) {
        return;
    }
    // As with the focus, the new control is stored before the old one hears that it is no longer
    // hovered.
    hovered_ = NodeRef<Control>(control);
    if (old) {
        old->hoverChanged(false);
    }
    if (control) {
        control->hoverChanged(true);
    }
}

}  // namespace engine
