#pragma once
// Small builders shared by the app's screens: the board's images, buttons and texts on the canvas,
// and the shown and hidden states of a panel.
#include <functional>
#include <string>

#include "board/AssetNames.h"
#include "board/UiBuilders.h"
#include "platform/Math.h"
#include "platform/Ui.h"

namespace app::ui {

inline const plat::Color kBackdropShade{0, 0, 0, 0.28f};  // over the table picture behind a screen

using board::ui::AddButton;
using board::ui::AddImage;
using board::ui::AddText;
using board::ui::Picture;
using board::ui::Place;

// Shown: opaque and taking input; hidden: transparent and ignoring it (a group is added if missing).
void SetShown(plat::UINode& panel, bool shown);
// A whole screen's states: as SetShown, and shown at the origin, hidden moved away to `hiddenAt`.
void SetShown(plat::UINode& screen, bool shown, plat::Vec2 hiddenAt);
bool IsShown(const plat::UINode& panel);  // fully opaque

}  // namespace app::ui
