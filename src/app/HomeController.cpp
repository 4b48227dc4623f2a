#include "app/HomeController.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "app/DailyController.h"
#include "app/MainSettingController.h"
#include "app/MapController.h"
#include "app/SceneManager.h"
#include "app/StatisticsController.h"
#include "app/UiParts.h"
#include "board/AssetNames.h"
#include "board/AudioController.h"
#include "board/GameControl.h"
#include "board/PlayGameController.h"
#include "board/Table.h"
#include "engine/SavedGame.h"
#include "platform/Platform.h"

namespace app {

using Mode = SceneManager::GameMode;

namespace {
// Layout, canvas units from the middle of the screen (y up).
constexpr plat::Vec2 kPortraitPlaces[4] = {{0, 400}, {0, 154}, {0, -116}, {0, -380}};
constexpr plat::Vec2 kPortraitTitleLong{0, 480};  // at least twice as long as wide
constexpr plat::Vec2 kLandscapePlaces[4] = {{0, 190}, {-250, -5}, {250, -5}, {0, -250}};
constexpr plat::Vec2 kLandscapePlacesHigh[3] = {{0, 220}, {-250, 15}, {250, 15}};  // 16:9 and 4:3
constexpr float kBoxScaleClassic = 0.7f;                                           // portrait on a 4:3 screen
constexpr float kBoxScaleLandscapeTall = 0.8f;     // landscape, 16:9 up to 2:1
constexpr float kBoxScaleLandscapeLong = 0.7f;     // landscape, longer than 2:1
constexpr float kModeButtonScalePortrait = 1.15f;  // the mode buttons, thumb-sized in portrait
constexpr float kSmallButtonSize = 110;
constexpr float kSmallButtonSpacing = 44;
constexpr int kSmallButtons = 4;                     // settings, statistics, reload, quit
constexpr float kBannerRoom = 100;                   // the advertising strip along the bottom in portrait
constexpr float kBoxBottomMargin = 8;                // at least, between the row and its neighbours
constexpr float kRoomyCanvasHeight = 1400;           // 16:9 and longer: room for the larger mode buttons
constexpr plat::Vec2 kLandscapeBoxPlace{430, -250};  // the row beside the Daily button in landscape
constexpr float kLandscapeGap = 24;                  // at least, between the Daily button and the row
// The more-games and rate buttons stand one over the other in the top-left corner, beside the
// title's card fan.
constexpr plat::Vec2 kMorePlace{84, -84};   // from the top-left corner
constexpr plat::Vec2 kRatePlace{84, -214};  // from the top-left corner
constexpr plat::Vec2 kHiddenPosition{10000, 10000};
// The daily sub-panel.
constexpr plat::Vec2 kDailyPanelSize{600, 420};
constexpr float kDailyTitleSize = 44;
constexpr float kDailyTextSize = 30;
const plat::Color kDailyTitleColour{0.13f, 0.2f, 0.38f, 1};
const plat::Color kDailyTextColour{0.25f, 0.28f, 0.35f, 1};
const plat::Color kVeil{0, 0, 0, 0.45f};

void ButtonSound() {
    if (board::AudioController* audio = board::AudioController::instance) audio->PlayButton(true);
}
SceneManager* Manager() {
    return SceneManager::instance;
}
board::PlayGameController* Hud() {
    return board::PlayGameController::GetInstance();
}
board::Table* Board() {
    return board::Table::GetInstance();
}

// The saved game was dealt in the order the board holds now.
bool IsDealOf(const std::vector<std::string>& saved, const board::Table& table) {
    const auto game = engine::SavedGame::Read(saved, engine::SavedGame::Slot::Classic);
    return game && game->CardValues == table.CardValues;
}

void OpenLink(const std::string& url, const char* what) {
    if (url.empty()) {
        std::cerr << "klondike: no " << what << " link is configured\n";
        return;
    }
    plat::P().app.openUrl(url);
}
}  // namespace

HomeController::HomeController() {
    instance = this;
    auto& p = plat::P();
    Alpha = &p.canvas.root().add("Home");
    Alpha->stretch();
    Alpha->group.emplace();

    Backdrop = &ui::AddImage(*Alpha, "Backdrop", {});
    Backdrop->image->raycastTarget = true;  // nothing under the home screen takes a press
    ui::AddImage(*Alpha, "Shade", {}).stretch();
    Alpha->children().back()->image->color = ui::kBackdropShade;

    Title1 = p.assets.picture(std::string(assets::kTitlePortrait.name));
    Title2 = p.assets.picture(std::string(assets::kTitleLandscape.name));
    Title = &ui::AddImage(*Alpha, "Title", assets::kTitlePortrait);
    m_Arcade = &ui::AddButton(*Alpha, "Arcade", assets::kHomeBtnArcade, "OnButtonArcadeClick",
                              [this] { OnButtonArcadeClick(); });
    m_Classis = &ui::AddButton(*Alpha, "Classic", assets::kHomeBtnClassic, "OnButtonClassisClick",
                               [this] { OnButtonClassisClick(); });
    m_Daily = &ui::AddButton(*Alpha, "Daily", assets::kHomeBtnDaily, "ButtonDailyClick",
                             [this] { ButtonDailyClick(); });
    AllObject = {Title, m_Arcade, m_Classis, m_Daily};

    ButtonBox = &Alpha->add("ButtonBox");
    ButtonBox->row.emplace();
    ButtonBox->row->spacing = kSmallButtonSpacing;
    ButtonBox->row->align = plat::HorizontalLayout::Align::Center;
    ui::AddButton(*ButtonBox, "Setting", assets::kHomeBtnSettings, "ButtonSettingClick",
                  [this] { ButtonSettingClick(); });
    ui::AddButton(*ButtonBox, "Statistics", assets::kHomeBtnStats, "ButtonStatisticsClick",
                  [this] { ButtonStatisticsClick(); });
    ui::AddButton(*ButtonBox, "Reload", assets::kHomeBtnReload, "ButtonHomeClick",
                  [this] { ButtonHomeClick(); });
    ui::AddButton(*ButtonBox, "Quit", assets::kHomeBtnQuit, "ButtonBackClick", [this] { ButtonBackClick(); });
    const float boxWidth = kSmallButtons * kSmallButtonSize + (kSmallButtons - 1) * kSmallButtonSpacing;
    ButtonBox->sizeDelta = {boxWidth, kSmallButtonSize};

    MoreBtnPos = &Alpha->add("MoreBtnPos");
    RateBtnPos = &Alpha->add("RateBtnPos");
    for (plat::UINode* marker : {MoreBtnPos, RateBtnPos}) {
        ui::Place(*marker, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {});
        marker->active = false;
    }
    MoreBtnPos->anchoredPosition = kMorePlace;
    RateBtnPos->anchoredPosition = kRatePlace;
    m_More = &ui::AddButton(*Alpha, "More", assets::kHomeBtnMore, "OnButtonMoreClick",
                            [this] { OnButtonMoreClick(); });
    RateBtn = &ui::AddButton(*Alpha, "Rate", assets::kHomeBtnRate, "OnRateGameClick",
                             [this] { OnRateGameClick(); });
    for (plat::UINode* button : {m_More, RateBtn}) {
        ui::Place(*button, {0, 1}, {0, 1}, {0.5f, 0.5f}, {kSmallButtonSize, kSmallButtonSize}, {});
    }

    BuildDailyPanel();
    HideHome();
}

HomeController::~HomeController() {
    if (plat::UINode* parent = Alpha->parent()) parent->remove(*Alpha);
    if (instance == this) instance = nullptr;
}

// The daily challenge in a few words.
void HomeController::BuildDailyPanel() {
    Daily = &Alpha->add("DailyPanel");
    Daily->stretch();
    Daily->group.emplace();
    plat::UINode& veil = ui::AddImage(*Daily, "Veil", {});
    veil.stretch();
    veil.image->color = kVeil;
    veil.image->raycastTarget = true;
    plat::UINode& panel = ui::AddImage(*Daily, "Panel", assets::kPopupPanelSmall);
    panel.image->raycastTarget = true;
    ui::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kDailyPanelSize, {});
    plat::UINode& title = ui::AddText(panel, "Title", kDailyTitleSize, kDailyTitleColour, true);
    ui::Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, 70}, {0, -40});
    title.text->text = "Daily Challenge";
    plat::UINode& text = ui::AddText(panel, "Text", kDailyTextSize, kDailyTextColour, false);
    ui::Place(text, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 120}, {0, 30});
    text.text->text = "A new deal every day.\nSolve a month to win its cup.";
    plat::UINode& close =
        ui::AddButton(panel, "Close", assets::kPopupBtnNo, "HideDailyPanel", [this] { HideDailyPanel(); });
    ui::Place(close, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {110, 110}, {0, 40});
    ui::SetShown(*Daily, false);
}

