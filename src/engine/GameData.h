#pragma once
#include <array>
#include <vector>

namespace engine {

// The game's constants and the screen metrics every layout reads. The constants never change;
// the metrics are filled by GameControl when the game starts and on every change of orientation.
class GameData {
public:
    enum class eModeDraw { OneCard = 0, ThreeCard = 1 };
    enum class Hand { LEFT = 0, RIGHT = 1 };
    enum class eScreen { Portrait = 0, Lanscape = 1 };
    enum class eCardControl { Init = 0, Shuffer = 1 };

    // The deck and the board.
    static constexpr short NUMBER_COLLUM = 7;      // tableau columns, 0 to 6
    static constexpr short DESTINATION = 4;        // foundations, columns 7 to 10
    static constexpr int TOTAL_COLLUM = 11;        // columns held by Compute; also the stock-action marker
    static constexpr int NUMBER_CARD = 52;         // cards in the deck
    static constexpr int TOTALCARD_INCOLLUM = 28;  // cards dealt to the tableau
    static constexpr int NUMBER_CARDDRAW = 24;     // cards left for the stock after the deal
    static constexpr int LIMIT_CARDDRAWSHOW = 3;   // waste cards shown fanned
    static constexpr float TIME_MOVEDRAW = 0.1f;   // seconds of a stock, undo or auto-complete flight
    static constexpr int TIMERATE = 60;            // seconds per minute for time displays and stars
    static constexpr float DEPT = 60;              // depth lift of dragged cards and of the stock

    static inline eModeDraw MODEDRAW = eModeDraw::OneCard;  // draw mode in force; set from "GAME_MODE"
    static inline Hand HandMode = Hand::LEFT;  // layout hand; set from "HAND_MODE" by GameControl

    // Screen metrics (world units unless named otherwise), written by GameControl.
    static inline float SCREEN_WIDTH = 0;        // pixels
    static inline float SCREEN_HEIGHT = 0;       // pixels
    static inline float CARD_WIDTH = 0;          // card width after scaling
    static inline float CARD_HEIGHT = 0;         // card height after scaling
    static inline float CARD_SCALE_WIDTH = 0;    // scale of every card and marker
    static inline float CARD_SCALE_HEIGHT = 0;   // always equal to CARD_SCALE_WIDTH
    static inline float CARD_PERCENT = 3;        // 3 in portrait, 4 in landscape
    static inline float CARD_RATIO = 0;          // face-up step: CARD_HEIGHT / CARD_PERCENT
    static inline float CARD_RATIO_HEIGHT = 0;   // face-down step: CARD_RATIO / 2
    static inline float CARD_PADDING_WIDTH = 0;  // horizontal gap; written by Compute's layouts
    static inline float CARDDRAW_PERCENT = 3;    // divisor of the waste fan step
    static inline float CARDDRAW_RATIO = 0;      // waste fan step: CARD_WIDTH / CARDDRAW_PERCENT
};

// The engine's eleven column lists, bottom card first: 0 to 6 the tableau, 7 to 10 the foundations.
using ColumnLists = std::array<std::vector<int>, GameData::TOTAL_COLLUM>;

// Column numbers with a meaning of their own.
constexpr int FIRST_FOUNDATION = GameData::NUMBER_COLLUM;    // 7
constexpr int STOCK_ACTION_COLUMN = GameData::TOTAL_COLLUM;  // 11: marks a stock action in undo records
constexpr int STOCK_COLUMN = GameData::TOTAL_COLLUM + 1;     // 12: a card in the stock or the waste

}  // namespace engine
