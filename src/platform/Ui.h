#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Math.h"
#include "platform/Picture.h"

namespace plat {

class Assets;

// Interface elements. Coordinates are canvas units with y up, like the board; a node's rectangle
// follows its parent's rectangle through anchors (0..1 of the parent), pivot (0..1 of itself),
// size and anchored position:
//   anchor box = parent rect scaled by anchorMin..anchorMax
//   size       = anchor box size + sizeDelta
//   pivot point = anchor box's anchor-pivot point + anchoredPosition
// then localScale scales about the pivot. Layout groups place their active children themselves.

struct PanelGroup {  // opacity and input acceptance of a whole subtree
    float alpha = 1;
    bool interactable = true;    // buttons below take clicks
    bool blocksRaycasts = true;  // anything below can take input at all
};

struct UIImage {
    Picture picture;  // invalid picture: a solid quad of colour
    Color color;
    bool raycastTarget = false;  // a hit target that swallows presses (a button's image always is)
    enum class Fill { None, Horizontal, Vertical, Radial } fill = Fill::None;
    float fillAmount = 1;  // 0..1, from the left / bottom / top clockwise
    bool preserveAspect = false;
};

struct UIText {
    std::string text;
    float size = 32;  // canvas units
    bool bold = false;
    Color color;
    TextAlign align = TextAlign::Center;
};

struct UIButton {
    bool interactable = true;
    std::function<void()> onClick;    // on release over the button that took the press
    std::string operation;            // name of the bound operation, for the driver's `click NAME`
    std::optional<int> operationArg;  // what a repeated control stands for (a level, a day, an
                                      // item, a box's value), for `click NAME N`
};

struct GridLayout {
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    int columns = 0;      // fixed column count; 0 = as many as fit the width
    bool enabled = true;  // off: the children keep where it last put them
};

struct HorizontalLayout {
    float spacing = 0;
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    enum class Align { Left, Center, Right } align = Align::Center;
    bool expandWidth = false;  // children share the width (else they keep their own size)
    bool enabled = true;       // off: the children keep where it last put them
};

class UINode {
public:
    explicit UINode(std::string name = {});
    UINode(const UINode&) = delete;
    UINode& operator=(const UINode&) = delete;

    std::string name;
    bool active = true;
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees counter-clockwise

    std::optional<PanelGroup> group;
    std::optional<UIImage> image;
    std::optional<UIText> text;
    std::optional<UIButton> button;
    std::optional<GridLayout> grid;
    std::optional<HorizontalLayout> row;

    UINode& add(const std::string& childName);  // creates a child at the end (drawn last, in front)
    void removeChildren();                      // frees every child at once (a scene reload)
    bool remove(const UINode& child);           // frees one child; false when it is not one
    UINode* parent() const { return parent_; }
    const std::vector<std::unique_ptr<UINode>>& children() const { return children_; }
    UINode* find(const std::string& path);  // "a/b/c" below this node, nullptr when absent
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {};
    }

    bool activeInHierarchy() const;
    float alphaInHierarchy() const;        // product of the groups' alphas above and here
    bool takesInputInHierarchy() const;    // every group above blocks raycasts
    bool interactableInHierarchy() const;  // and every group above is interactable
    // Expires when the node is freed: holders of a pointer (tweens, the pointer router) check it.
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    friend class Canvas;
    UINode* parent_ = nullptr;
    std::vector<std::unique_ptr<UINode>> children_;
    std::shared_ptr<const void> life_;
    // Written by Canvas::layout: the node's rectangle relative to its pivot, in its own units, and
    // where that pivot lies on the canvas with the scale of everything above applied.
    Rect local_;
    Vec2 origin_;
    Vec2 scale_{1, 1};
    float angle_ = 0;  // degrees counter-clockwise, parents included
};

