#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Card.h"
#include "board/Event.h"
#include "board/Rectange.h"
#include "board/StuckVerdict.h"
#include "board/WinnableDeal.h"
#include "engine/Board.h"
#include "engine/GameData.h"
#include "engine/Hint.h"
#include "platform/Math.h"

namespace plat {
class GameObject;
}
namespace engine {
class Undo;
}

namespace board {

class DrawCard;
class GameSession;

// The board controller: owns the 52 cards and the pile markers and turns every change of the game
// into something the player sees. The rules engine decides; the table animates, blocks input
// while it animates, and gives each card its column and index when it lands.
class Table {
public:
    explicit Table(board::DrawCard& drawCard);  // creates the cards and markers and a first deal
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    static Table* GetInstance() { return m_Instance; }
    void Start();  // before the first frame: move counter 0, deal-finished subscription

    board::DrawCard* m_CardDraw = nullptr;                           // the stock and waste controller
    static inline std::vector<int>& Result = engine::Board::Result;  // the run being moved, bottom card first
    std::array<int, engine::GameData::NUMBER_CARD> CardValues{};     // deal order
    const plat::Vec2* PositionCollum = nullptr;   // the engine's 11 anchors themselves, not a copy
    plat::Vec2 PositionOrigin;                    // stock point (copy)
    plat::Vec2 PositionDraw;                      // waste point (copy)
    CardArray Cards;                              // by card value
    plat::GameObject* m_Table = nullptr;          // parent of the cards and markers
    std::array<plat::GameObject*, 7> BG{};        // column markers
    std::array<plat::GameObject*, 4> Ace{};       // foundation markers
    bool isDrag = false;                          // a drag has lifted the run
    std::vector<int> m_Hint;                      // cards showing the hint highlight
    std::vector<engine::Hint> ListHint;           // the records the hint display is playing
    bool isShowHint = false;                      // the hint display is playing
    std::vector<int> ListCardAutoWin;             // auto-complete: the cards to fly, in order
    std::vector<int> ListAttributeDes;            // auto-complete: the suit of each foundation 7..10
    int CountAutoWin = 0;                         // auto-complete: cards sent so far
    Event Chiabaixong;                            // raised once when the deal animation has finished
    std::vector<int> ListCardFlip;                // cards BlockClick switched off, for EnableClick
    std::vector<plat::GameObject*> dragShadows_;  // one under each card of the lifted run
    void ShowDragShadow();
    void HideDragShadow();
    bool isShowAnimation = false;  // the win celebration is running
    bool isDealWaiting = false;    // gathered for a new deal that has not begun
    int PlayedMode = 0;            // the GameSession::GameMode whose game the board holds (0: none yet)
    board::Rectange rectange;      // the win celebration's piles and steps
    bool ChiaBai = false;          // the deal animation is running; clearing it stops it
    // The Daily calendar: the day of year of the Daily game on the board, written into its saved
    // game; 0 when the board holds no Daily game, and a Daily save then writes nothing. Unset,
    // the day is today's.
    std::function<int()> DailyDay;
    bool isUndo = false;        // an undo is animating: the board takes no touch
    bool isLost = false;        // the deal is declared lost: it stays blocked
    int cardBackIndex = 0;      // card back applied at creation
    WinnableDeal winnableDeal;  // the search behind "Winnable deals"
    bool DealProved = false;    // the deal in play was proved winnable before it was dealt
    StuckVerdict stuckVerdict;  // the solver's verdict on a game called lost
    // Starts the verdict on the game in play; false when its history does not lead from the deal
    // order to the board as it is, and then nothing is said.
    bool JudgeStuckGame();
    solver::Position PositionNow() const;  // the board as the solver sees it
    void UndoSteps(int steps);             // that many undo steps, each after the board has settled
    GameSession* Session = nullptr;        // the app around the game, handed over by the scene; none: Classic

