#include "app/Scene.h"

#include "platform/Platform.h"

namespace app {

// Placeholder until the board arrives: an empty table.
Scene::Scene(plat::Platform& platform) : platform_(platform) {}
Scene::~Scene() = default;

void Scene::update(float) { firstFrameDone_ = true; }
void Scene::screenSizeChanged(int, int) {}

std::string Scene::stateJson() const { return R"({"screens":[]})"; }
std::optional<plat::Vec2> Scene::cardTapPoint(int) const { return std::nullopt; }
std::optional<plat::Vec2> Scene::columnPoint(int) const { return std::nullopt; }
std::optional<plat::Vec2> Scene::stockPoint() const { return std::nullopt; }

}  // namespace app
