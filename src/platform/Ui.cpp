/*
 * Lays out trees of interface nodes, draws them and finds which control a press belongs to. Canvas
 * keeps two trees, the root and an overlay that is drawn after it and tested before it. The layout
 * pass goes from parents to children and stores each node's rectangle, origin, scale and angle;
 * drawing, hit testing and tap areas read these stored values, so a changed node or screen size
 * shows in them after the next layout. Canvas units have y going up from the bottom left, screen
 * pixels have y going down from the top left.
 */
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"

namespace plat {

namespace {

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Strict comparisons: a rectangle that just touches the screen's edge, or has no size, does not
// count as outside.
bool outside(const Rect& r, float screenW, float screenH) {
    return r.x > screenW || r.y > screenH || r.x + r.w < 0 || r.y + r.h < 0;
}

// Quads that cover no pixel of the screen are not sent (hidden screens sit far off it).
bool offScreen(const Rect& r, float screenW, float screenH) {
    return r.w <= 0 || r.h <= 0 || outside(r, screenW, screenH);
}

// Width or height a node has in a parent of `parentSize` along one axis.
float extent(float anchorMin, float anchorMax, float sizeDelta, float parentSize) {
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

// Pins a child placed by a layout group to the parent's top-left corner at (left, top) below it.
void pinTopLeft(UINode& child, float left, float top, float width, float height) {
    // Anchored at the top-left corner, where y goes up, so distances downwards turn negative. A
    // 100 by 50 child with its pivot in the middle, at left 10 and top 20, gets the position (10 +
    // 50, -(20 + 25)) = (60, -45).
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = {width, height};
    child.anchoredPosition = {left + child.pivot.x * width, -(top + (1 - child.pivot.y) * height)};
}

}  // namespace

// The token stands for the node's lifetime: a weak pointer to it expires when the node is
// destroyed, provided nobody holds a shared copy. Tweens rely on this to notice that their target
// is gone.
UINode::UINode(std::string nodeName) : name(std::move(nodeName)), life_(std::make_shared<char>()) {}

// Children are held by pointer, so the returned reference stays valid when more are added, until
// this child or one of its ancestors is removed. Later children are drawn over earlier ones.
UINode& UINode::add(const std::string& childName) {
    children_.push_back(std::make_unique<UINode>(childName));
    children_.back()->parent_ = this;
    return *children_.back();
}

// Destroys the whole subtree; pointers into it dangle afterwards.
void UINode::removeChildren() {
    children_.clear();
}

// Looks among the direct children only, by address. On success the node is destroyed, so the
// caller's reference must not be used again.
bool UINode::remove(const UINode& child) {
    return std::erase_if(children_,
                         [&child](const std::unique_ptr<UINode>& c) { return c.get() == &child; }) > 0;
}

// Walks one level per name: "A/B" takes the first child called A, then its first child called B.
// It does not go back to a second A when the first has no B. Inactive nodes are found too; null
// means that some level had no match.
UINode* UINode::find(const std::string& path) {
    UINode* node = this;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        UINode* next = nullptr;
        for (auto& child : node->children_) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

bool UINode::activeInHierarchy() const {
    for (const UINode* n = this; n; n = n->parent_)
        if (!n->active) return false;
    return true;
}

float UINode::alphaInHierarchy() const {
    float alpha = 1;
    for (const UINode* n = this; n; n = n->parent_)
        if (n->group) alpha *= n->group->alpha;
    return alpha;
}

bool UINode::takesInputInHierarchy() const {
    for (const UINode* n = this; n; n = n->parent_)
        if (n->group && !n->group->blocksRaycasts) return false;
    return true;
}

// A group that lets presses through makes its controls non-interactable as well, so drawNode shows
// them as disabled.
bool UINode::interactableInHierarchy() const {
    if (!takesInputInHierarchy()) return false;
    for (const UINode* n = this; n; n = n->parent_)
        if (n->group && !n->group->interactable) return false;
    return true;
}

Canvas::Canvas() : root_(std::make_unique<UINode>("Canvas")), overlay_(std::make_unique<UINode>("Overlay")) {}

void Canvas::setScreenSize(int width, int height) {
    // At least one pixel each way, so that scale does not become 0 and size does not divide by it
    // when a window reports no area.
    screenW_ = std::max(1, width);
    screenH_ = std::max(1, height);
}

// The smaller ratio wins, so the whole reference area fits on the screen. For a reference of 1080
// by 1920 on a 1920 by 1080 screen the ratios are 1.78 and 0.5625; the result is 0.5625 and the
// canvas is about 3413 by 1920 units.
float Canvas::scale() const {
    if (reference_.x <= 0 || reference_.y <= 0) return 1;
    return std::min(screenW_ / reference_.x, screenH_ / reference_.y);
}

Vec2 Canvas::size() const {
    float s = scale();
    return {screenW_ / s, screenH_ / s};
}

void Canvas::layout() {
    Vec2 canvasSize = size();
    for (UINode* top : {root_.get(), overlay_.get()}) {
        top->local_ = {0, 0, canvasSize.x, canvasSize.y};
        top->origin_ = {0, 0};
        top->scale_ = {1, 1};
        top->angle_ = 0;
        // Layout groups go first, here and in place, because they rewrite the anchors, sizes and
        // positions that placing the children then reads.
        arrangeChildren(*top);
        for (auto& child : top->children_) place(*child, *top);
    }
}

// Turns anchors, size and pivot into stored geometry; the parent must have been placed before. In
// an 800 by 600 parent, anchors from (0, 0) to (1, 1) with a sizeDelta of (-20, 0) give a 780 by
// 600 node.
void Canvas::place(UINode& node, const UINode& parent) {
    const Rect& p = parent.local_;
    float x0 = p.x + node.anchorMin.x * p.w, x1 = p.x + node.anchorMax.x * p.w;
    float y0 = p.y + node.anchorMin.y * p.h, y1 = p.y + node.anchorMax.y * p.h;
    float w = x1 - x0 + node.sizeDelta.x, h = y1 - y0 + node.sizeDelta.y;
    Vec2 pivotPoint{x0 + (x1 - x0) * node.pivot.x + node.anchoredPosition.x,
                    y0 + (y1 - y0) * node.pivot.y + node.anchoredPosition.y};
    // The local rectangle is relative to the node's own pivot and unscaled, so scaling acts around
    // the pivot; origin_ holds where that pivot lies on the canvas, with the scales of the
    // ancestors applied.
    node.local_ = {-node.pivot.x * w, -node.pivot.y * h, w, h};
    node.origin_ = parent.origin_ + times(parent.scale_, pivotPoint);
    node.scale_ = times(parent.scale_, node.localScale);
    node.angle_ = parent.angle_ + node.localRotation;
    arrangeChildren(node);
    for (auto& child : node.children_) place(*child, node);
}

// Overwrites the layout fields of the active children. Once pinned, a child's anchors coincide and
// extent returns its plain sizeDelta, so a repeated layout keeps the size it was given.
void Canvas::arrangeChildren(UINode& node) {
    const Rect& r = node.local_;
    if (node.grid && node.grid->enabled) {
        const GridLayout& g = *node.grid;
        float step = g.cellSize.x + g.spacing.x;
        int columns = g.columns;
        // Without a fixed number, as many columns as fit. One spacing is added to the width
        // because the last column needs none after it: 320 wide with cells of 100 and gaps of 10
        // gives 330 / 110 = 3.
        if (columns <= 0)
            columns = step > 0
                          ? static_cast<int>(std::floor((r.w - g.padLeft - g.padRight + g.spacing.x) / step))
                          : 1;
        // At least one column, however narrow the parent, since the index is divided by this
        // number below.
        columns = std::max(1, columns);
        int i = 0;
        for (auto& child : node.children_) {
            // An inactive child takes no cell, so the ones after it close up.
            if (!child->active) continue;
            int col = i % columns, row = i / columns;
            pinTopLeft(*child, g.padLeft + col * step, g.padTop + row * (g.cellSize.y + g.spacing.y),
                       g.cellSize.x, g.cellSize.y);
            ++i;
        }
    }
    if (node.row && node.row->enabled) {
        const HorizontalLayout& h = *node.row;
        int count = 0;
        float total = 0;
        for (auto& child : node.children_) {
            if (!child->active) continue;
            ++count;
            total += extent(child->anchorMin.x, child->anchorMax.x, child->sizeDelta.x, r.w);
        }
        // Nothing to place, and the division by count below needs at least one child.
        if (count == 0) return;
        float available = r.w - h.padLeft - h.padRight;
        float height = r.h - h.padTop - h.padBottom;
        // Equal share of each child when the row stretches them: 320 available, gaps of 10 and
        // three children give (320 - 20) / 3 = 100.
        float shared = (available - h.spacing * (count - 1)) / count;
        if (h.expandWidth)
            total = available;
        else
            total += h.spacing * (count - 1);
        float x = h.padLeft;
        if (!h.expandWidth && h.align == HorizontalLayout::Align::Center) x += (available - total) / 2;
        if (!h.expandWidth && h.align == HorizontalLayout::Align::Right) x += available - total;
        for (auto& child : node.children_) {
            if (!child->active) continue;
            float cw = h.expandWidth
                           ? shared
                           : extent(child->anchorMin.x, child->anchorMax.x, child->sizeDelta.x, r.w);
            // The height is the child's own in both modes; the row only centres it between the top
            // and bottom padding.
            float ch = extent(child->anchorMin.y, child->anchorMax.y, child->sizeDelta.y, r.h);
            pinTopLeft(*child, x, h.padTop + (height - ch) / 2, cw, ch);
            x += cw + h.spacing;
        }
    }
}

// The node's rectangle in canvas units, without its rotation. A mirrored node has a negative scale
// and so a negative size, which is turned round because the hit and overlap tests expect positive
// ones: x 60 with width -20 becomes x 40 with width 20.
Rect Canvas::canvasRect(const UINode& node) const {
    Rect r{node.origin_.x + node.scale_.x * node.local_.x, node.origin_.y + node.scale_.y * node.local_.y,
           node.scale_.x * node.local_.w, node.scale_.y * node.local_.h};
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    return r;
}

// The flip makes the upper edge, y + h on the canvas, the rectangle's y on the screen. At scale
// 0.5 on a screen 1000 high, y 100 with height 50 lands at 1000 - 75 = 925.
Rect Canvas::screenRect(const UINode& node) {
    Rect c = canvasRect(node);
    float s = scale();
    return {c.x * s, screenH_ - (c.y + c.h) * s, c.w * s, c.h * s};
}

Vec2 Canvas::screenCenter(const UINode& node) {
    Rect r = screenRect(node);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// In screen pixels, proportional to the shorter side of the screen, so turning the device leaves
// it unchanged.
float Canvas::minimumTapSize() const {
    return kMinTapDp * static_cast<float>(std::min(screenW_, screenH_)) / kShortSideDp;
}

// Widens a small control evenly on both sides: 30 wide with a minimum of 48 moves 9 to the left
// and becomes 48 wide. A larger one is left as it is.
Rect Canvas::grownRect(const UINode& node) const {
    Rect r = canvasRect(node);
    const float s = scale();
    const float least = s > 0 ? minimumTapSize() / s : 0;
    if (r.w < least) {
        r.x -= (least - r.w) / 2;
        r.w = least;
    }
    if (r.h < least) {
        r.y -= (least - r.h) / 2;
        r.h = least;
    }
    return r;
}

// Gathers hits front to back: the last child is drawn on top, and a node lies behind its children.
// A group that lets presses through hides its whole subtree, while alpha and interactable are not
// looked at, so a disabled button still takes its hit.
void Canvas::collectHits(UINode& node, Vec2 point, std::vector<Hit>& hits) {
    if (!node.active || (node.group && !node.group->blocksRaycasts)) return;
    for (auto it = node.children_.rbegin(); it != node.children_.rend(); ++it) collectHits(**it, point, hits);
    auto inside = [&](const Rect& r) {
        return point.x >= r.x && point.x <= r.x + r.w && point.y >= r.y && point.y <= r.y + r.h;
    };
    if (node.button) {
        if (inside(canvasRect(node)))
            hits.push_back({&node, true});
        else if (inside(grownRect(node)))
            hits.push_back({&node, false});
    } else if (node.image && node.image->raycastTarget && inside(canvasRect(node))) {
        hits.push_back({&node, true});
    }
}

UINode* Canvas::hitTest(Vec2 screen) {
    float s = scale();
    // Undoes the scaling and the flip of screenRect to get the point in canvas units.
    Vec2 point{screen.x / s, (screenH_ - screen.y) / s};
    std::vector<Hit> hits;
    collectHits(*overlay_, point, hits);
    collectHits(*root_, point, hits);
    // Front to back: a drawn rectangle wins; a button's enlarged area wins over anything drawn
    // behind it but a button, and of several enlarged areas the nearest centre wins.
    UINode* near = nullptr;
    float nearest = 0;
    for (const Hit& hit : hits) {
        // The first exact hit ends the search, as everything after it lies further back. An
        // enlarged area met earlier beats it if it is only an image, but not if it is a button
        // pressed on its drawn rectangle.
        if (hit.exact) return near && !hit.node->button ? near : hit.node;
        const Rect r = canvasRect(*hit.node);
        const float dx = point.x - (r.x + r.w / 2), dy = point.y - (r.y + r.h / 2);
        const float d = dx * dx + dy * dy;
        if (!near || d < nearest) {
            near = hit.node;
            nearest = d;
        }
    }
    return near;
}

// Runs a hit test for each shown control to find the neighbours; for several nodes, get
// reachableControls once and pass it to the other overload.
Rect Canvas::tapRect(const UINode& node) {
    return tapRect(node, reachableControls());
}

// The targets a press meets before `target`, as hitTest goes (front to back): the images that
// take presses. Returns true once `target` is reached.
bool Canvas::collectCovers(const UINode& node, const UINode& target, std::vector<Rect>& covers) const {
    if (!node.active || (node.group && !node.group->blocksRaycasts)) return false;
    for (auto it = node.children_.rbegin(); it != node.children_.rend(); ++it)
        if (collectCovers(**it, target, covers)) return true;
    if (&node == &target) return true;
    // Buttons are left out here because tapRect already deals with them as neighbours.
    if (!node.button && node.image && node.image->raycastTarget) covers.push_back(canvasRect(node));
    return false;
}

Rect Canvas::tapRect(const UINode& node, const std::vector<UINode*>& neighbours) {
    // The area hitTest gives this button, as a rectangle: its grown area, less what each neighbour
    // takes (its drawn rectangle, and where the two grown areas meet, the part nearer the other's
    // centre) and less what an image drawn in front swallows.
    Rect r = grownRect(node);
    const Rect own = canvasRect(node);
    const Vec2 centre{own.x + own.w / 2, own.y + own.h / 2};
    // Cuts r along x or y at `limit`, on the side where `other` lies.
    auto cut = [&](bool alongX, bool otherAfter, float limit) {
        float& low = alongX ? r.x : r.y;
        float& size = alongX ? r.w : r.h;
        if (otherAfter) {
            // The near edge stays and the size shrinks, never grows. In the other branch the size
            // is reduced before the edge moves, since it is computed from the old edge: 10 with
            // size 40 cut at 20 becomes 20 with size 30, the far edge still at 50.
            size = std::min(size, limit - low);
        } else {
            size -= std::max(0.0f, limit - low);
            low = std::max(low, limit);
        }
    };
    auto overlaps = [&](const Rect& o) {
        return o.x < r.x + r.w && r.x < o.x + o.w && o.y < r.y + r.h && r.y < o.y + o.h;
    };
    for (const UINode* neighbour : neighbours) {
        const UINode& other = *neighbour;
        if (&other == &node) continue;
        const Rect o = canvasRect(other);
        const Rect g = grownRect(other);
        // Tested against the area already cut, so a neighbour that no longer reaches it changes
        // nothing.
        if (!overlaps(g)) continue;
        const Vec2 middle{(centre.x + o.x + o.w / 2) / 2, (centre.y + o.y + o.h / 2) / 2};
        // Split along the axis where the two drawn rectangles stand apart: up to the other's drawn
        // edge, and no further into its grown area than halfway between the centres.
        const float gapX = std::max(o.x - (own.x + own.w), own.x - (o.x + o.w));
        const float gapY = std::max(o.y - (own.y + own.h), own.y - (o.y + o.h));
        if (gapX >= gapY) {
            // Example: drawn from 0 to 20 and grown to -10..30, with a neighbour drawn 30..50 and
            // grown 20..60. The centres 10 and 40 meet at 25, so the area ends at 25. The outer
            // max keeps this node's own drawn rectangle whole.
            if (o.x >= own.x + own.w)
                cut(true, true, std::max(own.x + own.w, std::min(o.x, std::max(g.x, middle.x))));
            else if (o.x + o.w <= own.x)
                cut(true, false, std::min(own.x, std::max(o.x + o.w, std::min(g.x + g.w, middle.x))));
        } else {
            if (o.y >= own.y + own.h)
                cut(false, true, std::max(own.y + own.h, std::min(o.y, std::max(g.y, middle.y))));
            else if (o.y + o.h <= own.y)
                cut(false, false, std::min(own.y, std::max(o.y + o.h, std::min(g.y + g.h, middle.y))));
        }
    }
    // An image in front (a banner, a veil) takes the presses it covers.
    std::vector<Rect> covers;
    // The overlay comes first, as in hitTest. If the node is not there, the overlay images
    // collected so far stay in the list, since they lie in front of the whole root tree.
    if (!collectCovers(*overlay_, node, covers)) collectCovers(*root_, node, covers);
    for (const Rect& c : covers) {
        if (!overlaps(c)) continue;
        // How far the image keeps from the centre on each axis, negative where it spans it. The
        // cut goes along the axis with more distance, which gives up less of the area; unlike a
        // neighbour, an image may cut into the drawn rectangle.
        const float apartX = std::max(c.x - centre.x, centre.x - (c.x + c.w));
        const float apartY = std::max(c.y - centre.y, centre.y - (c.y + c.h));
        if (apartX <= 0 && apartY <= 0) continue;  // over the centre: the button is not reachable
        if (apartX >= apartY)
            cut(true, c.x > centre.x, c.x > centre.x ? c.x : c.x + c.w);
        else
            cut(false, c.y > centre.y, c.y > centre.y ? c.y : c.y + c.h);
    }
    const float s = scale();
    return {r.x * s, screenH_ - (r.y + r.h) * s, r.w * s, r.h * s};
}

// Searches the overlay before the root, parents before children. Without arg, any argument
// matches. Null means that no active button has the operation.
UINode* Canvas::findOperation(const std::string& operation, std::optional<int> arg) {
    // Prefer a control that is on screen and visible; else any active one (tapped like a player
    // would tap a hidden control: nothing happens).
    UINode* fallback = nullptr;
    UINode* found = nullptr;
    auto visit = [&](auto& self, UINode& node) -> void {
        if (found || !node.active) return;
        if (node.button && node.button->operation == operation &&
            (!arg || node.button->operationArg == arg)) {
            if (!fallback) fallback = &node;
            // Visibility comes from the stored layout and the groups' alpha; a control covered by
            // another still counts as on screen.
            if (node.alphaInHierarchy() > 0 &&
                !offScreen(screenRect(node), float(screenW_), float(screenH_))) {
                found = &node;
                return;
            }
        }
        for (auto& child : node.children_) self(self, *child);
    };
    visit(visit, *overlay_);
    visit(visit, *root_);
    return found ? found : fallback;
}

// Covered controls are included here; reachableControls is the one that filters them out.
std::vector<UINode*> Canvas::shownControls() {
    std::vector<UINode*> shown;
    auto visit = [&](auto& self, UINode& node) -> void {
        if (!node.active) return;
        if (node.button && node.alphaInHierarchy() > 0 &&
            !offScreen(screenRect(node), float(screenW_), float(screenH_)))
            shown.push_back(&node);
        for (auto& child : node.children_) self(self, *child);
    };
    visit(visit, *overlay_);
    visit(visit, *root_);
    return shown;
}

// Keeps a control only if a press on its centre would land on it, so one behind a veil or under
// another button is dropped.
std::vector<UINode*> Canvas::reachableControls() {
    std::vector<UINode*> reachable;
    for (UINode* node : shownControls())
        if (hitTest(screenCenter(*node)) == node) reachable.push_back(node);
    return reachable;
}

void Canvas::draw(Backend& backend, Assets* assets) {
    // Held only for the duration of this call, for drawNode to read; with null, pictures are drawn
    // from the file they already name.
    assets_ = assets;
    drawNode(backend, *root_, 1, 1);
    drawNode(backend, *overlay_, 1, 1);
    assets_ = nullptr;
}

// Alpha and shade are passed by value, so what a button or group changes reaches its own subtree
// and not its siblings.
void Canvas::drawNode(Backend& backend, const UINode& node, float alpha, float shade) {
    if (!node.active) return;
    if (node.group) alpha *= node.group->alpha;
    if (alpha <= 0) return;  // nothing below can show
    if (node.button) {
        // Disabled takes precedence over pressed, so a disabled button is faded but not darkened.
        if (!node.button->interactable || !node.interactableInHierarchy())
            alpha *= kDisabledAlpha;
        else if (&node == pressed_)
            shade = kPressedShade;
    }
    const float screenW = float(screenW_), screenH = float(screenH_);
    const float s = scale();

    if (node.image) {
        const UIImage& image = *node.image;
        // A named picture that failed to load draws nothing; no picture at all is a solid quad.
        bool solid = !image.picture.valid() && image.picture.name.empty();
        float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        Rect dst = screenRect(node);
        if ((image.picture.valid() || solid) && fill > 0 && !offScreen(dst, screenW, screenH)) {
            DrawQuad quad;
            Picture picture = image.picture;
            // Fits the picture into the rectangle, centred: a square picture in 200 by 100 becomes
            // 100 wide and moves 50 to the right. This has to come before the fill, which would
            // otherwise change the shape it is fitted to.
            if (image.preserveAspect && image.picture.valid() && image.picture.height > 0 && dst.h > 0) {
                float aspect = image.picture.width / image.picture.height;
                if (dst.w / dst.h > aspect) {
                    float w = dst.h * aspect;
                    dst.x += (dst.w - w) / 2;
                    dst.w = w;
                } else {
                    float h = dst.w / aspect;
                    dst.y += (dst.h - h) / 2;
                    dst.h = h;
                }
            }
            // The file whose pixels suit the size the picture is drawn at.
            if (assets_ && picture.valid() && picture.width > 0 && picture.height > 0)
                picture = assets_->forDrawing(picture, dst.w / picture.width, dst.h / picture.height);
            quad.texture = solid ? -1 : picture.texture;
            // Source rectangles are in pixels of the file, hence the density, read after
            // forDrawing because that may have returned a different picture.
            const float texW = picture.width * picture.density, texH = picture.height * picture.density;
            if (fill < 1 && image.fill == UIImage::Fill::Horizontal) {
                quad.src = {0, 0, texW * fill, texH};
                dst.w *= fill;
            } else if (fill < 1 && image.fill != UIImage::Fill::None) {
                // Vertical, and radial drawn as vertical: the bottom part shows.
                quad.src = {0, texH * (1 - fill), texW, texH * fill};
                dst.y += dst.h * (1 - fill);
                dst.h *= fill;
            }
            if (solid) quad.src = {};
            quad.dst = dst;
            // The sign changes because the flip of the y axis reverses the sense of rotation.
            quad.angle = -node.angle_;
            quad.tint = image.color;
            quad.tint.r *= shade;
            quad.tint.g *= shade;
            quad.tint.b *= shade;
            quad.tint.a *= alpha;
            if (solid || quad.texture >= 0) backend.draw(quad);  // else its file cannot be read
        }
    }
    if (node.text && !node.text->text.empty()) {
        Rect box = screenRect(node);
        // Tested with outside and not offScreen, so text whose box has no width or height is still
        // drawn.
        if (!outside(box, screenW, screenH)) {
            DrawText text;
            text.text = node.text->text;
            // The absolute value keeps the font size positive on a node mirrored vertically.
            text.size = node.text->size * std::fabs(node.scale_.y) * s;
            text.bold = node.text->bold;
            text.color = node.text->color;
            text.color.r *= shade;
            text.color.g *= shade;
            text.color.b *= shade;
            text.color.a *= alpha;
            text.box = box;
            text.align = node.text->align;
            backend.draw(text);
        }
    }
    for (const auto& child : node.children_) drawNode(backend, *child, alpha, shade);
}

}  // namespace plat
