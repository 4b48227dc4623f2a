#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Vec2 rotated(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegreesToRadians), s = std::sin(degrees * kDegreesToRadians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float safeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

template <class Visit>
void walk(const GameObject& object, Visit& visit) {
    for (const auto& child : object.children()) {
        if (!child->active || child->destroyed()) continue;
        visit(*child);
        walk(*child, visit);
    }
}

}  // namespace

GameObject::GameObject(std::string objectName)
    : name(std::move(objectName)), life_(std::make_shared<char>()) {}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition;
    Vec3 origin = parent_->position();
    Vec3 scale = parent_->lossyScale();
    Vec2 offset = rotated({localPosition.x * scale.x, localPosition.y * scale.y}, parent_->rotation());
    return {origin.x + offset.x, origin.y + offset.y, origin.z + localPosition.z * scale.z};
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec3 origin = parent_->position();
    Vec3 scale = parent_->lossyScale();
    Vec2 offset = rotated({world.x - origin.x, world.y - origin.y}, -parent_->rotation());
    localPosition = {safeDivide(offset.x, scale.x), safeDivide(offset.y, scale.y),
                     safeDivide(world.z - origin.z, scale.z)};
}

Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

float GameObject::rotation() const {
    return parent_ ? parent_->rotation() + localRotation : localRotation;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active) return false;
    return true;
}

World::World() : root_(std::make_unique<GameObject>("root")) {}

GameObject& World::create(const std::string& name, GameObject* parent) {
    GameObject* owner = parent ? parent : root_.get();
    auto object = std::make_unique<GameObject>(name);
    object->parent_ = owner;
    owner->children_.push_back(std::move(object));
    return *owner->children_.back();
}

GameObject& World::clone(const GameObject& original, GameObject* parent) {
    // The child list is taken first: cloning into the original itself must not visit the copy.
    std::vector<const GameObject*> children;
    for (const auto& child : original.children_)
        if (!child->destroyed_) children.push_back(child.get());
    GameObject& copy = create(original.name, parent);
    copy.localPosition = original.localPosition;
    copy.localScale = original.localScale;
    copy.localRotation = original.localRotation;
    copy.active = original.active;
    copy.sprite = original.sprite;
    if (original.tap) {
        copy.tap.emplace();
        copy.tap->size = original.tap->size;
        copy.tap->enabled = original.tap->enabled;
    }
    for (const GameObject* child : children) clone(*child, &copy);
    return copy;
}

void World::destroy(GameObject& object) {
    if (&object == root_.get() || object.destroyed_) return;
    object.destroyed_ = true;
    pendingDestroy_.push_back(&object);
}

void World::flushDestroyed() {
    // Parents before children is not guaranteed, so mark first and then remove each marked object
    // whose parent is not itself marked (its removal frees the whole subtree).
    if (pendingDestroy_.empty()) return;
    auto hasMarkedAncestor = [](const GameObject* o) {
        for (const GameObject* p = o->parent_; p; p = p->parent_)
            if (p->destroyed_) return true;
        return false;
    };
    std::vector<GameObject*> tops;
    for (GameObject* o : pendingDestroy_)
        if (!hasMarkedAncestor(o)) tops.push_back(o);
    pendingDestroy_.clear();
    for (GameObject* o : tops) {
        auto& siblings = o->parent_->children_;
        std::erase_if(siblings, [o](const std::unique_ptr<GameObject>& c) { return c.get() == o; });
    }
}

void World::clear() {
    pendingDestroy_.clear();
    root_->children_.clear();
}

GameObject* World::find(const std::string& name) {
    GameObject* found = nullptr;
    auto search = [&](auto& self, GameObject& o) -> void {
        for (auto& child : o.children_) {
            if (found) return;
            if (child->name == name && !child->destroyed_) {
                found = child.get();
                return;
            }
            self(self, *child);
        }
    };
    search(search, *root_);
    return found;
}

std::vector<const GameObject*> World::drawOrder() const {
    std::vector<const GameObject*> out;
    drawOrder(out);
    return out;
}

void World::drawOrder(std::vector<const GameObject*>& out) const {
    scratch_.clear();
    int order = 0;
    auto visit = [&](const GameObject& o) {
        if (o.sprite && o.sprite->visible) scratch_.push_back({&o, o.position().z, order++});
    };
    walk(*root_, visit);
    std::sort(scratch_.begin(), scratch_.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    out.clear();
    for (const Entry& e : scratch_) out.push_back(e.object);
}

GameObject* World::hitTest(Vec2 point) const {
    const GameObject* best = nullptr;
    float bestDepth = 0;
    auto visit = [&](const GameObject& o) {
        if (!o.tap || !o.tap->enabled) return;
        Vec3 at = o.position();
        Vec3 scale = o.lossyScale();
        Vec2 local = rotated({point.x - at.x, point.y - at.y}, -o.rotation());
        float halfW = std::fabs(o.tap->size.x * scale.x) / 2, halfH = std::fabs(o.tap->size.y * scale.y) / 2;
        if (std::fabs(local.x) > halfW || std::fabs(local.y) > halfH) return;
        // Later in tree order is drawn later, so on equal depth it is in front.
        if (!best || at.z <= bestDepth) {
            best = &o;
            bestDepth = at.z;
        }
    };
    walk(*root_, visit);
    return const_cast<GameObject*>(best);
}

}  // namespace plat
