#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Picture.h"

namespace plat {

// A sprite drawn at its object's world position, natural size times world scale (100 natural
// pixels per world unit), centred, rotated with the object.
struct SpriteRenderer {
    Picture picture;
    Color tint;  // multiplies the picture; alpha fades it
    bool visible = true;
};

// A rectangle that receives press, drag and release. Size is in local units (before the object's
// scale), centred on the object.
struct TapArea {
    Vec2 size{1, 1};
    bool enabled = true;
    std::function<void(Vec2 screen)> onPress;  // screen pixels, origin top left
    std::function<void(Vec2 screen)> onDrag;
    std::function<void(Vec2 screen)> onRelease;
};

// A board object: a node of the world tree with a transform and optional sprite and tap area.
// Depth (z) orders drawing and hits: smaller depth is in front.
class GameObject {
public:
    explicit GameObject(std::string name = {});
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Vec3 localPosition;  // relative to the parent
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees, counter-clockwise about z (y up)
    bool active = true;       // inactive objects and their children are neither drawn nor hit
    std::optional<SpriteRenderer> sprite;
    std::optional<TapArea> tap;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // World transform (parents applied; parents are not rotated in this game, but rotation is honoured).
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;  // world rotation, degrees counter-clockwise
    bool activeInHierarchy() const;
    bool destroyed() const { return destroyed_; }
    // Expires when the object is freed: holders of a pointer (tweens, the pointer router) check it.
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    friend class World;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool destroyed_ = false;
    std::shared_ptr<const void> life_;
};

// Owns every board object. Destroy takes effect at the end of the frame (flushDestroyed).
class World {
public:
    World();
    GameObject& root() { return *root_; }
    GameObject& create(const std::string& name, GameObject* parent = nullptr);
    // Deep copy of transform, sprite, tap area size and state, and children; the tap callbacks are
    // not copied (the new owner binds its own).
    GameObject& clone(const GameObject& original, GameObject* parent = nullptr);
    void destroy(GameObject& object);
    void flushDestroyed();
    GameObject* find(const std::string& name);  // depth-first by name, nullptr when absent

    // Frees every object at once, not waiting for the end of the frame (a scene reload).
    void clear();

    // Every active object with a visible sprite, back to front (larger depth first, ties in tree order).
    std::vector<const GameObject*> drawOrder() const;
    void drawOrder(std::vector<const GameObject*>& out) const;  // into a reused buffer
    // Front-most active object with an enabled tap area containing the world point, or nullptr.
    // Objects waiting to be destroyed take no hits.
    GameObject* hitTest(Vec2 world) const;

private:
    struct Entry {
        const GameObject* object;
        float depth;
        int order;  // tree order
    };
    std::unique_ptr<GameObject> root_;
    std::vector<GameObject*> pendingDestroy_;
    mutable std::vector<Entry> scratch_;  // reused by drawOrder
};

}  // namespace plat
