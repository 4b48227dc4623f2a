#include "app/UiParts.h"

#include <utility>

#include "platform/Platform.h"

namespace app::ui {

void SetShown(plat::UINode& panel, bool shown) {
    if (!panel.group) panel.group.emplace();
    panel.group->alpha = shown ? 1.0f : 0.0f;
    panel.group->interactable = shown;
    panel.group->blocksRaycasts = shown;
}

void SetShown(plat::UINode& screen, bool shown, plat::Vec2 hiddenAt) {
    SetShown(screen, shown);
    screen.anchoredPosition = shown ? plat::Vec2{0, 0} : hiddenAt;
}

bool IsShown(const plat::UINode& panel) {
    return panel.group && panel.group->alpha >= 1;
}

}  // namespace app::ui
