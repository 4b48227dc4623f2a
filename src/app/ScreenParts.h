#pragma once
// Small builders for the app's screen panels: images, texts and buttons placed about their parent's
// centre, and the shown and hidden states every screen shares. Canvas units, y up.
#include <functional>
#include <string>
#include <utility>

#include "app/UiParts.h"
#include "board/AssetNames.h"
#include "platform/Platform.h"

namespace app::parts {

inline constexpr plat::Vec2 kHiddenPosition{10000, 10000};
inline constexpr float kTextLineHeight = 1.5f;  // a text box is this many times its size high

inline plat::Picture Load(const assets::PictureName& picture) {
    return ui::Picture(picture);
}

inline plat::Color Rgba(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

inline plat::UINode& AddImage(plat::UINode& parent, const std::string& name, const plat::Picture& picture,
                              plat::Vec2 size, plat::Vec2 at = {}) {
    plat::UINode& node = parent.add(name);
    node.sizeDelta = size;
    node.anchoredPosition = at;
    node.image.emplace();
    node.image->picture = picture;
    return node;
}

inline plat::UINode& AddImage(plat::UINode& parent, const std::string& name,
                              const assets::PictureName& picture, plat::Vec2 at = {}) {
    return AddImage(parent, name, Load(picture), {picture.width, picture.height}, at);
}

inline plat::UINode& AddText(plat::UINode& parent, const std::string& name, float size, plat::Color colour,
                             plat::Vec2 at, float width, int lines = 1) {
    plat::UINode& node = ui::AddText(parent, name, size, colour);
    node.sizeDelta = {width, size * kTextLineHeight * lines};
    node.anchoredPosition = at;
    return node;
}

// A button drawn by its picture; `operation` names it for the driver.
inline plat::UINode& AddButton(plat::UINode& parent, const std::string& operation,
                               const assets::PictureName& picture, plat::Vec2 size, plat::Vec2 at,
                               std::function<void()> onClick) {
    plat::UINode& node = AddImage(parent, operation, Load(picture), size, at);
    node.image->raycastTarget = true;
    node.button.emplace();
    node.button->operation = operation;
    node.button->onClick = std::move(onClick);
    return node;
}

// A full-screen veil that swallows every press that no control above it takes.
inline plat::UINode& AddBackdrop(plat::UINode& parent, plat::Color colour) {
    plat::UINode& veil = parent.add("Backdrop");
    veil.stretch();
    veil.image.emplace();
    veil.image->color = colour;
    veil.image->raycastTarget = true;
    return veil;
}

// A screen's root: the whole canvas, with a group for opacity and input.
inline plat::UINode& AddScreen(plat::UINode& parent, const std::string& name) {
    plat::UINode& node = parent.add(name);
    node.stretch();
    node.group.emplace();
    return node;
}

// Shown: opaque, takes input, at the origin. Hidden: transparent, no input, moved far away.
inline void SetShown(plat::UINode& screen, bool shown) {
    ui::SetShown(screen, shown, kHiddenPosition);
}

}  // namespace app::parts
