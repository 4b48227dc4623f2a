#include "board/PlayGameController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/AssetNames.h"
#include "board/AudioController.h"
#include "board/GameControl.h"
#include "board/GameSession.h"
#include "board/HudLayout.h"
#include "board/PopupController.h"
#include "board/Table.h"
#include "board/UiBuilders.h"
#include "engine/GameData.h"
#include "engine/SavedGame.h"
#include "platform/Platform.h"

namespace board {

using engine::GameData;
using Mode = GameSession::GameMode;
namespace L = hud;

namespace {
constexpr const char* kNoMoreMoves = "No more moves";
constexpr const char* kCannotBeWon = "No way to win";  // moves are left, none leads home
AudioController* Audio() {
    return AudioController::instance;
}
void ButtonSound() {
    if (AudioController* audio = Audio()) audio->PlayButton(true);
}
// Without the app around the game the board plays Classic.
Mode ModeOf(const GameSession* session) {
    return session ? session->m_GameMode : Mode::Classis;
}
using ui::AddButton;
using ui::AddImage;
using ui::AddText;
using ui::Picture;
using ui::Place;

// A point of the node's parent, in canvas units from its bottom-left corner.
void PlaceAt(plat::UINode& node, plat::Vec2 pivot, plat::Vec2 size, plat::Vec2 at) {
    Place(node, {0, 0}, {0, 0}, pivot, size, at);
}

void PlaceCentred(plat::UINode& node, plat::Vec2 size, plat::Vec2 at = {}) {
    Place(node, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
}

std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// A board point as a canvas point from the bottom-left corner.
plat::Vec2 CanvasPoint(plat::Vec2 world) {
    auto& p = plat::P();
    const plat::Vec2 screen = p.camera.worldToScreen(world);
    const float scale = p.canvas.scale();
    return {screen.x / scale, (p.screenHeight() - screen.y) / scale};
}

// A drop effect's size in canvas units: the card's size of now and the glow's margin.
plat::Vec2 EffectSize() {
    auto& p = plat::P();
    const float pixels = GameData::CARD_SCALE_WIDTH * p.camera.pixelsPerUnit() / 100;  // per board pixel
    const float scale = p.canvas.scale() > 0 ? p.canvas.scale() : 1;
    return {assets::kDropEffectWidth * pixels / scale, assets::kDropEffectHeight * pixels / scale};
}
}  // namespace

// ---- Creation ----

PlayGameController::PlayGameController() {
    m_Instance = this;
    auto& p = plat::P();
    MainCamera = &p.camera;
    UndoSprite = Picture(assets::kBtnUndo);
    AutoSprite = Picture(assets::kBtnAuto);

    PlayGame = &p.canvas.root().add("PlayGame");
    PlayGame->stretch();
    PlayGame->group.emplace();
    // Tree order is drawing order: the effects under the bars, the panels over everything.
    BuildEffects();
    BuildButtonBox();
    BuildTexts();
    BuildButtons();
    BuildPanels();
    BuildReward();

    isShowButtonBox = true;  // the box is out before the first frame
    MoveCount(0);
    Time(0);
    LoadLevelText();
    ApplyButtons();  // hint and undo wait for the end of the first deal
    LayoutPortrait();
    PlaceButtonBox(false);
}

PlayGameController::~PlayGameController() {
    StopTimeCount();
    auto& clock = plat::P().clock;
    for (std::uint64_t timer : {undoTimer_, dailyTimer_}) {
        if (timer != 0) clock.cancel(timer);
    }
    for (const LiveEffect& effect : liveEffects_) clock.cancel(effect.timer);
    if (plat::UINode* parent = PlayGame->parent()) parent->remove(*PlayGame);
    if (m_Instance == this) m_Instance = nullptr;
}

void PlayGameController::BuildEffects() {
    Holder = &PlayGame->add("Effects");
    Holder->stretch();
    for (int s = 0; s < assets::kSuitCount; ++s) {
        plat::UINode& effect = Holder->add("Effect" + std::to_string(s));
        PlaceAt(effect, {0.5f, 0.5f}, {L::kEffectSize, L::kEffectSize}, {});
        effect.image.emplace();
        effect.image->picture = plat::P().assets.picture(assets::dropEffectName(s));
        effect.active = false;
        Effect[s] = &effect;
    }
}

void PlayGameController::BuildTexts() {
    topShade_ = &PlayGame->add("TopShade");
    topShade_->image.emplace();
    topShade_->image->color = L::kShade;

    RectAllText = &PlayGame->add("RectAllText");
    RectAllText->row.emplace();
    TextPlayGame = &*RectAllText->row;
    TextPlayGame->align = plat::HorizontalLayout::Align::Center;
    MoveText = &AddText(*RectAllText, "MoveText", L::kTextSize, L::kTextColour);
    LevelText = &AddText(*RectAllText, "LevelText", L::kTextSize, L::kTextColour);
    TimeText = &AddText(*RectAllText, "TimeText", L::kTextSize, L::kTextColour);
}

// Portrait: the box along the bottom holds the bar and the row of the first set. Landscape: the box
// is the strip behind the texts, so it comes before them.
void PlayGameController::BuildButtonBox() {
    ButtonBox = &PlayGame->add("ButtonBox");
    ButtonBoxBottom = &AddImage(*ButtonBox, "ButtonBoxBottom", assets::kBar);
    ButtonBoxPortrait = &ButtonBox->add("ButtonBoxPortrait");
    ButtonBoxPortrait->row.emplace();
    BottomBtn = &*ButtonBoxPortrait->row;
    BottomBtn->spacing = L::kButtonSpacingPortrait;
    BottomBtn->align = plat::HorizontalLayout::Align::Center;
    m_Setting = &AddButton(*ButtonBoxPortrait, "Setting", assets::kBtnSettings, "OnSettingClick",
                           [this] { OnSettingClick(); });
    m_NewGame = &AddButton(*ButtonBoxPortrait, "NewGame", assets::kBtnNewGame, "OnButtonNewGameClick",
                           [this] { OnButtonNewGameClick(); });
    m_Hint = &AddButton(*ButtonBoxPortrait, "Hint", assets::kBtnHint, "Hint", [this] { Hint(); });
    m_Undo = &AddButton(*ButtonBoxPortrait, "Undo", assets::kBtnUndo, "Undo", [this] { Undo(); });
}

void PlayGameController::BuildButtons() {
    // Landscape: two side bars and the second set, placed over them by the layout.
    Left = &AddImage(*PlayGame, "Left", assets::kBarSide);
    Right = &AddImage(*PlayGame, "Right", assets::kBarSide);
    m_NewGame1 = &AddButton(*PlayGame, "NewGame1", assets::kBtnNewGame, "OnButtonNewGameClick",
                            [this] { OnButtonNewGameClick(); });
    m_Hint1 = &AddButton(*PlayGame, "Hint1", assets::kBtnHint, "Hint", [this] { Hint(); });
    m_Undo1 = &AddButton(*PlayGame, "Undo1", assets::kBtnUndo, "Undo", [this] { Undo(); });
    m_Setting1 = &AddButton(*PlayGame, "Setting1", assets::kBtnSettings, "OnSettingClick",
                            [this] { OnSettingClick(); });

    ButtonBoxCLick = &AddButton(*PlayGame, "ButtonBoxCLick", assets::kBtnBox, "onButtonBoxClick",
                                [this] { onButtonBoxClick(); });
    m_Back =
        &AddButton(*PlayGame, "Back", assets::kBtnBack, "OnButtonBackClick", [this] { OnButtonBackClick(); });
    m_Back->active = false;  // until a home screen plugs in (ShowHome)

    // Where the box rests when out, in each layout (bottom-anchored, so at the bottom edge).
    Width = &PlayGame->add("Width");
    Height = &PlayGame->add("Height");
    for (plat::UINode* marker : {Width, Height}) {
        Place(*marker, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {});
        marker->active = false;
    }
}

void PlayGameController::BuildPanels() {
    Daily = &AddImage(*PlayGame, "Daily", assets::kDailyBanner);
    PlaceCentred(*Daily, L::kDailySize, {0, L::kDailyY});
    DailyText = &AddText(*Daily, "DailyText", L::kDailyTextSize, L::kPanelTitleColour);
    Place(*DailyText, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-L::kDailyTextLeft, 0}, {L::kDailyTextLeft / 2, 0});
    Daily->active = false;

