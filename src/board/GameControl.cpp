#include "board/GameControl.h"

#include <algorithm>
#include <cstdio>

#include "board/AssetNames.h"
#include "board/TableLooks.h"
#include "platform/Platform.h"

namespace board {

using engine::GameData;

namespace {
constexpr float kPixelsPerUnit = 100;           // natural pixels per world unit
constexpr float kReferenceWidthPortrait = 800;  // screen width a template-sized card row was drawn for
constexpr float kReferenceWidthLandscape = 1280;
// Landscape cards grow no taller than on a 2:1 screen: wider screens would push the foundation
// stack under the text strip and, from about 21:9, off the bottom edge.
constexpr float kReferenceHeightLandscape = 640;
constexpr float kPercentPortrait = 3;          // face-up step: a third of a card in portrait
constexpr float kPercentLandscape = 4;         // a quarter in landscape
constexpr float kFaceDownShare = 0.5f;         // face-down step: half the face-up step
constexpr float kBackgroundWideScreen = 2280;  // a wide screen with a scale of its own
constexpr float kBackgroundWideScale = 3.5f;
constexpr float kBackgroundDepth = 10;  // behind the markers (+1) and every card

// An int preference in [0, count), else the default 0 (said once on stderr).
int ReadIndex(const std::string& key, int count) {
    const int value = plat::P().prefs.GetInt(key, 0);
    if (value >= 0 && value < count) return value;
    std::fprintf(stderr, "klondike: preference %s holds %d, using 0\n", key.c_str(), value);
    return 0;
}
}  // namespace

GameControl::GameControl() {
    Instance = this;
    auto& p = plat::P();
    m_Camera = &p.camera;
    m_SpriteCard = p.assets.picture(assets::faceName(0));
    m_BackGround = &p.world.create("Background");
    m_BackGround->sprite.emplace();
    m_BackGround->localPosition = {0, 0, kBackgroundDepth};

    // The pickers' previews of the tables are made like the tables, from the same numbers and layers.
    for (int i = 0; i < assets::kBackgroundCount; ++i)
        p.assets.madeTile(assets::backgroundThumbName(i), assets::kTableLooks[i],
                          assets::backgroundPatternName(i), assets::kBackgroundThumbSize,
                          assets::kTableThumbFrame);
    InitGameData(GameData::eScreen::Portrait, false);
    for (const std::string* key : {&CARD_BACK, &CARD_FACE, &BACK_GROUND}) {
        if (!p.prefs.HasKey(*key)) p.prefs.SetInt(*key, 0);
    }
}

GameControl::~GameControl() {
    plat::P().world.destroy(*m_BackGround);
    if (Instance == this) Instance = nullptr;
}

void GameControl::InitGameData(GameData::eScreen mode, bool isChangeOrientation) {
    auto& p = plat::P();
    const bool landscape = mode == GameData::eScreen::Lanscape;
    GameData::CARD_PERCENT = landscape ? kPercentLandscape : kPercentPortrait;
    GameData::SCREEN_WIDTH = static_cast<float>(p.screenWidth());
    GameData::SCREEN_HEIGHT = static_cast<float>(p.screenHeight());

    // A missing card picture still has the cards' natural size.
    const bool known = m_SpriteCard.valid() && m_SpriteCard.width > 0 && m_SpriteCard.height > 0;
    GameData::CARD_WIDTH = (known ? m_SpriteCard.width : assets::kCardWidth) / kPixelsPerUnit;
    GameData::CARD_HEIGHT = (known ? m_SpriteCard.height : assets::kCardHeight) / kPixelsPerUnit;

    if (!p.prefs.HasKey(GAME_MODE)) p.prefs.SetInt(GAME_MODE, 1);
    GameData::HandMode = p.prefs.GetInt(HAND_MODE, 0) == 1 ? GameData::Hand::RIGHT : GameData::Hand::LEFT;

    GameData::CARD_SCALE_WIDTH = cardTemplateScale.x;
    GameData::CARD_SCALE_HEIGHT = cardTemplateScale.y;
    const float reference = landscape ? kReferenceWidthLandscape : kReferenceWidthPortrait;
    float fit =
        (GameData::SCREEN_WIDTH * GameData::CARD_WIDTH * 100) / (GameData::CARD_WIDTH * reference * 100);
    if (landscape) fit = std::min(fit, GameData::SCREEN_HEIGHT / kReferenceHeightLandscape);
    GameData::CARD_SCALE_WIDTH *= fit;
    GameData::CARD_SCALE_HEIGHT = GameData::CARD_SCALE_WIDTH;

    GameData::CARD_WIDTH *= GameData::CARD_SCALE_WIDTH;
    GameData::CARD_HEIGHT *= GameData::CARD_SCALE_HEIGHT;
    GameData::CARD_RATIO = GameData::CARD_HEIGHT / GameData::CARD_PERCENT;
    GameData::CARD_RATIO_HEIGHT = GameData::CARD_RATIO * kFaceDownShare;
    GameData::CARDDRAW_RATIO = GameData::CARD_WIDTH / GameData::CARDDRAW_PERCENT;

    if (m_Camera != nullptr) m_Camera->halfHeight = GameData::SCREEN_HEIGHT / 200;
    // A rotation keeps the long side, so the background's scale still fits; a desktop window
    // resized to a new long side needs it again, or the table shows black borders.
    const float longSide = std::max(GameData::SCREEN_WIDTH, GameData::SCREEN_HEIGHT);
    if (!isChangeOrientation || longSide != backgroundLongSide)
        SetUpPositionUI();
    else if (m_BackGround->sprite->picture.valid())
        ChangeBG(GetBackGround());  // the table is made at the screen's pixels, which turned
}

// The background follows the long side of the screen, so it still covers after a rotation.
void GameControl::SetUpPositionUI() {
    const float w = GameData::SCREEN_WIDTH;
    const float h = GameData::SCREEN_HEIGHT;
    float s = 0;
    if (w > h) {
        s = w == kBackgroundWideScreen ? kBackgroundWideScale : w / assets::kBackgroundSize;
    } else {
        s = h / assets::kBackgroundSize;
    }
    m_BackGround->localScale = {s, s, 1};
    backgroundLongSide = std::max(w, h);
    // The table is made at the pixels it is drawn at: a new scale makes it anew.
    if (m_BackGround->sprite->picture.valid()) ChangeBG(GetBackGround());
}

void GameControl::ChangeBG(int indexBg) {
    m_BackGround->sprite->picture = TablePicture(indexBg);
}

// The table is drawn larger than anything else and at one scale: it is made at the screen's
// pixels, only the part the screen shows.
plat::Picture GameControl::TablePicture(int index) {
    if (index < 0 || index >= assets::kBackgroundCount) index = 0;
    auto& p = plat::P();
    const int w = p.screenWidth(), h = p.screenHeight();
    float s = static_cast<float>(std::max(w, h)) / assets::kBackgroundSize;
    if (Instance != nullptr && Instance->m_BackGround->localScale.x > 0)
        s = Instance->m_BackGround->localScale.x;
    return p.assets.backdrop(assets::backgroundName(index), assets::kTableLooks[index],
                             assets::backgroundPatternName(index), w, h, s);
}

int GameControl::GetCardFace() const {
    return ReadIndex(CARD_FACE, assets::kCourtSetCount);
}
int GameControl::GetCardBack() const {
    return ReadIndex(CARD_BACK, assets::kBackCount);
}
int GameControl::GetBackGround() const {
    return ReadIndex(BACK_GROUND, assets::kBackgroundCount);
}
int GameControl::GetGameMode() const {
    return plat::P().prefs.GetInt(GAME_MODE, 1);
}
bool GameControl::IsModeOneDraw() const {
    return GetGameMode() == 1;
}

int GameControl::GetCardFaceSet() const {
    const int value = plat::P().prefs.GetInt(CARD_FACE, 0);
    return value >= 0 && value < assets::kCourtSetCount - 1 ? value : assets::kCourtSetCount - 1;
}

namespace {
void SetIntWhenChanged(const std::string& key, int value) {
    auto& prefs = plat::P().prefs;
    if (!prefs.HasKey(key) || prefs.GetInt(key, 0) != value) prefs.SetInt(key, value);
}
}  // namespace

void GameControl::SetCardFace(int value) {
    SetIntWhenChanged(CARD_FACE, value);
}
void GameControl::SetBackGround(int value) {
    SetIntWhenChanged(BACK_GROUND, value);
}
void GameControl::SetCardBack(int value) {
    SetIntWhenChanged(CARD_BACK, value);
}
void GameControl::setHandMode(int value) {
    SetIntWhenChanged(HAND_MODE, value);
}

void GameControl::SetGameMode(int mode) {
    auto& prefs = plat::P().prefs;
    if (prefs.HasKey(GAME_MODE) && prefs.GetInt(GAME_MODE, 1) == mode) return;
    prefs.SetInt(GAME_MODE, mode);
    GameData::MODEDRAW = mode == 1 ? GameData::eModeDraw::OneCard : GameData::eModeDraw::ThreeCard;
}

void GameControl::ApplyDrawMode() {
    const int mode = Instance ? Instance->GetGameMode() : 1;
    GameData::MODEDRAW = mode == 1 ? GameData::eModeDraw::OneCard : GameData::eModeDraw::ThreeCard;
}

}  // namespace board
