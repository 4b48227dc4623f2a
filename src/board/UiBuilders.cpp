#include "board/UiBuilders.h"

#include <utility>

#include "platform/Platform.h"

namespace board::ui {

plat::Picture Picture(const assets::PictureName& name) {
    if (name.name.empty()) return {};
    return plat::P().assets.picture(std::string(name.name));
}

void Place(plat::UINode& node, plat::Vec2 anchorMin, plat::Vec2 anchorMax, plat::Vec2 pivot, plat::Vec2 size,
           plat::Vec2 at) {
    node.setAnchors(anchorMin, anchorMax);
    node.pivot = pivot;
    node.sizeDelta = size;
    node.anchoredPosition = at;
}

plat::UINode& AddImage(plat::UINode& parent, const std::string& name, const assets::PictureName& picture) {
    plat::UINode& node = parent.add(name);
    node.image.emplace();
    node.image->picture = Picture(picture);
    node.sizeDelta = {picture.width, picture.height};
    return node;
}

plat::UINode& AddButton(plat::UINode& parent, const std::string& name, const assets::PictureName& picture,
                        const std::string& operation, std::function<void()> onClick) {
    plat::UINode& node = AddImage(parent, name, picture);
    node.image->raycastTarget = true;
    node.button.emplace();
    node.button->operation = operation;
    node.button->onClick = std::move(onClick);
    return node;
}

plat::UINode& AddText(plat::UINode& parent, const std::string& name, float size, plat::Color colour,
                      bool bold) {
    plat::UINode& node = parent.add(name);
    node.text.emplace();
    node.text->size = size;
    node.text->bold = bold;
    node.text->color = colour;
    node.text->align = plat::TextAlign::Center;
    return node;
}

}  // namespace board::ui