// A thumb needs a tap area of 48 dp each way, on a phone whose short side is 411 dp: every button
// takes presses at least that far about its centre, whatever it draws (a small cross, a toggle).
inline constexpr float kMinTapDp = 48;
inline constexpr float kShortSideDp = 411;
// How a button answers: darker while a finger holds it down, faded while it is switched off.
inline constexpr float kPressedShade = 0.72f;   // multiplies its colours
inline constexpr float kDisabledAlpha = 0.45f;  // multiplies its opacity

// The screen-space canvas over the board. The reference resolution is set by the app (800 x 1280
// portrait, 1280 x 800 landscape); scale = min(screenW / refW, screenH / refH), so the reference
// rectangle always fits and the canvas covers the whole screen (canvas size = screen / scale).
// The overlay is a second tree over the root (advertising), drawn after it and hit first.
class Canvas {
public:
    Canvas();
    UINode& root() { return *root_; }
    UINode& overlay() { return *overlay_; }
    void setReferenceResolution(Vec2 reference) { reference_ = reference; }
    Vec2 referenceResolution() const { return reference_; }
    void setScreenSize(int width, int height);
    float scale() const;  // screen pixels per canvas unit
    Vec2 size() const;    // canvas units

    // Places every node (runs the layout groups). Called by the frame loop before drawing and
    // hit testing; cheap when nothing changed is not required.
    void layout();
    Rect screenRect(const UINode& node);  // the node's rectangle in screen pixels (no rotation)
    // Where a button takes presses, in screen pixels, as hitTest decides: its rectangle grown about
    // its centre to the minimum tap size, short of a neighbouring button's drawn rectangle, no
    // further into a neighbour's grown area than halfway between the centres, and short of an image
    // in front that takes presses. Neighbours are the controls a press can reach (by default every
    // reachable control; a screen in front hides the ones under it).
    Rect tapRect(const UINode& node);
    Rect tapRect(const UINode& node, const std::vector<UINode*>& neighbours);
    float minimumTapSize() const;  // screen pixels: kMinTapDp on a short side of kShortSideDp
    // The button a finger holds down (drawn darker); nullptr when none.
    void setPressed(const UINode* node) { pressed_ = node; }
    const UINode* pressed() const { return pressed_; }
    Vec2 screenCenter(const UINode& node);
    // Front-most active node under the screen point that takes input: a button, or an image
    // marked as a hit target, inside groups that block raycasts. nullptr when none.
    UINode* hitTest(Vec2 screen);
    // Shown control bound to `operation` (first in tree order), nullptr when none; with `arg`, only
    // a control that stands for that number.
    UINode* findOperation(const std::string& operation, std::optional<int> arg = std::nullopt);
    // Every button that is active, visible and on the screen, in tree order (overlay first).
    std::vector<UINode*> shownControls();
    // The shown controls a press at their centre reaches: a screen in front of them (its
    // backdrop, a veil) leaves out the ones it covers.
    std::vector<UINode*> reachableControls();

    // With `assets`, each picture is drawn from its file that suits the size it shows at.
    void draw(Backend& backend, Assets* assets = nullptr);

private:
    void place(UINode& node, const UINode& parent);
    void arrangeChildren(UINode& node);
    void drawNode(Backend& backend, const UINode& node, float alpha, float shade);
    struct Hit {
        UINode* node;
        bool exact;  // inside its drawn rectangle, not only its enlarged tap area
    };
    void collectHits(UINode& node, Vec2 canvasPoint, std::vector<Hit>& hits);  // front to back
    Rect grownRect(const UINode& node) const;  // canvas units: the tap area before neighbours
    bool collectCovers(const UINode& node, const UINode& target, std::vector<Rect>& covers) const;
    Rect canvasRect(const UINode& node) const;  // canvas units, y up, (x, y) the bottom-left corner
    std::unique_ptr<UINode> root_;
    std::unique_ptr<UINode> overlay_;
    Vec2 reference_{800, 1280};
    int screenW_ = 1080, screenH_ = 1920;
    Assets* assets_ = nullptr;  // while drawing
    const UINode* pressed_ = nullptr;
};

}  // namespace plat
