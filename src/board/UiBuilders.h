#pragma once
// The small builders every screen and panel is made with: a picture by name, a node placed by its
// anchors, and images, buttons and texts on the canvas.
#include <functional>
#include <string>

#include "board/AssetNames.h"
#include "platform/Math.h"
#include "platform/Ui.h"

namespace board::ui {

plat::Picture Picture(const assets::PictureName& name);  // a default name gives none
void Place(plat::UINode& node, plat::Vec2 anchorMin, plat::Vec2 anchorMax, plat::Vec2 pivot, plat::Vec2 size,
           plat::Vec2 at);
// An image at its natural size; a default name gives a plain colour quad.
plat::UINode& AddImage(plat::UINode& parent, const std::string& name, const assets::PictureName& picture);
plat::UINode& AddButton(plat::UINode& parent, const std::string& name, const assets::PictureName& picture,
                        const std::string& operation, std::function<void()> onClick);
// A centred line of text.
plat::UINode& AddText(plat::UINode& parent, const std::string& name, float size, plat::Color colour,
                      bool bold = true);

}  // namespace board::ui
