#include "app/MapController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MapBoxController.h"
#include "app/MapData.h"
#include "app/RewardData.h"
#include "app/SceneManager.h"
#include "board/AssetNames.h"
#include "board/AudioController.h"
#include "board/PlayGameController.h"
#include "board/PopupController.h"
#include "engine/SavedGame.h"
#include "platform/Platform.h"

namespace app {

namespace {
constexpr float kOpenDelay = 0.5f;  // seconds after opening before a swipe is taken
constexpr plat::Vec2 kHiddenPosition{10000, 10000};
constexpr plat::Color kBackdrop{0.09f, 0.19f, 0.33f, 1};

// Page grids: cells, spacing, paddings and height of the page holders, by layout.
struct GridVariant {
    float posX;
    plat::Vec2 cell;
    plat::Vec2 spacing;
    float padLeft, padTop;
    int columns;
};
constexpr GridVariant kPortrait{30, {138, 199}, {30, 10}, 10, 60, 4};
constexpr GridVariant kPortraitLong{60, {150, 230}, {30, 40}, 10, 60, 4};    // IsS8_2
constexpr GridVariant kPortraitTall{50, {138, 199}, {30, 20}, 10, 60, 4};    // IsS8_1
constexpr GridVariant kPortraitSquare{30, {130, 180}, {30, 10}, 10, 60, 4};  // IsS8_3
constexpr GridVariant kLandscape{0, {110, 180}, {10, 40}, 0, 0, 10};
constexpr GridVariant kLandscapeSquare{0, {115, 180}, {10, 100}, 0, 0, 10};  // IsS8_3

// The chrome around the page.
constexpr float kButtonSize = 88;    // back and the page arrows
constexpr float kEdgeMargin = 20;    // of the back button from the screen's corner
constexpr float kBelowPage = 6;      // between the page and the arrows' row
constexpr float kArrowSpread = 300;  // arrow centres from the screen's middle
constexpr float kBannerStrip = 100;  // the advertising banner along a portrait screen's bottom
constexpr float kDotSize = 22;
constexpr float kDotSpacing = 8;
constexpr float kDisabledAlpha = 0.3f;  // an arrow with no page beyond it

// The reward rules.
constexpr int kRewardEvery = 5;    // every fifth level of a map hands out a reward
constexpr int kDrawBound = 100;    // a draw from 0 to 99 picks between background and card back
constexpr int kBackFromDraw = 50;  // 50 and above: the card back
enum RewardImage { kImageFace = 0, kImageBackground = 1, kImageBack = 2 };

board::AudioController* Audio() {
    return board::AudioController::instance;
}

plat::UINode& AddButton(plat::UINode& parent, const std::string& name, const assets::PictureName& picture,
                        const std::string& operation, std::function<void()> onClick) {
    plat::UINode& node = parent.add(name);
    node.image.emplace();
    node.image->picture = plat::P().assets.picture(std::string(picture.name));
    node.image->raycastTarget = true;
    node.sizeDelta = {kButtonSize, kButtonSize};
    node.button.emplace();
    node.button->operation = operation;
    node.button->onClick = std::move(onClick);
    return node;
}

}  // namespace

MapController::MapController() {
    instance = this;
    const int levels = SceneManager::instance ? SceneManager::instance->LevelPerMap : 20;
    auto& canvas = plat::P().canvas;
    Map = &canvas.root().add("Map");
    Map->stretch();
    Map->group.emplace();
    plat::UINode& backdrop = Map->add("Backdrop");
    backdrop.stretch();
    backdrop.image.emplace();
    backdrop.image->color = kBackdrop;
    backdrop.image->raycastTarget = true;  // presses stop here, never on the board behind

    pages_ = &Map->add("Pages");
    pages_->stretch();
    box1_ = std::make_unique<MapBoxController>(*pages_, "MapBox1", levels);
    box2_ = std::make_unique<MapBoxController>(*pages_, "MapBox2", levels);
    MapBox1 = box1_.get();
    MapBox2 = box2_.get();
    Right = &pages_->add("Right");
    BuildChrome();

    Map->group->alpha = 0;
    Map->group->interactable = false;
    Map->group->blocksRaycasts = false;
    Map->anchoredPosition = kHiddenPosition;
    ApplyLayout();
}

MapController::~MapController() {
    auto& p = plat::P();
    if (armTimer_ != 0) p.clock.cancel(armTimer_);
    p.tweens.kill(MapBox1->node);
    p.tweens.kill(MapBox2->node);
    if (plat::UINode* parent = Map->parent()) parent->remove(*Map);
    if (instance == this) instance = nullptr;
}

void MapController::BuildChrome() {
    backButton_ = &AddButton(*Map, "Back", assets::kBtnBack, "OnBackClick", [this] { OnBackClick(); });
    backButton_->setAnchors({0, 1}, {0, 1});
    backButton_->pivot = {0, 1};
    backButton_->anchoredPosition = {kEdgeMargin, -kEdgeMargin};

    arrowLeft_ = &AddButton(*Map, "ArrowLeft", assets::kMapArrowLeft, "OnChangeMapClick",
                            [this] { OnChangeMapClick(false); });
    arrowLeft_->button->operationArg = -1;
    arrowRight_ = &AddButton(*Map, "ArrowRight", assets::kMapArrowRight, "OnChangeMapClick",
                             [this] { OnChangeMapClick(true); });
    arrowRight_->button->operationArg = 1;

    // A row of grey dots, one per map, with the shown map's lit dot over its own.
    dots_ = &Map->add("Dots");
    const int maps = SceneManager::instance ? SceneManager::instance->MapNumber : 15;
    dots_->sizeDelta = {maps * kDotSize + (maps - 1) * kDotSpacing, kDotSize};
    for (int i = 0; i < maps; ++i) {
        const float x = -dots_->sizeDelta.x / 2 + kDotSize / 2 + i * (kDotSize + kDotSpacing);
        plat::UINode& off = dots_->add("Dot" + std::to_string(i + 1));
        off.image.emplace();
        off.image->picture = plat::P().assets.picture(std::string(assets::kMapDotOff.name));
        off.sizeDelta = {kDotSize, kDotSize};
        off.anchoredPosition = {x, 0};
        plat::UINode& on = off.add("On");
        on.stretch();
        on.image.emplace();
        on.image->picture = plat::P().assets.picture(std::string(assets::kMapDotOn.name));
        on.active = false;
        MiniMap.push_back(&on);
    }
}

// ---- Showing and hiding ----

void MapController::ShowMap() {
    auto& p = plat::P();
    Map->group->alpha = 1;
    Map->group->interactable = true;
    Map->group->blocksRaycasts = true;
    Map->anchoredPosition = {};
    // A slide cut short by the last hiding must not move the pages laid out now.
    p.tweens.kill(MapBox1->node);
    p.tweens.kill(MapBox2->node);
    slidesRunning_ = 0;
    isBlockClick = false;
    CancelArming();
    IsShowing = true;
    ApplyLayout();
    InitData();
    ShowMiniMap();
    armTimer_ = p.clock.after(kOpenDelay, [this] {
        armTimer_ = 0;
        _isTouch = IsShowing && !isBlockClick;
    });
    ApplyLayout();
}

void MapController::HideMap() {
    Map->group->alpha = 0;
    Map->group->interactable = false;
    Map->group->blocksRaycasts = false;
    Map->anchoredPosition = kHiddenPosition;
    CancelArming();
    IsShowing = false;
}

// No swipe is taken until the map is shown again and its delay has passed.
void MapController::CancelArming() {
    if (armTimer_ != 0) plat::P().clock.cancel(armTimer_);
    armTimer_ = 0;
    _isTouch = false;
    touchBegan_ = false;
}

void MapController::InitData() {
    SceneManager* scene = SceneManager::instance;
    if (scene == nullptr) return;
    dataReward = RewardData::Load();
    const int page = CheckCurrentMap();
    _currentLevel = page;
    const auto records = [&](int map) {
        const auto it = scene->AllMapData.find(map);
        return it == scene->AllMapData.end() ? std::vector<std::shared_ptr<MapData>>{} : it->second;
    };
    MapBox1->InitData(page, records(page));
    const int waiting = std::min(page + 1, scene->MapNumber);
    MapBox2->InitData(waiting, records(waiting));
    MapBox1->node->anchoredPosition = {0, posX};
    MapBox2->node->anchoredPosition = {SlidePos, posX};
    isShowMap1 = true;
    scene->CurrentMap = page;
    UpdateArrows();
}

int MapController::CheckCurrentMap() const {
    const SceneManager* scene = SceneManager::instance;
    if (scene == nullptr) return 1;
    for (const auto& [map, records] : scene->AllMapData) {
        for (const auto& record : records) {
            if (record->Score == 0) return map;
        }
    }
    return std::max(1, scene->MapNumber - 1);
}

void MapController::ShowMiniMap() {
    for (std::size_t i = 0; i < MiniMap.size(); ++i)
        MiniMap[i]->active = static_cast<int>(i) == _currentLevel - 1;
}

// ---- Changing the page ----

void MapController::OnChangeMapClick(bool isRight) {
    ChangeMap(isRight ? 1 : -1);
}

void MapController::ChangeMap(int step) {
    SceneManager* scene = SceneManager::instance;
    if (isBlockClick || scene == nullptr) return;
    const int next = _currentLevel + step;
    if (next < 1 || next > scene->MapNumber) return;
    isBlockClick = true;
    _isTouch = false;
    touchBegan_ = false;
    _currentLevel = next;

    auto& tweens = plat::P().tweens;
    MapBoxController* outgoing = ShownBox();
    MapBoxController* incoming = isShowMap1 ? MapBox2 : MapBox1;
    const float from = step > 0 ? SlidePos : -SlidePos;
    incoming->node->anchoredPosition = {from, posX};
    const auto it = scene->AllMapData.find(next);
    incoming->InitData(next,
                       it == scene->AllMapData.end() ? std::vector<std::shared_ptr<MapData>>{} : it->second);
    slidesRunning_ = 2;
    tweens.moveX(*outgoing->node, -from, TimeTween).onComplete([this] { OnMoveComplete(); });
    tweens.moveX(*incoming->node, 0, TimeTween).onComplete([this] { OnMoveComplete(); });

    if (board::AudioController* audio = Audio()) audio->PlaySoundSortCard();
    scene->CurrentMap = next;
    isShowMap1 = !isShowMap1;
    ShowMiniMap();
    UpdateArrows();
}

// Swipes come back only while the map is still shown.
void MapController::OnMoveComplete() {
    if (slidesRunning_ > 0) --slidesRunning_;
    if (slidesRunning_ > 0) return;
    isBlockClick = false;
    _isTouch = IsShowing && armTimer_ == 0;
}

void MapController::UpdateArrows() {
    const int maps = SceneManager::instance ? SceneManager::instance->MapNumber : 15;
    const std::pair<plat::UINode*, bool> arrows[] = {{arrowLeft_, _currentLevel > 1},
                                                     {arrowRight_, _currentLevel < maps}};
    for (const auto& [arrow, usable] : arrows) {
        arrow->button->interactable = usable;
        arrow->image->color.a = usable ? 1 : kDisabledAlpha;
    }
}

void MapController::OnBackClick() {
    if (board::AudioController* audio = Audio()) audio->PlayButton(true);
    if (SceneManager* scene = SceneManager::instance) scene->OnButtonBackNativeClick();
}

// The right arrow key goes back a map and the left one on, as the pages move under a finger.
void MapController::Update() {
    if (!IsShowing) return;
    const SceneManager* scene = SceneManager::instance;
    const int maps = scene ? scene->MapNumber : 15;
    const plat::Keys& keys = plat::P().keys;
    if (keys.wentDown(plat::Key::Right) && _currentLevel >= 2) ChangeMap(-1);
    if (keys.wentDown(plat::Key::Left) && _currentLevel < maps) ChangeMap(1);

    const plat::PointerRouter& pointer = plat::P().pointer;
    if (!_isTouch) return;
    if (pointer.wentDown()) {
        positon = pointer.downPoint();
        touchBegan_ = true;
    }
    if (!pointer.wentUp() || !touchBegan_) return;
    touchBegan_ = false;
    const float x = pointer.upPoint().x;
    if (x >= positon.x + OffSet) {
        if (_currentLevel >= 2) ChangeMap(-1);
    } else if (x < positon.x - OffSet) {
        if (_currentLevel < maps) ChangeMap(1);
    }
}

// ---- Layout ----

// The screen's own shape: under a portrait lock the screen is portrait anyway, and a portrait page
// on a wide screen would not fit it.
bool MapController::Landscape() const {
    return plat::P().landscape();
}

void MapController::ScreenSizeChanged() {
    if (IsShowing) ApplyLayout();
}

void MapController::ApplyLayout() {
    const SceneManager* scene = SceneManager::instance;
    const bool s82 = scene && scene->IsS8_2, s81 = scene && scene->IsS8_1, s83 = scene && scene->IsS8_3;
    const bool landscape = Landscape();
    GridVariant v = kPortrait;
    if (landscape) {
        v = s83 && !s82 && !s81 ? kLandscapeSquare : kLandscape;
    } else if (s82) {
        v = kPortraitLong;
    } else if (s81) {
        v = kPortraitTall;
    } else if (s83) {
        v = kPortraitSquare;
    }
    posX = v.posX;
    // The waiting page lies one screen away, so the two pages slide as one strip.
    SlidePos = plat::P().canvas.size().x;
    if (!isBlockClick) {
        MapBoxController* waiting = isShowMap1 ? MapBox2 : MapBox1;
        ShownBox()->node->anchoredPosition.x = 0;
        waiting->node->anchoredPosition.x = waiting->node->anchoredPosition.x < 0 ? -SlidePos : SlidePos;
    }
    for (MapBoxController* box : {MapBox1, MapBox2}) {
        box->ApplyGrid(v.cell, v.spacing, v.padLeft, v.padTop, v.columns, landscape);
        box->node->anchoredPosition.y = posX;
    }
    const plat::Vec2 page = MapBox1->node->sizeDelta;
    Right->anchoredPosition = {page.x / 2, page.y / 2};
    // The arrows and the dots under the page.
    float rowY = posX - page.y / 2 - kBelowPage - kButtonSize / 2;
    if (!landscape) {
        // The arrows' whole tap area stays above the banner, which would swallow its foot.
        const plat::Canvas& canvas = plat::P().canvas;
        const float tapSize = std::max(kButtonSize, canvas.minimumTapSize() / canvas.scale());
        rowY = std::max(rowY, kBannerStrip + tapSize / 2 - canvas.size().y / 2);
    }
    arrowLeft_->anchoredPosition = {-kArrowSpread, rowY};
    arrowRight_->anchoredPosition = {kArrowSpread, rowY};
    dots_->anchoredPosition = {0, rowY};
}

// ---- After a win ----

void MapController::OnArcadeWin() {
    SceneManager* scene = SceneManager::instance;
    board::PlayGameController* hud = board::PlayGameController::GetInstance();
    if (scene == nullptr || hud == nullptr) return;
    const std::shared_ptr<MapData> cur = scene->GetMapData(scene->CurrentLevel);
    if (cur->Level == MapData::NotFound || cur->Score != 0 || cur->Level % kRewardEvery != 0) {
        if (board::PopupController* popup = board::PopupController::instance)
            popup->ShowPopup(hud->m_Time, true, "");
        return;
    }
    UnlockReward(*cur);
}

void MapController::UnlockReward(MapData& curMap) {
    SceneManager* scene = SceneManager::instance;
    board::PlayGameController* hud = board::PlayGameController::GetInstance();
    if (scene == nullptr || hud == nullptr) return;
    if (curMap.Level != scene->LevelPerMap) {
        CheckOtherReward(curMap);
        return;
    }
    // The last level of a map: a face set, and a background and a card back while any are left.
    scene->SetCardFaceNum();
    std::vector<int> codes{scene->GetCardFaceNum() * RewardData::FaceCode};
    if (scene->GetBGNum() <= scene->MAX_BG) {
        scene->SetBGNum();
        codes.push_back(scene->GetBGNum() * RewardData::BackgroundCode);
    }
    if (scene->GetCardPackNum() <= scene->MAX_CARD_PACK) {
        scene->SetCardPackNum();
        codes.push_back(scene->GetCardPackNum() * RewardData::BackCode);
    }
    RewardData::Append(scene->CurrentLevel + 1, codes);
    hud->OnShowReceive(kImageFace);
}

void MapController::CheckOtherReward(MapData&) {
    SceneManager* scene = SceneManager::instance;
    board::PlayGameController* hud = board::PlayGameController::GetInstance();
    if (scene == nullptr || hud == nullptr) return;
    const bool background = scene->GetBGNum() <= scene->MAX_BG;
    const bool back = scene->GetCardPackNum() <= scene->MAX_CARD_PACK;
    if (!background && !back) {
        if (board::PopupController* popup = board::PopupController::instance)
            popup->ShowPopup(hud->m_Time, true, "");
        return;
    }
    const bool giveBack = background && back ? plat::P().random.Range(0, kDrawBound) >= kBackFromDraw : back;
    const int level = scene->CurrentLevel + 1;
    if (giveBack) {
        scene->SetCardPackNum();
        RewardData::Append(level, {scene->GetCardPackNum() * RewardData::BackCode});
        hud->OnShowReceive(kImageBack);
    } else {
        scene->SetBGNum();
        RewardData::Append(level, {scene->GetBGNum() * RewardData::BackgroundCode});
        hud->OnShowReceive(kImageBackground);
    }
}

bool MapController::NextLevel() {
    SceneManager* scene = SceneManager::instance;
    if (scene == nullptr) return false;
    const std::shared_ptr<MapData> next = scene->GetMapData(scene->CurrentLevel);
    if (next->Level == MapData::NotFound) {
        // Past the last level there is nothing to deal: back to the map.
        if (board::PlayGameController* hud = board::PlayGameController::GetInstance()) hud->HidePlayGame();
        ShowMap();
        return false;
    }
    scene->CurrentMapData = next;
    return true;
}

bool MapController::BoardHoldsLevel(int level) const {
    const std::string text = plat::P().prefs.GetString(SceneManager::SaveKey(SceneManager::GameMode::Arcade));
    if (text.empty()) return false;
    const auto game =
        engine::SavedGame::Read(engine::SavedGame::Split(text), engine::SavedGame::Slot::Arcade, nullptr);
    return game && game->Header == level;
}

}  // namespace app
