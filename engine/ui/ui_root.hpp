#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/text/font.hpp"
#include "engine/text/glyph_atlas.hpp"
#include "engine/ui/layout_scale.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

class Control;
class SceneTree;

// A texture as a picture control needs it: the renderer's id and its size in texels.
struct UiTexture {
    TextureId id = 0;
    glm::vec2 size{0.0f};
};

// The user interface of the window: every control below the root node, laid out in the layout
// area (see LayoutScale), drawn in tree order into the frame's draw list and given pointer
// input top-most first. Pointer input the controls do not take is reported as not consumed, so
// the frame loop can hand it to the gesture recogniser and the map; a finger whose press went
// to the map keeps going there until it lifts, and one whose press a control took keeps going
// to that control.
class UiRoot {
  public:
    using Translator = std::function<std::string(const std::string&)>;
    using TextureLookup = std::function<UiTexture(const std::string& path)>;
    using TextureRelease = std::function<void(const std::string& path)>;

    UiRoot();
    ~UiRoot();
    UiRoot(const UiRoot&) = delete;
    UiRoot& operator=(const UiRoot&) = delete;

    // The node whose descendant controls make the UI (usually the scene tree's root).
    void setRoot(Node* root);
    Node* root() const { return root_; }
    // setRoot(tree.root()), and a layout each time a new screen is ready, so that a screen's
    // first deferred work already sees sizes and translations.
    void attach(SceneTree& tree);

    void setWindowSize(glm::vec2 pixels);
    const LayoutScale& layoutScale() const { return scale_; }
    glm::vec2 layoutSize() const { return scale_.layoutSize(); }

    // The font of labels and buttons that have none of their own.
    void setDefaultFont(std::shared_ptr<Font> font) { defaultFont_ = std::move(font); }
    const std::shared_ptr<Font>& defaultFont() const { return defaultFont_; }

    // Labels show translator(text): the game maps catalogue keys to the player's language.
    void setTranslator(Translator translator);
    std::string translate(const std::string& text) const;
    // Changes with every new translator (a change of language), so labels lay out again.
    std::uint64_t translationRevision() const { return translationRevision_; }

    // Pictures named by a resource path are found through this; unknown paths give texture 0.
    void setTextureLookup(TextureLookup lookup);
    UiTexture texture(const std::string& path);
    // Lets go of the pictures looked up by path that no picture control in the tree shows,
    // through `release` (set with setTextureRelease), so that their memory serves what comes
    // next; a control that shows one later looks it up again.
    void setTextureRelease(TextureRelease release) { textureRelease_ = std::move(release); }
    void releaseUnshownTextures();
    // Changes whenever looked-up pictures are let go: controls that hold an id they looked up
    // look it up again.
    std::uint64_t textureRevision() const { return textureRevision_; }

    // Where glyph pages and the shape textures live; null (the default) draws untextured.
    // The host must outlive this UI.
    void setTextureHost(AlphaTextureHost* host);
    GlyphAtlas& glyphAtlas() { return atlas_; }

    // One frame: per-control updates (scroll inertia), then layout.
    void update(double dt);
    void layout();
    // Seconds of frame time given to update() so far.
    double time() const { return time_; }
    // Appends the frame's 2D layer to `list` and sends new glyph pixels to the textures.
    void draw(DrawList2D& list);

    // Returns whether a control took the event (the map must then not see it).
    bool pointer(const PointerEvent& event);
    bool textInput(const TextInputEvent& event);
    bool key(const KeyEvent& event);
    // The last pointer position, in layout units.
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // The top-most visible control at a point of the layout area that takes pointer input.
    Control* controlAt(glm::vec2 layoutPoint) const;

    Control* focused() const;
    void setFocus(Control* control);
    Control* hovered() const;

