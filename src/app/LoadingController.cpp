#include "app/LoadingController.h"

#include <algorithm>

#include "app/HomeController.h"
#include "app/SceneManager.h"
#include "app/UiParts.h"
#include "board/AssetNames.h"
#include "board/GameControl.h"
#include "platform/Platform.h"

namespace app {

namespace {
constexpr float kTitleYPortrait = 180;  // canvas units above the middle
constexpr float kTitleYLandscape = 120;
constexpr float kBarYPortrait = -260;  // canvas units below the middle
constexpr float kBarYLandscape = -200;
constexpr float kTextGap = 56;  // from the bar's middle down to the text's
constexpr float kTextSize = 30;
const plat::Color kTextColour{1, 1, 1, 0.85f};
constexpr plat::Vec2 kHiddenPosition{10000, 10000};
}  // namespace

LoadingController::LoadingController() {
    instance = this;
    auto& p = plat::P();
    Loading = &p.canvas.root().add("Loading");
    Loading->stretch();
    Loading->group.emplace();
    backdrop_ = &ui::AddImage(*Loading, "Backdrop", {});
    backdrop_->image->raycastTarget = true;  // nothing under the overlay takes a press
    plat::UINode& shade = ui::AddImage(*Loading, "Shade", {});
    shade.stretch();
    shade.image->color = ui::kBackdropShade;
    title_ = &ui::AddImage(*Loading, "Title", assets::kTitlePortrait);
    track_ = &ui::AddImage(*Loading, "LoadingBack", assets::kLoadingBack);
    LoadingBar = &ui::AddImage(*track_, "LoadingBar", assets::kLoadingFill);
    LoadingBar->stretch();
    LoadingBar->image->fill = plat::UIImage::Fill::Horizontal;
    LoadingBar->image->fillAmount = 0;
    plat::UINode& text = ui::AddText(*track_, "Text", kTextSize, kTextColour, true);
    ui::Place(text, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, kTextSize * 1.5f}, {0, -kTextGap});
    text.text->text = "Loading...";
    ui::SetShown(*Loading, false);
    Loading->anchoredPosition = kHiddenPosition;
}

LoadingController::~LoadingController() {
    if (endTimer_ != 0) plat::P().clock.cancel(endTimer_);
    if (plat::UINode* parent = Loading->parent()) parent->remove(*Loading);
    if (instance == this) instance = nullptr;
}

void LoadingController::ShowLoading(bool loadGame) {
    isLoadGame = loadGame;
    ui::SetShown(*Loading, true);
    Loading->anchoredPosition = {};
    IsShowing = true;
    Layout();
    UpdateLoading(0);
    auto& p = plat::P();
    p.tweens.kill(LoadingBar);
    p.tweens.value(0, 1, kLoadingTime, [this](float v) { UpdateLoading(v); });
    if (endTimer_ != 0) p.clock.cancel(endTimer_);
    endTimer_ = p.clock.after(kLoadingTime, [this] {
        endTimer_ = 0;
        HideLoading();
    });
}

void LoadingController::UpdateLoading(float value) {
    LoadingBar->image->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

// The banner shows only on a screen higher than wide; in landscape it stays hidden.
void LoadingController::HideLoading() {
    UpdateLoading(1);
    ui::SetShown(*Loading, false);
    Loading->anchoredPosition = kHiddenPosition;
    IsShowing = false;
    if (isLoadGame) return;
    if (HomeController* home = HomeController::instance) home->ShowHome(false);
    if (SceneManager* manager = SceneManager::instance) {
        manager->StartShowBanner = true;
        auto& p = plat::P();
        manager->ShowBanner(p.screenHeight() > p.screenWidth());
        manager->LoadNewIntertitialBanner();
    }
}

void LoadingController::ScreenSizeChanged() {
    if (IsShowing) Layout();
}

void LoadingController::Layout() {
    auto& p = plat::P();
    const bool portrait = p.screenHeight() > p.screenWidth();
    const assets::PictureName& title = portrait ? assets::kTitlePortrait : assets::kTitleLandscape;
    title_->image->picture = ui::Picture(title);
    ui::Place(*title_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {title.width, title.height},
              {0, portrait ? kTitleYPortrait : kTitleYLandscape});
    ui::Place(*track_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
              {assets::kLoadingBack.width, assets::kLoadingBack.height},
              {0, portrait ? kBarYPortrait : kBarYLandscape});
    const int index = SceneManager::instance ? SceneManager::instance->GetBackGround() : 0;
    backdrop_->image->picture = board::GameControl::TablePicture(index);
    ui::Place(*backdrop_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, p.canvas.size(), {});
}

}  // namespace app
