#include "board/PlayGameController.h"

#include <cstdio>
#include <string>

#include "app/SceneManager.h"
#include "board/AssetNames.h"
#include "board/AudioController.h"
#include "board/GameControl.h"
#include "board/PopupController.h"
#include "board/Table.h"
#include "engine/GameData.h"
#include "platform/Platform.h"

namespace board {

using engine::GameData;

namespace {
constexpr float kNewDealDelay = 0.6f;       // the deal starts after the cards have gathered
constexpr double kClockInterval = 1.0;      // seconds between clock ticks
constexpr float kEffectTime = 1.0f;         // a drop effect fades out over this
constexpr float kEffectSize = 240;          // canvas units

// Layout (canvas units).
constexpr float kTextSize = 32;
constexpr float kTextRowHeight = 56;
constexpr float kTextRowTop = 6;
constexpr float kTextPad = 24;
constexpr float kBarHeight = 150;
constexpr float kButtonSize = 120;
constexpr float kSideWidth = 240;           // landscape: the column beside the stock
constexpr float kSideTextHeight = 150;
constexpr float kSideTextSize = 28;       // the side column is narrower than the top row
constexpr float kSideMargin = 10;
constexpr float kPopupWidth = 560, kPopupHeight = 300;
constexpr float kWinTextSize = 72;
constexpr plat::Color kTextColour{1, 1, 1, 1};
constexpr plat::Color kShade{0, 0, 0, 0.35f};
constexpr plat::Color kPopupShade{0.08f, 0.12f, 0.1f, 0.85f};

AudioController* Audio() { return AudioController::instance; }

plat::UINode& AddText(plat::UINode& parent, const std::string& name, float size, plat::TextAlign align) {
    plat::UINode& node = parent.add(name);
    node.text.emplace();
    node.text->size = size;
    node.text->bold = true;
    node.text->color = kTextColour;
    node.text->align = align;
    return node;
}

plat::UINode& AddButton(plat::UINode& parent, const std::string& name, const assets::PictureName& picture,
                        const std::string& operation, std::function<void()> onClick) {
    plat::UINode& node = parent.add(name);
    node.sizeDelta = {kButtonSize, kButtonSize};
    node.image.emplace();
    node.image->picture = plat::P().assets.picture(std::string(picture.name));
    node.image->raycastTarget = true;
    node.button.emplace();
    node.button->operation = operation;
    node.button->onClick = std::move(onClick);
    return node;
}

void Place(plat::UINode& node, plat::Vec2 anchorMin, plat::Vec2 anchorMax, plat::Vec2 pivot, plat::Vec2 size,
           plat::Vec2 at) {
    node.setAnchors(anchorMin, anchorMax);
    node.pivot = pivot;
    node.sizeDelta = size;
    node.anchoredPosition = at;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

PlayGameController::PlayGameController() {
    m_Instance = this;
    plat::UINode& root = plat::P().canvas.root();
    PlayGame = &root.add("PlayGame");
    PlayGame->stretch();
    PlayGame->group.emplace();

    bar_ = &PlayGame->add("BottomBar");
    bar_->image.emplace();
    bar_->image->picture = plat::P().assets.picture(std::string(assets::kBar.name));

    textRow_ = &PlayGame->add("TextRow");
    textRow_->image.emplace();
    textRow_->image->color = kShade;
    MoveText = &AddText(*textRow_, "MoveText", kTextSize, plat::TextAlign::Left);
    LevelText = &AddText(*textRow_, "LevelText", kTextSize, plat::TextAlign::Center);
    TimeText = &AddText(*textRow_, "TimeText", kTextSize, plat::TextAlign::Right);

    m_NewGame = &AddButton(*PlayGame, "NewGame", assets::kBtnNewGame, "NewGame", [this] { OnButtonNewGameClick(); });

    Holder = &PlayGame->add("Effects");
    Holder->stretch();
    for (int s = 0; s < assets::kSuitCount; ++s) {
        plat::UINode& effect = Holder->add("Effect" + std::to_string(s));
        Place(effect, {0, 0}, {0, 0}, {0.5f, 0.5f}, {kEffectSize, kEffectSize}, {});
        effect.image.emplace();
        effect.image->picture = plat::P().assets.picture(assets::dropEffectName(s));
        effect.active = false;
        effects_[s] = &effect;
    }

    auto popup = [&](const std::string& name, const std::string& message) -> plat::UINode& {
        plat::UINode& panel = PlayGame->add(name);
        Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPopupWidth, kPopupHeight}, {});
        panel.image.emplace();
        panel.image->color = kPopupShade;
        panel.image->raycastTarget = true;
        plat::UINode& text = AddText(panel, "Message", kTextSize * 1.25f, plat::TextAlign::Center);
        Place(text, {0, 0.55f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
        text.text->text = message;
        panel.active = false;
        return panel;
    };
    AutoWinPopUp = &popup("AutoWinPopUp", "Finish the game?");
    plat::UINode& autoButton = AddButton(*AutoWinPopUp, "RunAutoWin", assets::kBtnAuto, "RunAutoWin", [this] { RunAutoWin(); });
    Place(autoButton, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {kButtonSize, kButtonSize}, {0, 24});
    LosePopUp = &popup("LosePopUp", "No more moves");
    plat::UINode& loseButton = AddButton(*LosePopUp, "RunLose", assets::kBtnNewGame, "RunLose", [this] { RunLose(); });
    Place(loseButton, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {kButtonSize, kButtonSize}, {0, 24});

    WinText = &AddText(*PlayGame, "WinText", kWinTextSize, plat::TextAlign::Center);
    Place(*WinText, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, kWinTextSize * 2}, {});
    WinText->text->text = "You win";
    WinText->active = false;

    ApplyLayout(false);
    MoveCount(0);
    Time(0);
    LoadLevelText();
}

PlayGameController::~PlayGameController() {
    StopTimeCount();
    auto& clock = plat::P().clock;
    for (std::uint64_t& timer : effectTimers_) {
        if (timer != 0) clock.cancel(timer);
    }
    if (plat::UINode* parent = PlayGame->parent()) parent->remove(*PlayGame);
    if (m_Instance == this) m_Instance = nullptr;
}

void PlayGameController::MoveCount(int value) {
    m_MoveCount = value;
    MoveText->text->text = "Move: " + std::to_string(value);
}

void PlayGameController::Time(int value) {
    m_Time = value;
    TimeText->text->text = "Time " + TwoDigits(value / GameData::TIMERATE) + ":" + TwoDigits(value % GameData::TIMERATE);
}

// One clock at a time: a clock still running from before is cancelled first.
void PlayGameController::StartTimeCount() {
    StopTimeCount();
    AddTime();
    clockTimer_ = plat::P().clock.repeat(kClockInterval, kClockInterval, [this] { AddTime(); });
}

void PlayGameController::StopTimeCount() {
    if (clockTimer_ != 0) plat::P().clock.cancel(clockTimer_);
    clockTimer_ = 0;
}

void PlayGameController::AddTime() { Time(m_Time + 1); }

bool PlayGameController::ClockRunning() const { return clockTimer_ != 0 && plat::P().clock.pending(clockTimer_); }

void PlayGameController::NewGame() {
    const int drawMode = GameControl::Instance ? GameControl::Instance->GetGameMode() : 1;
    GameData::MODEDRAW = drawMode == 1 ? GameData::eModeDraw::OneCard : GameData::eModeDraw::ThreeCard;
    if (AudioController* audio = Audio()) audio->PlayButton(true);
    WinText->active = false;
    HideAutoWin();
    LosePopUp->active = false;
    isAuto = false;
    if (Table* table = Table::GetInstance()) {
        table->ResetTable();
        plat::P().tweens.delayedCall(kNewDealDelay, [] {
            if (Table* t = Table::GetInstance()) t->CHIABAI();
        });
    }
    ActiveUI(false);
    Time(0);
    MoveCount(0);
    LoadLevelText();
}

void PlayGameController::OnButtonNewGameClick() {
    if (AudioController* audio = Audio()) audio->PlayButton(true);
    NewGame();
}

void PlayGameController::ShowAutoWin() {
    AutoWinPopUp->active = true;
    isAuto = true;
}

void PlayGameController::HideAutoWin() { AutoWinPopUp->active = false; }

void PlayGameController::HideAutoPopUp() {
    if (AudioController* audio = Audio()) audio->PlayButton(true);
    HideAutoWin();
    ActiveUI(true);
}

// Finishing the game by itself comes with auto-complete; until then the offer just closes.
void PlayGameController::RunAutoWin() {
    if (AudioController* audio = Audio()) audio->PlayButton(true);
    HideAutoWin();
}

void PlayGameController::ShowWin() {
    HideAutoWin();
    StopTimeCount();
    if (AudioController* audio = Audio()) audio->PlayWinGame(true);
    WinText->active = true;
    ActiveUI(false);
}

void PlayGameController::ShowLose() {
    LosePopUp->active = true;
    ActiveUI(false);
    if (AudioController* audio = Audio()) audio->PlayLoseGame(true);
}

void PlayGameController::RunLose() {
    if (AudioController* audio = Audio()) {
        audio->PlayLoseGame(false);
        audio->PlayButton(true);
    }
    LosePopUp->active = false;
    if (Table* table = Table::GetInstance()) table->EnablekAllCard();
    NewGame();
}

void PlayGameController::HideLosePopUp() { LosePopUp->active = false; }

// Used by the result popup; the HUD work completes both.
void PlayGameController::RunWin() {
    if (PopupController* popup = PopupController::instance) popup->HidePopup();
    if (Table* table = Table::GetInstance()) table->ShowAnimationWIn();
}

void PlayGameController::OnButtonBackClick() {
    if (AudioController* audio = Audio()) audio->PlayButton(true);
}

void PlayGameController::ActiveUI(bool isPlay) {
    if (!isPlay) StopTimeCount();
    m_NewGame->button->interactable = true;
}

void PlayGameController::ActiveHintButton(bool) {}

void PlayGameController::CreateEffect(int index, plat::Vec3 pos) {
    if (index < 0 || index >= assets::kSuitCount) return;
    plat::UINode& effect = *effects_[index];
    if (!effect.image->picture.valid()) return;
    auto& p = plat::P();
    const plat::Vec2 screen = p.camera.worldToScreen(pos.xy());
    const float scale = p.canvas.scale();
    effect.anchoredPosition = {screen.x / scale, (p.screenHeight() - screen.y) / scale};
    effect.image->color.a = 1;
    effect.active = true;
    p.tweens.fade(effect, 0, kEffectTime);
    // The clock, not the tweens, takes it away: a new deal stops every tween.
    std::uint64_t& timer = effectTimers_[index];
    if (timer != 0) p.clock.cancel(timer);
    timer = p.clock.after(kEffectTime, [this, index] {
        effects_[index]->active = false;
        effectTimers_[index] = 0;
    });
}

void PlayGameController::LoadLevelText() {
    using Mode = app::SceneManager::GameMode;
    const app::SceneManager* scene = app::SceneManager::instance;
    const Mode mode = scene ? scene->m_GameMode : Mode::Classis;
    if (mode == Mode::Arcade) {
        LevelText->text->text = "Level: " + std::to_string(scene->CurrentLevel + 1);
    } else if (mode == Mode::Daily) {
        LevelText->text->text = "Daily Challenge";
    } else {
        LevelText->text->text = "Classic Mode";
    }
}

void PlayGameController::delayHideDaily() {}

void PlayGameController::changeOrient() {
    const bool landscape = plat::P().screenWidth() > plat::P().screenHeight();
    ApplyLayout(landscape);
    if (Table* table = Table::GetInstance()) {
        table->ChangeOrientation(landscape ? GameData::eScreen::Lanscape : GameData::eScreen::Portrait);
    }
}

// Portrait: the texts along the top, the buttons on a bar at the bottom. Landscape: both in the
// free column under the stock.
void PlayGameController::ApplyLayout(bool landscape) {
    if (!landscape) {
        bar_->active = true;
        Place(*bar_, {0, 0}, {1, 0}, {0.5f, 0}, {0, kBarHeight}, {});
        Place(*textRow_, {0, 1}, {1, 1}, {0.5f, 1}, {0, kTextRowHeight}, {0, -kTextRowTop});
        Place(*MoveText, {0, 0}, {1.0f / 3, 1}, {0, 0.5f}, {-kTextPad, 0}, {kTextPad, 0});
        Place(*LevelText, {1.0f / 3, 0}, {2.0f / 3, 1}, {0.5f, 0.5f}, {0, 0}, {});
        Place(*TimeText, {2.0f / 3, 0}, {1, 1}, {1, 0.5f}, {-kTextPad, 0}, {-kTextPad, 0});
        MoveText->text->align = plat::TextAlign::Left;
        TimeText->text->align = plat::TextAlign::Right;
        for (plat::UINode* text : {MoveText, TimeText, LevelText}) text->text->size = kTextSize;
        Place(*m_NewGame, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {kButtonSize, kButtonSize}, {0, kBarHeight / 2});
        return;
    }
    bar_->active = false;
    const bool right = GameData::HandMode == GameData::Hand::RIGHT;
    const float side = right ? 1.0f : 0.0f;
    const float inward = right ? -1.0f : 1.0f;
    const float centreX = inward * (kSideMargin + kSideWidth / 2);
    Place(*m_NewGame, {side, 0}, {side, 0}, {0.5f, 0}, {kButtonSize, kButtonSize}, {centreX, kSideMargin});
    Place(*textRow_, {side, 0}, {side, 0}, {0.5f, 0}, {kSideWidth, kSideTextHeight},
          {centreX, 2 * kSideMargin + kButtonSize});
    Place(*MoveText, {0, 2.0f / 3}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
    Place(*TimeText, {0, 1.0f / 3}, {1, 2.0f / 3}, {0.5f, 0.5f}, {0, 0}, {});
    Place(*LevelText, {0, 0}, {1, 1.0f / 3}, {0.5f, 0.5f}, {0, 0}, {});
    MoveText->text->align = plat::TextAlign::Center;
    TimeText->text->align = plat::TextAlign::Center;
    for (plat::UINode* text : {MoveText, TimeText, LevelText}) text->text->size = kSideTextSize;
}

bool PlayGameController::IsWinShown() const { return WinText->active; }
bool PlayGameController::IsLoseShown() const { return LosePopUp->active; }
bool PlayGameController::IsAutoOfferShown() const { return AutoWinPopUp->active; }

}  // namespace board