    // Keyboard focus. Tab and Shift+Tab walk the controls a player can press (buttons and
    // focusable fields that are shown, enabled and not covered by another control) in reading
    // order, scrolling a list to the one reached; Enter or Space presses the focused button.
    // The ring around it shows from the first Tab until the next press of a pointer, so that a
    // touch or mouse player never sees it.
    static constexpr glm::vec4 kFocusRingColour{0x51 / 255.0f, 0xb5 / 255.0f, 0x79 / 255.0f, 1.0f};
    static constexpr float kFocusRingWidth = 4.0f;
    static constexpr float kFocusRingGap = 3.0f;
    bool focusVisible() const { return focusVisible_; }
    std::vector<Control*> focusChain() const;
    // One step along the chain (+1 forward, -1 back), starting at its end when no control of
    // it has the focus. Shows the ring.
    void moveFocus(int direction);
    // Puts the focus on a control that a new panel or card offers first; its ring shows at once
    // for a player who has used the keyboard (Escape aside), and never for a touch player.
    void offerFocus(Control* control);
    // Whether a key has been pressed in this run (Escape aside, which a phone's back button
    // sends): keyboard-only cues stay hidden until then.
    bool keyboardUsed() const { return keyboardUsed_; }

    // True while a control that edits text has the focus: the platform shows the keyboard
    // and sends text input events.
    Signal<bool> textInputWanted;
    // Every press of a finger or a mouse button, wherever it lands, before any control sees it;
    // `global` holds its position. Panels that close on a press outside them listen here.
    Signal<const UiPointerEvent&> pointerPressed;
    // Called from a handler of pointerPressed or pointerSeen during a press: that press and
    // the rest of its finger's motion go to no control and not to the map. A panel that closes
    // on a press outside it calls this, so that the press does not also work what lay beneath.
    void swallowPress() { swallowPress_ = true; }
    // Every pointer event (presses, moves, releases), in layout units, before any control sees
    // it: for a panel that follows a swipe that starts over its own controls.
    Signal<const UiPointerEvent&> pointerSeen;

  private:
    struct Capture {
        NodeRef<Control> control;
        glm::vec2 start{0.0f};
        bool fromMouse = false;
    };

    void layoutChildren(Node* node, Control* parent);
    void layoutControl(Control& control, Control* parent);
    void drawChildren(Node* node, const glm::mat3& parentToWindow, glm::vec4 parentModulate,
                      UiCanvas& canvas);
    void processChildren(Node* node, double dt);
    Control* hitChildren(Node* node, glm::vec2 point) const;
    void drawFocusRing(UiCanvas& canvas);
    // Offers an event to `start` and, through Pass, its ancestors; the control that kept it.
    // `consumed` is also set when a handler removed the control it was given to.
    Control* dispatch(Control* start, UiPointerEvent event, bool& consumed);
    bool deliver(Control& control, UiPointerEvent event);
    void setHovered(Control* control);
    void updateTextInputWanted();
    void makeShapeTextures();

    Node* root_ = nullptr;
    LayoutScale scale_;
    std::shared_ptr<Font> defaultFont_;
    Translator translator_;
    std::uint64_t translationRevision_ = 1;
    TextureLookup textureLookup_;
    TextureRelease textureRelease_;
    std::unordered_map<std::string, UiTexture> textures_;
    std::uint64_t textureRevision_ = 1;
    AlphaTextureHost* host_ = nullptr;
    GlyphAtlas atlas_;
    UiShapeTextures shapes_;
    std::map<int, Capture> captures_;
    std::set<int> mapFingers_;
    std::set<int> swallowedFingers_;
    bool swallowPress_ = false;
    NodeRef<Control> focused_;
    NodeRef<Control> hovered_;
    glm::vec2 pointerPosition_{0.0f};
    std::vector<NodeRef<Control>> pendingResized_;
    bool textInputActive_ = false;
    bool focusVisible_ = false;
    bool keyboardUsed_ = false;
    bool relayout_ = false;
    double time_ = 0.0;
    // Expires with this object, for the connections it makes to the tree.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace engine
