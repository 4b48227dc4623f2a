#pragma once
#include <string>

#include "engine/GameData.h"
#include "platform/Math.h"
#include "platform/Picture.h"

namespace plat {
class Camera;
class GameObject;
}  // namespace plat

namespace board {

// Turns the screen size into card sizes and gaps (GameData's metrics), scales the table
// background, and holds the cosmetic and draw-mode preferences.
class GameControl {
public:
    GameControl();  // registers, portrait metrics with the background, cosmetic defaults
    ~GameControl();
    GameControl(const GameControl&) = delete;
    GameControl& operator=(const GameControl&) = delete;

    static inline GameControl* Instance = nullptr;

    plat::Picture m_SpriteCard;                 // reference card picture (natural size)
    plat::Vec3 cardTemplateScale{1, 1, 1};      // scale of the card template
    plat::Camera* m_Camera = nullptr;           // the board camera
    plat::GameObject* m_BackGround = nullptr;   // the table background sprite
    float backgroundLongSide = 0;               // screen's long side when the background was last scaled
    const std::string CARD_FACE = "CARD_FACE";  // preference keys
    const std::string BACK_GROUND = "BACK_GROUND";
    const std::string GAME_MODE = "GAME_MODE";
    const std::string CARD_BACK = "CARD_BACK";
    const std::string HAND_MODE = "HAND_MODE";

    void InitGameData(engine::GameData::eScreen mode, bool isChangeOrientation);
    void SetUpPositionUI();
    void ChangeBG(int indexBg);
    // Table `index` made at the screen's pixels and drawn at the board's background scale. The
    // board's table and the home and loading backdrops show this one picture.
    static plat::Picture TablePicture(int index);

    // Stored preferences, a damaged value read as the default.
    int GetCardFace() const;
    int GetCardBack() const;
    int GetBackGround() const;
    int GetGameMode() const;
    bool IsModeOneDraw() const;  // "GAME_MODE" holds 1
    // The court set the cards show for "CARD_FACE": 0 to 14 as stored, anything else the last set.
    int GetCardFaceSet() const;
    // Each writes only when the value differs from the stored one.
    void SetCardFace(int value);
    void SetBackGround(int value);
    void SetCardBack(int value);
    void setHandMode(int value);
    void SetGameMode(int mode);  // also the draw mode in force: one card for 1, else three
    // The draw mode in force from "GAME_MODE": one card when it reads 1, else three; one card
    // when no GameControl exists.
    static void ApplyDrawMode();
};

}  // namespace board