    plat::UINode* lastTitle = nullptr;
    auto panel = [&](const std::string& name, const assets::PictureName& icon,
                     const std::string& title) -> plat::UINode& {
        plat::UINode& node = AddImage(*PlayGame, name, assets::kPopupPanelSmall);
        node.image->raycastTarget = true;  // nothing under the panel takes the press
        PlaceCentred(node, L::kPanelSize);
        plat::UINode& picture = AddImage(node, "Icon", icon);
        Place(picture, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {L::kPanelIconSize, L::kPanelIconSize},
              {0, -L::kPanelIconTop});
        plat::UINode& text = AddText(node, "Title", L::kPanelTitleSize, L::kPanelTitleColour);
        Place(text, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, L::kPanelTitleSize * 1.5f}, {0, L::kPanelTitleY});
        text.text->text = title;
        lastTitle = &text;
        node.active = false;
        return node;
    };
    auto panelButton = [](plat::UINode& button, float x) {
        Place(button, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {L::kPanelButtonSize, L::kPanelButtonSize},
              {x, L::kPanelButtonBottom});
    };

    AutoWinPopUp = &panel("AutoWinPopUp", assets::kPopupIconAuto, "Finish the game?");
    panelButton(
        AddButton(*AutoWinPopUp, "RunAutoWin", assets::kPopupBtnYes, "RunAutoWin", [this] { RunAutoWin(); }),
        -L::kPanelButtonGap / 2);
    panelButton(AddButton(*AutoWinPopUp, "HideAutoPopUp", assets::kPopupBtnNo, "HideAutoPopUp",
                          [this] { HideAutoPopUp(); }),
                L::kPanelButtonGap / 2);