// ---- Showing ----

void HomeController::ShowHome(bool isplay) {
    isPlayGame = isplay;
    if (board::PlayGameController* hud = Hud()) hud->ShowAds = false;
    ui::SetShown(*Alpha, true);
    Alpha->anchoredPosition = {};
    IsShowing = true;
    ApplyLayout();
    HideDailyPanel();
}

void HomeController::HideHome() {
    ui::SetShown(*Alpha, false);
    Alpha->anchoredPosition = kHiddenPosition;
    IsShowing = false;
}

void HomeController::ScreenSizeChanged() {
    if (IsShowing) ApplyLayout();
}

// ---- Layout ----

// A portrait lock gives the portrait variant, which is the screen's own shape whenever the lock is
// in force; on a screen wider than high (a desktop window the lock has not shaped yet) the portrait
// variant would run off the top and bottom, so the screen's shape decides there.
void HomeController::ApplyLayout() {
    const SceneManager* manager = Manager();
    auto& p = plat::P();
    bool portrait = p.screenHeight() > p.screenWidth();
    if (manager && manager->OrientMode == SceneManager::GameOrient::Landscape) portrait = false;
    if (portrait) {
        LayoutPortrait();
    } else {
        LayoutLandscape();
    }
    PlaceSideButtons();
    CoverWithBackdrop();
}

