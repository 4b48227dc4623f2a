#pragma once
#include "engine/GameData.h"

namespace board {

// Relays a few board operations for binding to controls; nothing in the game calls it.
class UIManage {
public:
    UIManage();
    ~UIManage();
    UIManage(const UIManage&) = delete;
    UIManage& operator=(const UIManage&) = delete;

    static inline UIManage* instance = nullptr;

    void CHIABAI();
    void Reset();
    void SetModeDraw(engine::GameData::eModeDraw mode);
    void ShowWin();
    void ShowAutoWin();
    void NewGame();
};

}  // namespace board