    LosePopUp = &panel("LosePopUp", assets::kPopupIconLose, kNoMoreMoves);
    LoseTitle = lastTitle;
    panelButton(AddButton(*LosePopUp, "RunLose", assets::kPopupBtnNewDeal, "RunLose", [this] { RunLose(); }),
                -L::kPanelButtonGap / 2);
    panelButton(AddButton(*LosePopUp, "Continue", assets::kPopupBtnContinue, "onButtonContinueClick",
                          [] {
                              if (PopupController* popup = PopupController::instance)
                                  popup->onButtonContinueClick();
                          }),
                L::kPanelButtonGap / 2);
    // The solver's word on the lost game, under the title: a way back, or why there is none.
    LoseVerdictText = &AddText(*LosePopUp, "VerdictText", L::kVerdictTextSize, L::kPanelTitleColour);
    PlaceCentred(*LoseVerdictText, L::kVerdictSize, {0, L::kVerdictY});
    LoseVerdictText->active = false;
    UndoToWinnable = &AddButton(*LosePopUp, "UndoToWinnable", assets::kPopupBtnPill, "OnUndoToWinnableClick",
                                [this] { OnUndoToWinnableClick(); });
    PlaceCentred(*UndoToWinnable, L::kVerdictSize, {0, L::kVerdictY});
    plat::UINode& label = AddText(*UndoToWinnable, "Label", L::kVerdictTextSize, L::kVerdictButtonColour);
    Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
    label.text->text = "Undo to the last winnable point";
    UndoToWinnable->active = false;
    // Closed, the panel hands the board back as continue does: left blocked, it would sit under
    // hint and undo buttons that look live and do nothing.
    plat::UINode& close = AddButton(*LosePopUp, "Close", assets::kPopupBtnClose, "HideLosePopUp", [] {
        if (PopupController* popup = PopupController::instance) popup->onButtonContinueClick();
    });
    Place(close, {1, 1}, {1, 1}, {0.5f, 0.5f}, {L::kPanelCloseSize, L::kPanelCloseSize},
          {-L::kPanelCloseInset.x, -L::kPanelCloseInset.y});
}

// The reward fills the screen over a dim veil that swallows every press; a tap anywhere goes on.
void PlayGameController::BuildReward() {
    for (std::size_t i = 0; i < ListReward.size(); ++i) ListReward[i] = Picture(assets::kReward[i]);
    ReceiveReward = &PlayGame->add("ReceiveReward");
    ReceiveReward->stretch();
    ReceiveReward->image.emplace();
    ReceiveReward->image->color = L::kRewardVeil;
    ReceiveReward->image->raycastTarget = true;
    ReceiveReward->button.emplace();
    ReceiveReward->button->operation = "HideReward";
    ReceiveReward->button->onClick = [this] { HideReward(); };
    plat::UINode& picture = ReceiveReward->add("Picture");
    picture.image.emplace();
    PlaceCentred(picture, L::kRewardSize, {0, L::kRewardY});
    plat::UINode& hint = AddText(*ReceiveReward, "TapText", L::kRewardTextSize, plat::Color{1, 1, 1, 1});
    PlaceCentred(hint, {L::kRewardSize.x, L::kRewardTextSize * 1.5f},
                 {0, L::kRewardY - L::kRewardSize.y / 2 - L::kRewardTextGap});
    hint.text->text = "Tap to collect";
    ReceiveReward->active = false;
}

// ---- Texts and the clock ----

// Both stop at the largest number the saved game holds, so a save always reads back.
void PlayGameController::MoveCount(int value) {
    value = std::clamp(value, 0, engine::SavedGame::MAX_NUMBER);
    m_MoveCount = value;
    MoveText->text->text = "Move: " + std::to_string(value);
}

void PlayGameController::CountMove() {
    MoveCount(m_MoveCount + 1);
    if (GameMoved) GameMoved(Report());
}

GameReport PlayGameController::Report() const {
    GameReport report;
    report.mode = static_cast<int>(ModeOf(Session));
    report.oneCard = GameData::MODEDRAW == GameData::eModeDraw::OneCard;
    if (const Table* table = Table::GetInstance()) report.deal = table->DealId();
    report.time = m_Time;
    report.moves = m_MoveCount;
    return report;
}

void PlayGameController::Time(int value) {
    value = std::clamp(value, 0, engine::SavedGame::MAX_NUMBER);
    m_Time = value;
    TimeText->text->text =
        "Time " + TwoDigits(value / GameData::TIMERATE) + ":" + TwoDigits(value % GameData::TIMERATE);
}

// One clock at a time: a clock still running (a restored game touched anew) is cancelled first.
void PlayGameController::StartTimeCount() {
    StopTimeCount();
    AddTime();
    clockTimer_ = plat::P().clock.repeat(L::kClockInterval, L::kClockInterval, [this] { AddTime(); });
}

void PlayGameController::StopTimeCount() {
    if (clockTimer_ != 0) plat::P().clock.cancel(clockTimer_);
    clockTimer_ = 0;
}

void PlayGameController::AddTime() {
    Time(m_Time + 1);
}

bool PlayGameController::ClockRunning() const {
    return clockTimer_ != 0 && plat::P().clock.pending(clockTimer_);
}

void PlayGameController::LoadLevelText() {
    const Mode mode = ModeOf(Session);
    if (mode == Mode::Arcade) {
        LevelText->text->text = "Level: " + std::to_string(Session->CurrentLevel + 1);
    } else if (mode == Mode::Daily) {
        LevelText->text->text = "Daily Challenge";
    } else {
        LevelText->text->text = "Classic Mode";
    }
}

// ---- The screen ----

void PlayGameController::ShowPlayGame() {
    BottomBtn->enabled = true;
    if (ModeOf(Session) != Mode::Daily) Daily->active = false;
    LosePopUp->active = false;
    PlayGame->group->alpha = 1;
    PlayGame->group->interactable = true;
    PlayGame->group->blocksRaycasts = true;
    PlayGame->anchoredPosition = {};
    MainCamera->position = L::kCameraOnBoard;
    if (PopupController* popup = PopupController::instance) popup->HidePopup();
    ReceiveReward->active = false;
    if (GameControl* control = GameControl::Instance) control->ChangeBG(control->GetBackGround());
    isShow = true;
    changeOrient();
}