void HomeController::LayoutPortrait() {
    const SceneManager* m = Manager();
    Title->image->picture = Title1;
    Title->sizeDelta = {assets::kTitlePortrait.width, assets::kTitlePortrait.height};
    for (int i = 0; i < 4; ++i) AllObject[i]->anchoredPosition = kPortraitPlaces[i];
    if (m && m->IsS8_2) AllObject[0]->anchoredPosition = kPortraitTitleLong;
    // Screens shorter than 16:9 have no height to spare for larger mode buttons.
    const float canvasHeight = plat::P().canvas.size().y;
    const float modeScale = canvasHeight >= kRoomyCanvasHeight ? kModeButtonScalePortrait : 1.0f;
    for (plat::UINode* button : {m_Arcade, m_Classis, m_Daily}) button->localScale = {modeScale, modeScale};

    // The row lies halfway between the Daily button and the advertising strip; where that gap is
    // too small for it (a 10:16 screen), the row shrinks to fit.
    const float dailyBottom =
        canvasHeight / 2 + kPortraitPlaces[3].y - assets::kHomeBtnDaily.height * modeScale / 2;
    const float room = dailyBottom - kBannerRoom - 2 * kBoxBottomMargin;
    float scale = m && m->IsS8_3 ? kBoxScaleClassic : 1.0f;
    scale = std::min(scale, room / kSmallButtonSize);
    ButtonBox->localScale = {scale, scale};
    const float half = kSmallButtonSize * scale / 2;
    const float bottom = std::max(kBannerRoom + kBoxBottomMargin, (dailyBottom + kBannerRoom) / 2 - half);
    ui::Place(*ButtonBox, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, ButtonBox->sizeDelta, {0, bottom});
}

void HomeController::LayoutLandscape() {
    const SceneManager* m = Manager();
    Title->image->picture = Title2;
    Title->sizeDelta = {assets::kTitleLandscape.width, assets::kTitleLandscape.height};
    for (int i = 0; i < 4; ++i) AllObject[i]->anchoredPosition = kLandscapePlaces[i];
    if (m && (m->IsS8_1 || m->IsS8_3)) {
        for (int i = 0; i < 3; ++i) AllObject[i]->anchoredPosition = kLandscapePlacesHigh[i];
    }
    for (plat::UINode* button : {m_Arcade, m_Classis, m_Daily}) button->localScale = {1, 1};

    float scale = 1;
    if (m && m->IsS8_1) {
        scale = kBoxScaleLandscapeTall;
    } else if (m && m->IsS8_2 && !m->IsS8_3) {
        scale = kBoxScaleLandscapeLong;
    }
    ButtonBox->localScale = {scale, scale};
    // The row stands beside the Daily button; when it would reach past the screen's edge it keeps
    // to the edge, and the Daily button moves left to make room.
    const float half = plat::P().canvas.size().x / 2;
    const float rowHalf = ButtonBox->sizeDelta.x * scale / 2;
    plat::Vec2 at = kLandscapeBoxPlace;
    at.x = std::min(at.x, half - kBoxBottomMargin - rowHalf);
    const float dailyHalf = assets::kHomeBtnDaily.width / 2;
    m_Daily->anchoredPosition.x =
        std::min(m_Daily->anchoredPosition.x, at.x - rowHalf - kLandscapeGap - dailyHalf);
    ui::Place(*ButtonBox, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, ButtonBox->sizeDelta, at);
}

