#pragma once
#include <array>
#include <memory>

#include "platform/Math.h"

namespace plat {
class Assets;
class GameObject;
}  // namespace plat

namespace board {

// One of the 52 cards on the board: its value, face, column and index, its picture and tap area.
// It places itself from its column and index; pointer input on a face-up card goes to the rules
// engine.
class Card {
public:
    // Creates the card's board object under `parent`, face down in the stock (column 12).
    explicit Card(plat::GameObject& parent);
    // Tells `assets` how every court picture is made (a set's rank picture under the index), before
    // anything asks for one.
    static void LayerCourtPictures(plat::Assets& assets);
    ~Card();
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    plat::GameObject* gameObject = nullptr;  // the card's board object (sprite and tap area)
    plat::GameObject* m_Border = nullptr;    // the hint highlight, a child drawn over the card
    plat::GameObject* m_Marks = nullptr;     // a court card's index and suit in another face style
    // The face style of every card (assets: 0 usual, bit 1 four colours, bit 2 large indices).
    static inline int FaceStyle = 0;
    plat::Vec3 Position;    // anchor of its column at depth 0 (waste point for 11 and up)
    int IndexCardFace = 0;  // court-card set last given to the card
    int IndexCardBack = 0;  // card back in the card-back list
    int m_Value = 0;        // card value 0..51
    int m_Index = -1;       // index in its pile; -1 after a reset
    int m_Collum = 12;      // column 0..10, 12 in the stock or the waste
    bool IsFlip = false;    // face up

    // Properties: each setter has the side effect the game relies on.
    int Value() const { return m_Value; }
    void Value(int value);  // shows the face, whatever the face-up flag says
    bool isFlip() const { return IsFlip; }
    void isFlip(bool value);  // face picture when true, back when false
    int Index() const { return m_Index; }
    void Index(int value);  // places the card (ChangePosition)
    int Collum() const { return m_Collum; }
    void Collum(int value);           // refreshes Position only, the card does not move
    void m_IndexCardFace(int value);  // a face-up card shows its face again
    int getIndex() const { return m_Index; }
    int getCollum() const { return m_Collum; }

    void ChangeSprite();          // shows the face picture
    void ChangeBackGround();      // back when face down, face when face up
    void Open();                  // face up
    void Default();               // face down
    void SetCardBack(int index);  // the picture changes at the next ChangeBackGround, Default or turn
    void ShowHint();
    void HideHint();
    void TurnInteractable(bool value);  // tap area on or off
    bool Interactable() const;
    void ResetCard();  // back to the stock state: face down, column 12, index -1, depth +1
    void SetPositionCollum();
    void ChangePosition();

    // Board position and scale of the object.
    plat::Vec3 position() const;
    void setPosition(plat::Vec3 p);
    void setScale(float s);

private:
    void OnPress(plat::Vec2 screen);
    void OnDrag(plat::Vec2 screen);
    void OnRelease(plat::Vec2 screen);
    void ShowPicture(bool face);
};

// The board's cards, indexed by card value.
using CardArray = std::array<std::unique_ptr<Card>, 52>;

}  // namespace board