// The board and its cards stay as they are, and the clock keeps running.
void PlayGameController::HidePlayGame() {
    BottomBtn->enabled = false;
    PlayGame->group->alpha = 0;
    PlayGame->group->interactable = false;
    PlayGame->group->blocksRaycasts = false;
    PlayGame->anchoredPosition = L::kHiddenPosition;
    MainCamera->position = L::kCameraAway;
    isShow = false;
}

// The layout follows the screen's shape: under a portrait lock the screen is portrait anyway, and a
// portrait layout on a wide screen would put cards off it.
void PlayGameController::changeOrient() {
    if (!isShow) return;
    auto& p = plat::P();
    const bool landscape = p.screenWidth() > p.screenHeight();
    if (Table* table = Table::GetInstance()) {
        table->ChangeOrientation(landscape ? GameData::eScreen::Lanscape : GameData::eScreen::Portrait);
    }
    if (landscape) {
        LayoutLandscape();
    } else {
        LayoutPortrait();
    }
    PlaceButtonBox(false);
}

// Portrait: the texts along the top; the box along the bottom holds the bar with the first set, and
// leaves the advertising strip's place under it; the toggle sits at the bar's right end and stays
// when the box slides away.
void PlayGameController::LayoutPortrait() {
    landscape_ = false;
    topShade_->active = true;
    Place(*topShade_, {0, 1}, {1, 1}, {0.5f, 1}, {0, L::kTopRowHeight}, {});

    TextPlayGame->spacing = L::kTextSpacingPortrait;
    const float textWidth =
        L::kMoveTextWidth + L::kLevelTextWidth + L::kTimeTextWidth + 2 * L::kTextSpacingPortrait;
    Place(*RectAllText, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {textWidth, L::kTopRowHeight}, {0, 0});
    const float widths[] = {L::kMoveTextWidth, L::kLevelTextWidth, L::kTimeTextWidth};
    int i = 0;
    for (plat::UINode* text : {MoveText, LevelText, TimeText}) {
        PlaceAt(*text, {0.5f, 0.5f}, {widths[i++], L::kTopRowHeight}, {});
        text->text->size = L::kTextSize;
    }

    boxX_ = 0;
    Place(*ButtonBox, {0, 0}, {1, 0}, {0.5f, 0}, {0, L::kBarHeightPortrait}, ButtonBox->anchoredPosition);
    const float barHeight = L::kBarHeightPortrait - L::kBannerRoom;
    Place(*ButtonBoxBottom, {0, 1}, {1, 1}, {0.5f, 1}, {0, barHeight}, {});
    // The row fills the bar between the back button and the toggle, its gaps narrowing to fit.
    const float toggleRoom = L::kToggleSize + 2 * L::kToggleMargin;
    const float rowRoom = plat::P().canvas.size().x - 2 * toggleRoom;
    const float fitSpacing = (rowRoom - 4 * L::kButtonSize) / 3;
    BottomBtn->spacing = std::clamp(fitSpacing, 0.0f, L::kButtonSpacingPortrait);
    ButtonBoxPortrait->active = true;
    Place(*ButtonBoxPortrait, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * toggleRoom, barHeight}, {});
    for (plat::UINode* button : {m_Setting, m_NewGame, m_Hint, m_Undo}) {
        PlaceAt(*button, {0.5f, 0.5f}, {L::kButtonSize, L::kButtonSize}, {});
    }

    ButtonBoxCLick->active = true;
    Place(*ButtonBoxCLick, {1, 0}, {1, 0}, {1, 0.5f}, {L::kToggleSize, L::kToggleSize},
          {-L::kToggleMargin, L::kBannerRoom + barHeight / 2});
    m_Back->active = ShowHome != nullptr;
    Place(*m_Back, {0, 0}, {0, 0}, {0, 0.5f}, {L::kToggleSize, L::kToggleSize},
          {L::kToggleMargin, L::kBannerRoom + barHeight / 2});
    Height->anchoredPosition.y = 0;

    for (plat::UINode* node : {Left, Right, m_NewGame1, m_Hint1, m_Undo1, m_Setting1}) node->active = false;
}