// More games and rate take the row's scale; more games goes to its marker's height, rate under it.
void HomeController::PlaceSideButtons() {
    const plat::Vec2 scale = ButtonBox->localScale;
    m_More->localScale = scale;
    RateBtn->localScale = scale;
    m_More->anchoredPosition = {MoreBtnPos->anchoredPosition.x, MoreBtnPos->anchoredPosition.y};
    RateBtn->anchoredPosition = {m_More->anchoredPosition.x, RateBtnPos->anchoredPosition.y};
}

// The chosen table, covering the whole screen: the board's own picture of it.
void HomeController::CoverWithBackdrop() {
    const SceneManager* m = Manager();
    const int index = m ? m->GetBackGround() : 0;
    Backdrop->image->picture = board::GameControl::TablePicture(index);
    ui::Place(*Backdrop, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, plat::P().canvas.size(), {});
}

// ---- The mode buttons ----

// A saved Arcade board is laid out now; the map then resumes it at its level or deals anew.
void HomeController::OnButtonArcadeClick() {
    ButtonSound();
    SceneManager* m = Manager();
    if (m == nullptr) return;
    m->m_GameMode = Mode::Arcade;
    if (const auto saved = m->getDataGameSave(Mode::Arcade)) {
        if (board::Table* table = Board()) table->LoadDataGame(*saved);
    }
    HideHome();
    if (MapController* map = MapController::instance) map->ShowMap();
}

// The saved Classic board, or the Classic board left live behind home, or a new deal.
void HomeController::OnButtonClassisClick() {
    ButtonSound();
    SceneManager* m = Manager();
    board::PlayGameController* hud = Hud();
    board::Table* table = Board();
    if (m == nullptr || hud == nullptr || table == nullptr) return;
    m->CurrentLevel = -1;
    const auto saved = m->getDataGameSave(Mode::Classis);
    const bool wasClassic = m->m_GameMode == Mode::Classis;
    // Classic before anything is laid out or dealt: a new deal in Daily mode would erase the
    // Daily save.
    m->m_GameMode = Mode::Classis;
    // A Classic deal left running behind home is newer than its save, which still holds the game
    // before it (a deal is saved once it has landed): that deal goes on.
    const bool dealing = isPlayGame && wasClassic && saved && !IsDealOf(*saved, *table);
    const bool restored = saved && !dealing && table->LoadDataGame(*saved);
    HideHome();
    hud->ShowPlayGame();
    if (!restored) {
        // A Classic game left on the board goes on; a won one (nothing left to play) gives way.
        const bool resume = dealing || (isPlayGame && wasClassic && !table->IsAllOnFoundations());
        if (!resume) hud->NewGame();
    }
    hud->LoadLevelText();
}

void HomeController::ButtonDailyClick() {
    ButtonSound();
    if (SceneManager* m = Manager()) m->m_GameMode = Mode::Daily;
    HideDailyPanel();
    if (DailyController* daily = DailyController::instance) daily->ShowDaily(false);
}

// ---- The small buttons ----

void HomeController::ButtonSettingClick() {
    ButtonSound();
    HideHome();
    if (MainSettingController* settings = MainSettingController::Instance) settings->ShowMainSetting(false);
}

void HomeController::ButtonStatisticsClick() {
    ButtonSound();
    HideHome();
    if (StatisticsController* stats = StatisticsController::instance)
        stats->ShowStatistics(StatisticsController::From::Home);
}

void HomeController::OnButtonMoreClick() {
    ButtonSound();
    OpenLink(Manager() ? Manager()->MoreGamesURL : std::string(), "more-games");
}

void HomeController::OnRateGameClick() {
    OpenLink(Manager() ? Manager()->RateURL : std::string(), "rate");
}

void HomeController::ButtonHomeClick() {
    ButtonSound();
    plat::P().app.reloadFirstScene();
}

void HomeController::ButtonBackClick() {
    ButtonSound();
    plat::P().app.quit();
}

void HomeController::OnDailyClick() {
    ui::SetShown(*Daily, true);
}

void HomeController::HideDailyPanel() {
    ui::SetShown(*Daily, false);
}

}  // namespace app