    // Driven by the rules engine and the stock.
    void DragCard(plat::Vec2 position);
    void Handle_OnCardEndDrag(plat::Vec3 position, int collum, int index, int cardflip,
                              int value);                                   // accepted
    void Handle_OnCardEndDrag(plat::Vec3 position, int index, int collum);  // rejected
    void MoveCardResultToCollum(plat::Vec3 position, int collum, int index, int cardflip, int value);
    void SetAttributeCardResult(int collum, int index, int cardflip, int value);
    void ResetResult();
    void ResetCard(const std::vector<int>& list);  // the waste recycled into the stock
    bool GetStateCard(int cardValue) const;        // face up?
    void BlockClick();
    void EnableClick();
    void BlockAllCard();
    void EnablekAllCard();
    bool ReactToStalemate();   // declares a lost deal when the test finds one; true when it did
    void DeclareLost();        // the lost panel, and every card and the stock off
    void DeclareUnwinnable();  // the same for a position the solver proved lost while moves are left
    bool IsLost() const;       // declared lost: nothing switches the board on until the next deal
    void HideHint();           // hides every hint highlight; a hint display still playing ends

    // Hints and auto-complete.
    void ShowHint();  // the hint control; nothing happens while the board moves, deals or is won
    void HandleShowHint(const std::vector<engine::Hint>& list);
    void ShowAllHint(const std::vector<engine::Hint>& list, int index);  // record `index`, then the next
    void SetDefaultCardHint(const std::vector<int>& list);  // back to the slots their column and index give
    void ShowHintDraw();                                    // the stock's hint highlight
    void RunAutoWin();           // every card left flies to its foundation, then the win; once per game
    bool IsBoardMoving() const;  // a card is moving, dealt or lifted

    // Undo.
    void HandleUndo();  // the undo control: one step back once the board has settled
    void Undo(const engine::Undo& undo, int cardflip, bool isFlip);  // shows a step the engine took back
    void SetListCardUndoAttri(const engine::Undo& undo);  // the run's cards take their column and index
    void EndUndo();                                       // the cards are back: the board takes touches again

    // The saved game of the current mode.
    void SaveGame();  // after every settled change; a won game is cleared instead
    // Lays out a saved game (the stored string split at "*"); false, with one line on stderr and
    // the board untouched, when the fields do not hold a sound game.
    bool LoadDataGame(const std::vector<std::string>& data);
    void LoadCard(const engine::ColumnLists& data, const std::vector<int>& result,
                  const std::vector<int>& drawed);

    // Turning cards.
    void AnimationCard(int value, bool isChiabai);  // face up, with the 0.08 s turn
    void FlipCard(int value, bool isChiabai);
    void AnimationUpCard(int value);  // face down again (undo)

    // Deals.
    // The win celebration; its end starts a new game.
    void ShowAnimationWIn();
    void StopAnimation();
    void FitShowToScreen();  // the win show's piles for the screen of now

    void ResetTable();  // gathers the cards for a new deal
    void CHIABAI();     // the deal animation
    void MoveCardsToCollum(int collum);
    void SetAttributrCollum(int collum);
    void HandleOndone();
    void ResetAllCard();
    void InitTable();
    void Restart();
    void ShuffleDeal();          // a new deal order: the shuffle and its adjustments, engine untouched
    void LookForWinnableDeal();  // "Winnable deals" on in Classic: starts the search for the next deal
    void TakeWinnableDeal();     // the search's deal into the engine and the stock, once it is over
    void ShufferCards();
    void ShufferCollum(int collum);
    void CheckCollum(int collum);
    static int SumNumber(int number);

    // The stock.
    void DrawCard();      // a tap on the stock
    void InitCardDraw();  // the stock from deal positions 28..51
    std::vector<int>& GetListCarDrawed();
    std::vector<int>& GetListCardResult();
    std::vector<int> GetListCardDraw();

    // Looks and layout.
    void ChangeCardBack(int index);
    void ChangeCardFace(int index);
    void ChangeFaceStyle(int style);  // every card's face style at once (Card::FaceStyle)
    void ChangeOrientation(engine::GameData::eScreen mode);
    void InitPositionInTable();
    void CloneBG();
    void CloneCard();

    // A marker shows only where no card rests on its anchor (a covered one costs a blend per frame).
    void UpdateMarkers();
    // Every frame: a lifted run casts a soft shadow until it has landed (or gone back).
    void UpdateDragShadow();

    // The deal order hashed: tells one deal from another, across a restart too.
    std::uint64_t DealId() const;

    // True when the four foundations hold every card.
    bool IsAllOnFoundations() const;

private:
    static inline Table* m_Instance = nullptr;
    int chiabaixongSubscription_ = 0;
    int movesInFlight_ = 0;  // accepted runs still flying to their columns
};

}  // namespace board