// Landscape: the buttons on two bars at the bottom of the free columns beside the tableau, under
// the stock (new game, hint, undo) and under the foundations (settings, or beside the others when
// the foundations reach down too far); the texts on a strip along the bottom between them.
void PlayGameController::LayoutLandscape() {
    landscape_ = true;
    topShade_->active = false;
    ButtonBoxPortrait->active = false;
    ButtonBoxCLick->active = false;

    const plat::Vec2 canvas = plat::P().canvas.size();
    const bool right = GameData::HandMode == GameData::Hand::RIGHT;
    const Table* table = Table::GetInstance();
    const float halfCard = GameData::CARD_HEIGHT / 2;
    // Without a board yet, the bars sit at the screen's edges with the whole height.
    float stockX = right ? canvas.x - L::kSideBarWidth / 2 : L::kSideBarWidth / 2;
    float foundationX = canvas.x - stockX;
    float stockRoom = canvas.y;
    float foundationRoom = canvas.y;
    if (table != nullptr && table->PositionCollum != nullptr) {
        const plat::Vec2 stock = CanvasPoint({table->PositionOrigin.x, table->PositionOrigin.y - halfCard});
        const plat::Vec2 lowest = table->PositionCollum[GameData::TOTAL_COLLUM - 1];
        const plat::Vec2 foundation = CanvasPoint({lowest.x, lowest.y - halfCard});
        stockX = stock.x;
        foundationX = foundation.x;
        stockRoom = stock.y - L::kSideMargin;
        foundationRoom = foundation.y - L::kSideMargin;
    }

    auto fit = [](float room, int count) {
        const float size = (room - 2 * L::kSidePadding - (count - 1) * L::kSideSpacing) / count;
        return std::clamp(size, L::kSideButtonMinSize, L::kSideButtonSize);
    };
    const bool settingsApart = foundationRoom >= L::kSideButtonMinSize + 2 * L::kSidePadding;
    std::vector<plat::UINode*> stockButtons{m_NewGame1, m_Hint1, m_Undo1};
    if (!settingsApart) stockButtons.insert(stockButtons.begin(), m_Setting1);
    const int count = static_cast<int>(stockButtons.size());
    // A thumb needs a tap area of its own for each button: when one column under the stock
    // cannot give every button that much height, the buttons stand in two columns, the second
    // towards the tableau.
    const plat::Canvas& ui = plat::P().canvas;
    const float tap = ui.scale() > 0 ? ui.minimumTapSize() / ui.scale() : 0;
    int columns = 1;
    float size = fit(stockRoom, count);
    if (count > 1 && size + L::kSideSpacing < tap) {
        columns = 2;
        size = fit(stockRoom, (count + 1) / 2);
    }
    const int rows = (count + columns - 1) / columns;
    const float pitch = std::max(size + L::kSideSpacing, tap);
    const float inward = right ? -pitch : pitch;  // from the stock's column towards the tableau

    // The bars stand on the bottom edge and reach out to the screen's side; the strip fills the
    // bottom between them.
    plat::UINode* stockBar = right ? Right : Left;
    plat::UINode* foundationBar = right ? Left : Right;
    auto dock = [&](plat::UINode& bar, float columnX, float height) {
        const bool onRight = &bar == Right;
        const float inner = columnX + (onRight ? -L::kSideBarWidth / 2 : L::kSideBarWidth / 2);
        const float outer = onRight ? canvas.x : 0;
        bar.active = true;
        PlaceAt(bar, {0.5f, 0}, {std::abs(outer - inner), height}, {(inner + outer) / 2, 0});
        return inner;
    };
    const float stockBarHeight = rows * size + (rows - 1) * (pitch - size) + 2 * L::kSidePadding;
    const float stockInner = dock(*stockBar, stockX + (columns - 1) * inward, stockBarHeight);
    // Row by row from the top, left to right.
    const float leftX = std::min(stockX, stockX + (columns - 1) * inward);
    for (int i = 0; i < count; ++i) {
        plat::UINode* button = stockButtons[static_cast<std::size_t>(i)];
        const float x = leftX + static_cast<float>(i % columns) * pitch;
        const float y = stockBarHeight - L::kSidePadding - size / 2 - static_cast<float>(i / columns) * pitch;
        button->active = true;
        PlaceAt(*button, {0.5f, 0.5f}, {size, size}, {x, y});
    }
    float foundationInner = right ? 0 : canvas.x;
    foundationBar->active = settingsApart;
    if (settingsApart) {
        const float settingsSize = fit(foundationRoom, 1);
        const float height = settingsSize + 2 * L::kSidePadding;
        foundationInner = dock(*foundationBar, foundationX, height);
        m_Setting1->active = true;
        PlaceAt(*m_Setting1, {0.5f, 0.5f}, {settingsSize, settingsSize}, {foundationX, height / 2});
    }

    const float leftEdge = right ? foundationInner : stockInner;
    const float rightEdge = right ? stockInner : foundationInner;
    // Back (once there is a home screen) sits at the left end of the text strip: the bars may be
    // full, and the free corner over the stock is where the waste fans out.
    m_Back->active = ShowHome != nullptr;
    PlaceAt(*m_Back, {0.5f, 0.5f}, {L::kBackSizeLandscape, L::kBackSizeLandscape},
            {leftEdge + L::kSidePadding + L::kBackSizeLandscape / 2,
             std::max(L::kBarHeightLandscape, L::kBackSizeLandscape) / 2});
    boxX_ = (leftEdge + rightEdge) / 2 - canvas.x / 2;
    const float stripWidth = std::max(0.0f, rightEdge - leftEdge);
    Place(*ButtonBox, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {stripWidth, L::kBarHeightLandscape},
          ButtonBox->anchoredPosition);
    Place(*ButtonBoxBottom, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
    Width->anchoredPosition.y = 0;

    TextPlayGame->spacing = L::kTextSpacingLandscape;
    const float textWidth =
        L::kMoveTextWidth + L::kLevelTextWidth + L::kTimeTextWidth + 2 * L::kTextSpacingLandscape;
    Place(*RectAllText, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {textWidth, L::kBarHeightLandscape}, {boxX_, 0});
    const float widths[] = {L::kMoveTextWidth, L::kLevelTextWidth, L::kTimeTextWidth};
    int i = 0;
    for (plat::UINode* text : {MoveText, LevelText, TimeText}) {
        PlaceAt(*text, {0.5f, 0.5f}, {widths[i++], L::kBarHeightLandscape}, {});
        text->text->size = L::kTextSizeLandscape;
    }
}

// ---- The button box ----

void PlayGameController::onButtonBoxClick() {
    ButtonSound();
    isShowButtonBox = !isShowButtonBox;
    PlaceButtonBox(true);
}

void PlayGameController::PlaceButtonBox(bool slide) {
    const float shown = (landscape_ ? Width : Height)->anchoredPosition.y;
    const float drop = landscape_ ? L::kBoxDropLandscape : L::kBoxDropPortrait;
    // Landscape has no toggle, so a box put away in portrait would leave the texts without their
    // strip for good: there the box is always out, and the choice holds again back in portrait.
    const bool out = isShowButtonBox || landscape_;
    const plat::Vec2 to{boxX_, out ? shown : shown - drop};
    auto& tweens = plat::P().tweens;
    tweens.kill(ButtonBox);
    if (slide) {
        tweens.move(*ButtonBox, to, L::kBoxSlideTime);
    } else {
        ButtonBox->anchoredPosition = to;
    }
}

// ---- Buttons ----

// Hint and undo follow the last ActiveUI / ActiveHintButton, except that undo rests 0.2 s after an
// undo and both stay off once auto-complete has started. Both sets always switch together.
void PlayGameController::ApplyButtons() {
    const bool hint = playButtons_ && !autoRunning_;
    const bool undo = hint && !undoResting_;
    for (plat::UINode* button : {m_NewGame, m_NewGame1}) button->button->interactable = true;
    for (plat::UINode* button : {m_Hint, m_Hint1}) button->button->interactable = hint;
    for (plat::UINode* button : {m_Undo, m_Undo1}) button->button->interactable = undo;
}

void PlayGameController::ActiveUI(bool isPlay) {
    if (!isPlay) StopTimeCount();
    playButtons_ = isPlay;
    ApplyButtons();
}

void PlayGameController::ActiveHintButton(bool isShow) {
    playButtons_ = isShow;
    ApplyButtons();
}

void PlayGameController::OnButtonNewGameClick() {
    ButtonSound();
    NewGame();
}

void PlayGameController::Hint() {
    ButtonSound();
    if (Table* table = Table::GetInstance()) table->ShowHint();
}

// The rest after an undo is on the clock: a reset of the tweens (a recycle, a new deal) must not
// leave the undo buttons off for the rest of the game.
void PlayGameController::Undo() {
    ButtonSound();
    if (isAuto) {
        RunAutoWin();
        return;
    }
    if (undoResting_) return;
    if (Table* table = Table::GetInstance()) table->HandleUndo();
    undoResting_ = true;
    ApplyButtons();
    auto& clock = plat::P().clock;
    if (undoTimer_ != 0) clock.cancel(undoTimer_);
    undoTimer_ = clock.after(L::kUndoBlock, [this] {
        undoTimer_ = 0;
        undoResting_ = false;
        ApplyButtons();
    });
}

// The settings screen comes with its own work; until then the button only clicks.
void PlayGameController::OnSettingClick() {
    ButtonSound();
    if (!ShowSettings) return;
    HidePlayGame();
    ShowSettings();
}

// An auto-complete run ends in this game's win, so leaving waits for it.
void PlayGameController::OnButtonBackClick() {
    ButtonSound();
    if (!ShowHome || autoFlying_) return;
    HidePlayGame();
    ShowHome();
}

// ---- A new game ----

void PlayGameController::NewGame() {
    if (GameDealt) GameDealt(static_cast<int>(ModeOf(Session)));
    GameControl::ApplyDrawMode();
    if (ModeOf(Session) == Mode::Daily) plat::P().prefs.SetString(GameSession::SaveKey(Mode::Daily), "");
    ButtonSound();
    if (ShowAds && ShowInterstitial) ShowInterstitial();
    if (PopupController* popup = PopupController::instance) popup->HidePopup();
    HideAutoPopUp();
    LosePopUp->active = false;
    Table* table = Table::GetInstance();
    if (table && table->isShowAnimation) table->StopAnimation();
    ShowAutoWinButton(false);
    autoRunning_ = false;
    autoFlying_ = false;
    if (table) {
        table->ResetTable();
        // On the tweens on purpose: a second new game within 0.6 s resets them and deals once.
        plat::P().tweens.delayedCall(L::kNewDealDelay, [] {
            if (Table* t = Table::GetInstance()) t->CHIABAI();
        });
    }
    PlaceButtonBox(false);  // the reset stopped a slide half-way
    ActiveUI(false);
    Time(0);
    MoveCount(0);
    LoadLevelText();
}

// ---- Auto-complete ----

void PlayGameController::ShowAutoWin() {
    AutoWinPopUp->active = true;
    ShowAutoWinButton(true);
}

void PlayGameController::ShowAutoWinButton(bool isShow) {
    isAuto = isShow;
    for (plat::UINode* button : {m_Undo, m_Undo1}) button->image->picture = isShow ? AutoSprite : UndoSprite;
}

void PlayGameController::HideAutoWin() {
    AutoWinPopUp->active = false;
}

// Once a run has started a second start does nothing, and hint and undo stay off until the win.
void PlayGameController::RunAutoWin() {
    if (autoRunning_) return;
    ButtonSound();
    HideAutoWin();
    autoRunning_ = true;
    ApplyButtons();
    if (Table* table = Table::GetInstance()) {
        autoFlying_ = !table->IsAllOnFoundations() && !table->isShowAnimation;
        table->RunAutoWin();
    }
}

void PlayGameController::ResetAutoWin() {
    HideAutoWin();
    ShowAutoWinButton(false);
    autoRunning_ = false;
    autoFlying_ = false;
    ApplyButtons();
}

void PlayGameController::HideAutoPopUp() {
    ButtonSound();
    HideAutoWin();
    ActiveUI(true);
}

bool PlayGameController::IsAutoOfferShown() const {
    return AutoWinPopUp->active;
}

// ---- Won ----

void PlayGameController::ShowWin() {
    autoFlying_ = false;
    HideAutoPopUp();
    StopTimeCount();
    if (AudioController* audio = Audio()) audio->PlayWinGame(true);
    PopupController* popup = PopupController::instance;
    const Mode mode = ModeOf(Session);
    if (mode == Mode::Arcade) {
        if (UnlockReward) {
            UnlockReward();
        } else if (popup) {
            popup->ShowPopup(m_Time, true, "");
        }
    } else if (popup) {
        popup->ShowPopup(m_Time, true, mode == Mode::Daily ? CurrentDaily : "");
    }
    SaveGame();
    if (GameWon) GameWon(Report());
    ActiveUI(false);
}

void PlayGameController::SaveGame() {
    GameSession* scene = Session;
    if (scene == nullptr) return;
    if (scene->m_GameMode == Mode::Arcade) {
        scene->ReloadPlayedLevel();
        const std::optional<GameSession::LevelRecord> level = scene->PlayedLevel();
        if (level && (level->Score == 0 || m_Time < level->Score)) {
            scene->RecordPlayedLevel(m_Time, PopupController::StarCount(m_Time));
            IsSave = true;
            scene->SavePoint();
        } else {
            IsSave = false;
        }
    } else if (scene->m_GameMode == Mode::Classis) {
        scene->SaveTopScore(m_Time);
    }
}

// The win show keeps the board blocked: its cards still carry their old columns, and the deal at
// its end switches them on.
void PlayGameController::RunWin() {
    const bool more = !NextLevel || NextLevel();
    if (PopupController* popup = PopupController::instance) popup->HidePopup();
    if (!more) return;  // past the last level: the map shows instead of a next deal
    if (Table* table = Table::GetInstance()) table->ShowAnimationWIn();
}

void PlayGameController::OnShowReceive(int index) {
    if (index < 0 || index >= static_cast<int>(ListReward.size())) return;
    ReceiveReward->find("Picture")->image->picture = ListReward[index];
    ReceiveReward->active = true;
    if (Table* table = Table::GetInstance()) table->BlockAllCard();
}

void PlayGameController::HideReward() {
    ReceiveReward->active = false;
    if (PopupController* popup = PopupController::instance) popup->ShowPopup(m_Time, false, "");
    if (AudioController* audio = Audio()) audio->PlayWinGame(true);
}

bool PlayGameController::IsRewardShown() const {
    return ReceiveReward->active;
}

bool PlayGameController::IsWinShown() const {
    return PopupController::instance != nullptr && PopupController::instance->IsShown();
}

// ---- Lost ----

void PlayGameController::ShowLose() {
    // A won game is not lost, whatever the end of its last drop finds.
    if (const Table* table = Table::GetInstance(); table && table->IsAllOnFoundations()) return;
    OpenLosePanel(kNoMoreMoves);
    if (Table* table = Table::GetInstance(); table && table->JudgeStuckGame()) PollStuckVerdict();
}

void PlayGameController::OpenLosePanel(const char* title) {
    LosePopUp->active = true;
    LoseTitle->text->text = title;
    LoseVerdictText->active = false;
    UndoToWinnable->active = false;
    ActiveHintButton(false);
    ActiveUI(false);
    if (AudioController* audio = Audio()) audio->PlayLoseGame(true);
    if (PopupController* popup = PopupController::instance) popup->CheckLoseUI();
}

void PlayGameController::RunLose() {
    if (AudioController* audio = Audio()) audio->PlayLoseGame(false);
    ButtonSound();
    LosePopUp->active = false;
    if (Table* table = Table::GetInstance()) table->EnablekAllCard();
    ShowAds = true;
    NewGame();
}

void PlayGameController::PollStuckVerdict() {
    Table* table = Table::GetInstance();
    if (!table || !LosePopUp->active) return;
    using Answer = StuckVerdict::Answer;
    if (plat::P().backend.headless()) table->stuckVerdict.Wait();  // virtual time: replays stay exact
    switch (table->stuckVerdict.Poll()) {
        case Answer::Searching:
            plat::P().tweens.delayedCall(L::kVerdictPoll, [this] { PollStuckVerdict(); });
            return;
        case Answer::UndoTo:
            UndoToWinnable->active = true;
            return;
        case Answer::StillWinnable:
            LoseVerdictText->text->text = "This position can still be won";
            LoseVerdictText->active = true;
            return;
        case Answer::NotFromTheDeal:
            LoseVerdictText->text->text = "This deal could not be won from the start";
            LoseVerdictText->active = true;
            return;
        case Answer::None:
        case Answer::Unknown:
            return;  // no word is better than a guess
    }
}

void PlayGameController::JudgeHintlessPosition() {
    Table* table = Table::GetInstance();
    if (!table || LosePopUp->active) return;
    const StuckVerdict& verdict = table->stuckVerdict;
    if (verdict.IsAbout(table->PositionNow())) {
        // Pressed again on the same position: its answer is on its way, or in.
        if (verdict.Poll() != StuckVerdict::Answer::Searching) PollHintlessVerdict();
        return;
    }
    if (table->JudgeStuckGame()) PollHintlessVerdict();
}

void PlayGameController::PollHintlessVerdict() {
    Table* table = Table::GetInstance();
    if (!table || LosePopUp->active) return;  // a declared loss judges on its own
    StuckVerdict& verdict = table->stuckVerdict;
    if (!verdict.IsAbout(table->PositionNow())) {
        verdict.Cancel();  // the player moved on: the answer would be about another position
        return;
    }
    if (plat::P().backend.headless()) verdict.Wait();  // virtual time: replays stay exact
    const StuckVerdict::Answer answer = verdict.Poll();
    // A card in hand or in flight first lands; the answer waits for a board at rest.
    if (answer == StuckVerdict::Answer::Searching || table->IsBoardMoving()) {
        plat::P().tweens.delayedCall(L::kVerdictPoll, [this] { PollHintlessVerdict(); });
        return;
    }
    if (!verdict.NewestProvedLost() || table->IsAllOnFoundations() || IsAutoRunning()) return;
    table->DeclareUnwinnable();
}

void PlayGameController::ShowUnwinnable() {
    OpenLosePanel(kCannotBeWon);
    PollStuckVerdict();  // the verdict is in: it shows at once
}

void PlayGameController::OnUndoToWinnableClick() {
    Table* table = Table::GetInstance();
    if (!table || table->stuckVerdict.Poll() != StuckVerdict::Answer::UndoTo) return;
    if (PopupController* popup = PopupController::instance) popup->onButtonContinueClick();
    table->UndoSteps(table->stuckVerdict.StepsBack());
}

void PlayGameController::HideLosePopUp() {
    LosePopUp->active = false;
}

bool PlayGameController::IsLoseShown() const {
    return LosePopUp->active;
}

// ---- Drop effects ----

// A copy of the suit's template around the card, fading; the clock frees it a second later (a new
// deal resets the tweens, never the clock). It is a glow hugging the card's edge, the card's size:
// nothing of it lies over the card's index.
void PlayGameController::CreateEffect(int index, plat::Vec3 pos, int card) {
    if (index < 0 || index >= static_cast<int>(Effect.size())) return;
    const plat::UINode& effect = *Effect[index];
    if (!effect.image->picture.valid()) return;
    auto& p = plat::P();
    plat::UINode& copy = Holder->add(effect.name);
    PlaceAt(copy, effect.pivot, EffectSize(), CanvasPoint(pos.xy()));
    copy.image = effect.image;
    copy.localScale = {1, 1};
    p.tweens.fade(copy, 0, static_cast<float>(L::kEffectLife));
    p.tweens.scale(copy, {L::kEffectGrowth, L::kEffectGrowth}, static_cast<float>(L::kEffectLife));
    plat::UINode* node = &copy;
    LiveEffect live{node, p.clock.after(L::kEffectLife, [this, node] { RemoveEffect(node); }), -1, 0, 0};
    const Table* table = Table::GetInstance();
    if (table && card >= 0 && card < static_cast<int>(table->Cards.size()) && table->Cards[card]) {
        live.card = card;
        live.collum = table->Cards[card]->getCollum();
        live.index = table->Cards[card]->getIndex();
    }
    liveEffects_.push_back(live);
}

void PlayGameController::RemoveEffect(plat::UINode* node) {
    auto it = std::find_if(liveEffects_.begin(), liveEffects_.end(),
                           [node](const LiveEffect& e) { return e.node == node; });
    if (it == liveEffects_.end()) return;
    plat::P().clock.cancel(it->timer);
    liveEffects_.erase(it);
    Holder->remove(*node);
}

void PlayGameController::FollowEffects() {
    const Table* table = Table::GetInstance();
    std::vector<plat::UINode*> ended;
    for (const LiveEffect& effect : liveEffects_) {
        if (effect.card < 0) continue;
        const Card* card = table ? table->Cards[effect.card].get() : nullptr;
        const bool stays = card && card->getCollum() == effect.collum && card->getIndex() == effect.index &&
                           !plat::P().tweens.isTweening(card->gameObject);
        if (!stays) {
            ended.push_back(effect.node);
            continue;
        }
        // The card's place and size of now: a turn of the screen moves both.
        effect.node->anchoredPosition = CanvasPoint(card->gameObject->position().xy());
        effect.node->sizeDelta = EffectSize();
    }
    for (plat::UINode* node : ended) RemoveEffect(node);
}

// ---- The daily banner ----

void PlayGameController::showDaily(const plat::Date& date) {
    const std::string d = std::to_string(date.day), m = std::to_string(date.month),
                      y = std::to_string(date.year);
    DailyText->text->text = "Playing Daily Challenge " + m + "/" + d + "/" + y;
    CurrentDaily = d + "/" + m + "/" + y;
    Daily->active = true;
    if (ModeOf(Session) == Mode::Daily) LoadLevelText();
}

void PlayGameController::delayHideDaily() {
    auto& clock = plat::P().clock;
    if (dailyTimer_ != 0) clock.cancel(dailyTimer_);
    dailyTimer_ = clock.after(TimeDelayHideDaily, [this] {
        dailyTimer_ = 0;
        Daily->active = false;
    });
}

// ---- Every frame: the drop effects, the debug keys ----

// C, the lose shortcut, is the app controller's.
void PlayGameController::Update() {
    FollowEffects();
    const plat::Keys& keys = plat::P().keys;
    if (keys.wentDown(plat::Key::X)) ShowWin();
    if (keys.wentDown(plat::Key::Z)) ShowAutoWin();
}

}  // namespace board
