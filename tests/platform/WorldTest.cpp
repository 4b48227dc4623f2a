#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"

using namespace plat;

namespace {

TEST(WorldTest, CloneCopiesTheTreeButNotTheCallbacks) {
    World world;
    GameObject& table = world.create("table");
    GameObject& card = world.create("card", &table);
    card.localPosition = {1, 2, -3};
    card.localScale = {0.5f, 0.5f, 1};
    card.sprite = SpriteRenderer{Picture{7, 100, 140, "cards/back_00", 1}, Color{1, 0, 0, 0.5f}, true};
    card.tap = TapArea{{1, 1.4f}, false, [](Vec2) {}, nullptr, nullptr};
    world.create("shadow", &card).localPosition = {0, -0.1f, 1};

    GameObject& copy = world.clone(card, &table);
    EXPECT_NE(&copy, &card);
    EXPECT_EQ(copy.parent(), &table);
    EXPECT_EQ(copy.localPosition, card.localPosition);
    EXPECT_EQ(copy.localScale, card.localScale);
    EXPECT_EQ(copy.sprite->picture.texture, 7);
    EXPECT_EQ(copy.sprite->tint, (Color{1, 0, 0, 0.5f}));
    ASSERT_TRUE(copy.tap);
    EXPECT_FALSE(copy.tap->enabled);
    EXPECT_EQ(copy.tap->size, (Vec2{1, 1.4f}));
    EXPECT_FALSE(copy.tap->onPress);
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.children()[0]->name, "shadow");

    GameObject& intoItself = world.clone(card, &card);  // must not copy the copy it is making
    EXPECT_EQ(intoItself.children().size(), 1u);
}

TEST(WorldTest, DestroyWaitsForTheEndOfTheFrame) {
    World world;
    GameObject& card = world.create("card");
    GameObject& child = world.create("child", &card);
    std::weak_ptr<const void> life = child.lifeToken();
    world.destroy(child);
    world.destroy(card);
    world.destroy(card);  // twice is harmless
    EXPECT_EQ(world.find("card"), nullptr);
    EXPECT_EQ(world.root().children().size(), 1u);  // still there until the frame ends
    EXPECT_FALSE(life.expired());
    world.flushDestroyed();
    EXPECT_TRUE(world.root().children().empty());
    EXPECT_TRUE(life.expired());
}

TEST(WorldTest, DrawOrderIsBackToFrontThenTreeOrder) {
    World world;
    auto sprite = [&](const char* name, float z, GameObject* parent = nullptr) -> GameObject& {
        GameObject& o = world.create(name, parent);
        o.localPosition.z = z;
        o.sprite = SpriteRenderer{};
        return o;
    };
    GameObject& board = sprite("board", 10);
    sprite("a", 0);
    sprite("b", -1);
    sprite("c", 0);
    sprite("onBoard", -10.5f, &board);  // world depth -0.5
    sprite("hidden", -5).sprite->visible = false;
    GameObject& off = sprite("inactiveParent", 3);
    off.active = false;
    sprite("underInactive", 2, &off);

    std::vector<std::string> names;
    for (const GameObject* o : world.drawOrder()) names.push_back(o->name);
    EXPECT_EQ(names, (std::vector<std::string>{"board", "a", "c", "onBoard", "b"}));
}

TEST(WorldTest, WorldTransformFollowsParentScaleAndRotation) {
    World world;
    GameObject& parent = world.create("parent");
    parent.localPosition = {1, 1, 5};
    parent.localScale = {2, 2, 1};
    parent.localRotation = 90;
    GameObject& child = world.create("child", &parent);
    child.localPosition = {1, 0, -1};
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    EXPECT_NEAR(p.z, 4, 1e-5);
    child.setPosition({-3, 1, 0});
    EXPECT_NEAR(child.localPosition.x, 0, 1e-5);
    EXPECT_NEAR(child.localPosition.y, 2, 1e-5);
    EXPECT_NEAR(child.localPosition.z, -5, 1e-5);
    EXPECT_EQ(child.lossyScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(child.rotation(), 90);
}

TEST(WorldTest, HitTestTakesTheFrontMostEnabledAreaWithScaleAndRotation) {
    World world;
    auto area = [&](const char* name, Vec3 at, Vec2 size) -> GameObject& {
        GameObject& o = world.create(name);
        o.localPosition = at;
        o.tap = TapArea{};
        o.tap->size = size;
        return o;
    };
    GameObject& back = area("back", {0, 0, 0}, {2, 2});
    GameObject& front = area("front", {0.5f, 0, -1}, {1, 1});
    GameObject& wide = area("wide", {5, 0, 0}, {1, 1});
    wide.localScale = {4, 1, 1};  // reaches x 3..7
    GameObject& turned = area("turned", {0, 5, 0}, {4, 0.5f});
    turned.localRotation = 90;  // now tall and thin
    GameObject& same1 = area("same1", {0, -5, 0}, {1, 1});
    GameObject& same2 = area("same2", {0, -5, 0}, {1, 1});

    struct Case {
        Vec2 point;
        GameObject* expected;
    };
    const Case cases[] = {
        {{0.6f, 0}, &front},  {{-0.6f, 0}, &back},  {{3.2f, 0}, &wide}, {{7.5f, 0}, nullptr},
        {{0, 6.8f}, &turned}, {{1.5f, 5}, nullptr}, {{0, -5}, &same2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.hitTest(c.point), c.expected) << c.point.x << "," << c.point.y;

    front.tap->enabled = false;
    EXPECT_EQ(world.hitTest({0.6f, 0}), &back);
    back.active = false;
    EXPECT_EQ(world.hitTest({0.6f, 0}), nullptr);
    world.destroy(same2);
    EXPECT_EQ(world.hitTest({0, -5}), &same1);
}

TEST(CameraTest, OneUnitIsAHundredPixelsAroundTheCentre) {
    Camera camera;
    camera.screenWidth = 1080;
    camera.screenHeight = 1920;
    camera.halfHeight = 1920 / 200.0f;
    struct Case {
        Vec2 screen, world;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0}}, {{640, 860}, {1, 1}}, {{0, 0}, {-5.4f, 9.6f}}, {{1080, 1920}, {5.4f, -9.6f}}};
    for (const Case& c : cases) {
        Vec2 w = camera.screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        Vec2 s = camera.worldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    }
    camera.position = {0, 10000, -800};  // moved off the board: the board leaves the screen
    EXPECT_GT(camera.worldToScreen({0, 0}).y, 1920 * 100);
}

}  // namespace
