#include "board/Table.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

#include "board/AssetNames.h"
#include "board/AudioController.h"
#include "board/DrawCard.h"
#include "board/GameControl.h"
#include "board/GameSession.h"
#include "board/HudLayout.h"
#include "board/PlayGameController.h"
#include "engine/CardControl.h"
#include "engine/CardValue.h"
#include "engine/Compute.h"
#include "engine/Invariant.h"
#include "engine/SavedGame.h"
#include "engine/Undo.h"
#include "platform/Platform.h"

namespace board {

using engine::Compute;
using engine::GameData;

namespace {
constexpr float kDropTime = 0.08f;  // an accepted run's flight, plus a step per card
constexpr float kDropStep = 0.002f;
constexpr float kTurnHalfTime = 0.04f;          // each half of a turn-over
constexpr float kGatherTime = 0.1f;             // cards flying back to the stock for a new deal
constexpr float kWinnableDealPoll = 1.0f / 60;  // how often a waiting deal asks the search
constexpr float kUndoStepWait = 0.25f;          // between the steps of an undo to the last winnable point
constexpr float kDealFirstTime = 0.1f;          // a dealt card's flight: 0.15 s for the first of a column,
constexpr float kDealStep = 0.05f;              // 0.05 s more for each next one
constexpr float kSaveAfterDeal = 0.09f;         // the saved game waits for the last turn-over to start
constexpr float kMarkerDepth = 1;               // markers lie behind every card
constexpr plat::Vec2 kDragShadowOffset{0.04f, -0.07f};  // card units: a lifted run's shadow falls down right
constexpr int kLastCard = GameData::NUMBER_CARD - 1;
constexpr float kRestTolerance = 1e-3f;  // world units: a card this close to an anchor rests on it
constexpr float kHintTime = 0.7f;        // a hinted run's glide to its destination
constexpr float kHintLift = 10;          // a hinted card first rises to depth kHintLift - DEPT - j
constexpr float kAutoWinStep = GameData::TIME_MOVEDRAW;  // auto-complete: one card every 0.1 s
constexpr float kAutoWinRetry = 0.05f;                   // auto-complete waits this long for a moving board
constexpr float kUndoBlockTime = 0.2f;  // no touch during an undo: its longest part is the waste fan's slide
constexpr std::size_t kSaveCardChars = 512;  // the saved game's header, card states, stock and waste

Compute& Engine() {
    return *Compute::GetInstance();
}
plat::Tweens& Tw() {
    return plat::P().tweens;
}
AudioController* Audio() {
    return AudioController::instance;
}
PlayGameController* Hud() {
    return PlayGameController::GetInstance();
}
bool InRange(int value) {
    return value >= 0 && value < GameData::NUMBER_CARD;
}

int TodayOfYear() {
    return plat::Calendar::dayOfYear(plat::P().calendar.today());
}

// The y of slot `index` in a tableau column with `f` face-down cards at its bottom.
float SlotY(float anchorY, int f, int index) {
    if (index < f) return anchorY - index * GameData::CARD_RATIO_HEIGHT;
    return anchorY - f * GameData::CARD_RATIO_HEIGHT - (index - f) * GameData::CARD_RATIO;
}
}  // namespace

Table::Table(board::DrawCard& drawCard) : m_CardDraw(&drawCard) {
    m_Instance = this;
    Result.clear();
    m_Table = &plat::P().world.create("Table");
    CloneCard();
    InitPositionInTable();
    CloneBG();
    InitTable();
    ChangeCardBack(cardBackIndex);
}

Table::~Table() {
    Chiabaixong.Remove(chiabaixongSubscription_);
    for (auto& card : Cards) card.reset();
    plat::P().world.destroy(*m_Table);
    Result.clear();
    if (m_Instance == this) m_Instance = nullptr;
}

void Table::Start() {
    if (PlayGameController* hud = Hud()) hud->MoveCount(0);
    chiabaixongSubscription_ = Chiabaixong.Add([this] { HandleOndone(); });
}

// ---- Creation and the deal order ----

void Table::CloneCard() {
    const int face = GameControl::Instance ? GameControl::Instance->GetCardFaceSet() : 0;
    for (auto& card : Cards) {
        card = std::make_unique<Card>(*m_Table);
        card->m_IndexCardFace(face);
        card->setScale(GameData::CARD_SCALE_WIDTH);
    }
}

void Table::InitPositionInTable() {
    Compute& compute = Engine();
    PositionCollum = compute.GetPositionAllCollum().data();
    PositionOrigin = compute.GetPositionOrigin();
    PositionDraw = compute.GetPositionDraw();
}

void Table::CloneBG() {
    auto& p = plat::P();
    auto marker = [&](const assets::PictureName& picture, plat::Vec2 anchor) {
        plat::GameObject& o = p.world.create("Marker", m_Table);
        o.sprite.emplace();
        o.sprite->picture = p.assets.picture(std::string(picture.name));
        o.localScale = {GameData::CARD_SCALE_WIDTH, GameData::CARD_SCALE_HEIGHT, 1};
        o.setPosition({anchor.x, anchor.y, kMarkerDepth});
        return &o;
    };
    for (int i = 0; i < GameData::NUMBER_COLLUM; ++i)
        BG[i] = marker(assets::kMarkerColumn, PositionCollum[i]);
    for (int k = 0; k < GameData::DESTINATION; ++k) {
        Ace[k] = marker(assets::kMarkerFoundation, PositionCollum[GameData::NUMBER_COLLUM + k]);
    }
}

void Table::InitTable() {
    engine::CardControl(CardValues, GameData::eCardControl::Init);
    Restart();
    for (int i = 0; i < GameData::NUMBER_CARD; ++i) {
        Card& card = *Cards[i];
        card.Value(i);
        card.setPosition({PositionOrigin.x, PositionOrigin.y, 0});
        card.Default();
    }
    InitCardDraw();
}

void Table::Restart() {
    ShuffleDeal();
    Engine().InitData(CardValues);
}

void Table::ShuffleDeal() {
    ShufferCards();
    ShufferCollum(5);
    ShufferCollum(6);
    CheckCollum(2);
    CheckCollum(3);
    CheckCollum(4);
}

// The tries are the game's own next shuffles, each from the one before; the engine keeps the
// first until the search has settled on one.
void Table::LookForWinnableDeal() {
    DealProved = false;
    winnableDeal.Cancel();
    const bool classic = Session == nullptr || Session->m_GameMode == GameSession::GameMode::Classis;
    if (!classic || !WinnableDeal::Enabled()) return;
    std::vector<WinnableDeal::Order> tries{CardValues};
    for (int k = 1; k < WinnableDeal::kTries; ++k) {
        ShuffleDeal();
        tries.push_back(CardValues);
    }
    CardValues = tries.front();
    winnableDeal.Start(std::move(tries), GameData::MODEDRAW);
}

solver::Position Table::PositionNow() const {
    const engine::Compute& e = Engine();
    solver::Position now;
    now.draw = GameData::MODEDRAW;
    now.columns = e.Collums;
    now.faceDown = e.CardFlip;
    now.stock = m_CardDraw->ListCardResult;
    now.waste = m_CardDraw->ListCardDrawed;
    return now;
}

bool Table::JudgeStuckGame() {
    stuckVerdict.Cancel();
    auto positions = StuckVerdict::Rebuild(CardValues, Engine().m_Undo, PositionNow());
    if (!positions) return false;
    stuckVerdict.Start(std::move(*positions));
    return true;
}

void Table::UndoSteps(int steps) {
    if (steps <= 0 || Engine().m_Undo.empty()) return;
    const std::size_t before = Engine().m_Undo.size();
    HandleUndo();
    const int left = Engine().m_Undo.size() < before ? steps - 1 : steps;
    Tw().delayedCall(kUndoStepWait, [this, left] { UndoSteps(left); });
}

void Table::TakeWinnableDeal() {
    WinnableDeal::Order order{};
    bool proved = false;
    if (!winnableDeal.Take(order, proved)) return;
    DealProved = proved;
    if (order == CardValues) return;
    CardValues = order;
    Engine().Reset();
    Engine().InitData(CardValues);
    InitCardDraw();
}

void Table::ShufferCards() {
    engine::CardControl(CardValues, GameData::eCardControl::Shuffer);
}

// The face-down cards of a long column come out in rising order as it is uncovered.
void Table::ShufferCollum(int collum) {
    auto first = CardValues.begin() + SumNumber(collum);
    std::sort(first, first + collum);
    std::reverse(first, first + collum);
}

// An Ace or a Two at the bottom of a short column trades places with a card further up.
void Table::CheckCollum(int collum) {
    const int f = SumNumber(collum);
    if (CardValues[f] > 7) return;
    int a = plat::P().random.Range(f + 2, f + collum - 1);
    a = std::clamp(a, f + 1, f + collum);  // stays inside the column whatever the draw gives
    std::swap(CardValues[f], CardValues[a]);
}

int Table::SumNumber(int number) {
    return number <= 0 ? 0 : number * (number + 1) / 2;
}

// ---- Dragging and dropping ----

void Table::DragCard(plat::Vec2 position) {
    for (int i = 0; i < static_cast<int>(Result.size()); ++i) {
        if (!InRange(Result[i])) continue;
        Card& card = *Cards[Result[i]];
        const float y = position.y - i * GameData::CARD_RATIO;
        const float z = isDrag ? card.position().z : -GameData::DEPT - i;
        card.setPosition({position.x, y, z});
    }
    if (!isDrag) ShowDragShadow();
    isDrag = true;
}

// Each card of the lifted run carries a soft shadow, a little below and to the right, all of them
// behind the whole run (depth -DEPT + 0.5), so no shadow darkens a card of the run.
void Table::ShowDragShadow() {
    HideDragShadow();
    auto& p = plat::P();
    const plat::Picture shadow = p.assets.picture(std::string(assets::kDragShadow.name));
    for (int i = 0; i < static_cast<int>(Result.size()); ++i) {
        if (!InRange(Result[i])) continue;
        Card& card = *Cards[Result[i]];
        plat::GameObject& s = p.world.create("DragShadow", card.gameObject);
        s.sprite.emplace();
        s.sprite->picture = shadow;
        // The card lies at -DEPT - i: the shadow i + 0.5 behind it (the card's depth scale is 1).
        s.localPosition = {kDragShadowOffset.x, kDragShadowOffset.y, static_cast<float>(i) + 0.5f};
        dragShadows_.push_back(&s);
    }
}

void Table::HideDragShadow() {
    for (plat::GameObject* s : dragShadows_) plat::P().world.destroy(*s);
    dragShadows_.clear();
}

void Table::UpdateDragShadow() {
    if (!isDrag && !dragShadows_.empty()) HideDragShadow();
}

void Table::DeclareUnwinnable() {
    isLost = true;
    Engine().CancelTouch();
    HideHint();  // the stock's highlight: drawing leads nowhere
    if (PlayGameController* hud = Hud()) hud->ShowUnwinnable();
    BlockAllCard();
}

void Table::Handle_OnCardEndDrag(plat::Vec3 position, int collum, int index, int cardflip, int value) {
    MoveCardResultToCollum(position, collum, index, cardflip, value);
}

void Table::MoveCardResultToCollum(plat::Vec3 position, int collum, int index, int cardflip, int value) {
    // The engine holds the run in its new column already: the waste gives up its card now, and no
    // card of the run takes a touch while it flies.
    if (value >= 0) m_CardDraw->RemoveFromWaste(value);
    BlockClick();
    ++movesInFlight_;
    const std::vector<int> run = Result;
    for (int v : run) {
        if (InRange(v)) Cards[v]->TurnInteractable(false);
    }
    const bool tableau = collum < GameData::NUMBER_COLLUM;
    const int f = tableau ? Engine().GetCardFlip(collum) : 0;
    for (int idx = 0; idx < static_cast<int>(run.size()); ++idx) {
        if (!InRange(run[idx])) continue;
        Card& card = *Cards[run[idx]];
        const float y =
            tableau
                ? position.y - (f * GameData::CARD_RATIO_HEIGHT + (index + idx - f) * GameData::CARD_RATIO)
                : position.y;
        // The run flies in front of every pile; landing gives each card its own depth.
        const float z = -GameData::DEPT - idx;
        card.setPosition({card.position().x, card.position().y, z});
        plat::Tween tween =
            Tw().move(*card.gameObject, {position.x, y, z}, kDropTime + kDropStep * (idx + 1));
        if (idx + 1 == static_cast<int>(run.size())) {
            const int last = run[idx];
            tween.onComplete([this, collum, index, cardflip, value, last] {
                SetAttributeCardResult(collum, index, cardflip, value);
                if (PlayGameController* hud = Hud())
                    hud->CreateEffect(engine::SuitOf(last), Cards[last]->position(), last);
            });
        }
        if (AudioController* audio = Audio()) audio->PlaySoundSortCard();
    }
}

void Table::SetAttributeCardResult(int collum, int index, int cardflip, int value) {
    if (movesInFlight_ > 0) --movesInFlight_;
    const std::vector<int> run = Result;
    for (int idx = 0; idx < static_cast<int>(Result.size()); ++idx) {
        if (!InRange(Result[idx])) continue;
        Card& card = *Cards[Result[idx]];
        card.Collum(collum);
        card.Index(index + idx);
    }
    if (value >= 0) {
        m_CardDraw->RemoveCard(Cards, value);
    } else {
        m_CardDraw->SortListCardDraw(Cards);
    }
    if (cardflip >= 0) AnimationCard(cardflip, false);
    SaveGame();
    ResetResult();
    isDrag = false;
    // Once the game is won the board stays blocked: no re-enable, no stalemate test.
    if (IsAllOnFoundations()) return;
    EnableClick();
    if (!IsLost()) {
        for (int v : run) {
            if (InRange(v)) Cards[v]->TurnInteractable(true);  // a waste card was blocked by no one
        }
    }
    // A card turning over runs the stalemate test when it has turned: one test, one lost panel.
    if (cardflip >= 0) return;
    ReactToStalemate();
}

// The stalemate reaction, the same wherever the test runs: an empty stock, nothing in the next
// pass playable and no useful move.
bool Table::ReactToStalemate() {
    if (!Engine().CheckLose() || Engine().isHint()) return false;
    DeclareLost();
    return true;
}

bool Table::IsLost() const {
    return isLost;
}

void Table::DeclareLost() {
    isLost = true;
    // A card still held goes back: a release after the declaration must not make a move.
    Engine().CancelTouch();
    if (PlayGameController* hud = Hud()) hud->ShowLose();
    BlockAllCard();
    m_CardDraw->blockIsLose();
}

void Table::Handle_OnCardEndDrag(plat::Vec3 position, int index, int collum) {
    for (int idx = 0; idx < static_cast<int>(Result.size()); ++idx) {
        if (!InRange(Result[idx])) continue;
        Card& card = *Cards[Result[idx]];
        card.setPosition(position);
        if (collum < GameData::TOTAL_COLLUM) card.Index(index + idx);
        if (AudioController* audio = Audio()) audio->PlaySoundWrong();
    }
    ResetResult();
    isDrag = false;
}

void Table::ResetResult() {
    Result.clear();
}

// ---- Turning cards ----

void Table::AnimationCard(int value, bool isChiabai) {
    if (!InRange(value)) return;
    BlockClick();
    Card& card = *Cards[value];
    Tw().scaleX(*card.gameObject, 0, kTurnHalfTime).onComplete([this, value, isChiabai] {
        FlipCard(value, isChiabai);
    });
}

void Table::FlipCard(int value, bool isChiabai) {
    Card& card = *Cards[value];
    card.isFlip(!card.IsFlip);
    card.TurnInteractable(false);
    Tw().scaleX(*card.gameObject, GameData::CARD_SCALE_WIDTH, kTurnHalfTime)
        .onComplete([this, value, isChiabai] {
            Cards[value]->setScale(GameData::CARD_SCALE_WIDTH);  // the screen may have turned meanwhile
            // A won game stays blocked; during the deal every card waits for its end.
            if (IsAllOnFoundations() || ChiaBai) return;
            if (!isChiabai && (movesInFlight_ > 0 || isUndo || isShowHint)) {
                // A move, an undo or a hint began during the turn and has blocked the board: its own
                // end switches the board on, this card with it. Lifting its block now would free
                // the cards around a run still in the air.
                ListCardFlip.push_back(value);
                SaveGame();
                return;
            }
            if (!isChiabai) {
                EnableClick();
                SaveGame();
                if (ReactToStalemate()) return;
            }
            Cards[value]->TurnInteractable(true);
        });
}

void Table::AnimationUpCard(int value) {
    if (!InRange(value)) return;
    Card& card = *Cards[value];
    Tw().scaleX(*card.gameObject, 0, kTurnHalfTime).onComplete([this, value] {
        Card& c = *Cards[value];
        if (c.IsFlip) c.isFlip(false);
        Tw().scaleX(*c.gameObject, GameData::CARD_SCALE_WIDTH, kTurnHalfTime).onComplete([this, value] {
            Cards[value]->setScale(GameData::CARD_SCALE_WIDTH);  // the screen may have turned meanwhile
        });
    });
}

// ---- The win celebration ----

// Nothing on the board takes input while the show runs: the flown cards keep their old columns and
// indices until the next deal, which switches them on again.
void Table::ShowAnimationWIn() {
    BlockAllCard();
    isShowAnimation = true;
    std::sort(CardValues.begin(), CardValues.end());
    std::reverse(CardValues.begin(), CardValues.end());
    if (PlayGameController* hud = Hud()) hud->m_NewGame->button->interactable = true;
    FitShowToScreen();
    rectange.DrawRectange(Cards, CardValues);
}

void Table::FitShowToScreen() {
    const plat::Platform& platform = plat::P();
    const plat::Camera& camera = platform.camera;
    const float halfWidth = camera.halfHeight * camera.screenWidth / std::max(1, camera.screenHeight);
    float halfHeight = camera.halfHeight;
    // In landscape the HUD's text strip runs along the bottom edge: keep the lowest pile above it.
    if (platform.landscape())
        halfHeight -= hud::kBarHeightLandscape * platform.canvas.scale() / camera.pixelsPerUnit();
    rectange.FitToScreen(halfWidth, halfHeight, GameData::CARD_WIDTH, GameData::CARD_HEIGHT);
}

void Table::StopAnimation() {
    isShowAnimation = false;
    rectange.StopAnimation();
}

// ---- New deals ----

void Table::ResetTable() {
    Tw().killAll();
    HideHint();
    ChiaBai = false;
    // Every delayed end the reset cancelled is ended here: an undo's, the stock's last tap.
    isUndo = false;
    isLost = false;
    movesInFlight_ = 0;
    m_CardDraw->CancelPendingEnable();
    // Nothing takes a touch while the cards gather and the engine already holds the next deal.
    BlockAllCard();
    ListCardFlip.clear();
    ResetResult();
    isDrag = false;
    for (int v = 0; v < GameData::NUMBER_CARD; ++v) {
        Card& card = *Cards[v];
        plat::Tween tween = Tw().move(*card.gameObject, {PositionOrigin.x, PositionOrigin.y, 0}, kGatherTime);
        if (v == kLastCard) {
            tween.onComplete([this] {
                ResetAllCard();
                InitCardDraw();
            });
        }
        // Every card belongs to the new stock at once (it is placed there when it arrives).
        card.m_Collum = GameData::TOTAL_COLLUM + 1;
    }
    Engine().Reset();
    Restart();
    // The new deal's stock and waste from the start, so the engine and the piles never hold two
    // games at once while the cards gather.
    InitCardDraw();
    isDealWaiting = true;
    PlayedMode = Session ? static_cast<int>(Session->m_GameMode) : 0;
    stuckVerdict.Cancel();
    LookForWinnableDeal();
    isShowAnimation = false;
    rectange.Reset();
}

void Table::ResetAllCard() {
    for (auto& card : Cards) {
        card->ResetCard();
        card->TurnInteractable(true);
    }
}

void Table::CHIABAI() {
    BlockAllCard();
    // "Winnable deals": the deal waits, frame by frame, for the search to settle on it. In
    // virtual time (headless) it waits at once, so that a seed and a script replay frame for frame.
    if (plat::P().backend.headless()) winnableDeal.Wait();
    if (winnableDeal.Searching()) {
        Tw().delayedCall(kWinnableDealPoll, [this] { CHIABAI(); });
        return;
    }
    TakeWinnableDeal();
    isDealWaiting = false;
    // Every card starts from the stock point of the layout of now: a turn of the screen while the
    // cards gathered would leave some on the old one, off the screen after a turn to landscape.
    for (auto& card : Cards) {
        const plat::Vec3 at = card->position();
        card->setPosition({PositionOrigin.x, PositionOrigin.y, at.z});
    }
    ChiaBai = true;
    MoveCardsToCollum(0);
}

void Table::MoveCardsToCollum(int collum) {
    if (!ChiaBai) return;
    if (collum > 0) AnimationCard(CardValues[SumNumber(collum) - 1], true);
    if (collum >= GameData::NUMBER_COLLUM) return;
    const plat::Vec2 anchor = PositionCollum[collum];
    const int f = collum;  // a dealt column has one face-up card on top
    float d = kDealFirstTime;
    for (int i = 0; i <= collum; ++i) {
        if (!ChiaBai) {
            Tw().killAll();
            return;
        }
        Card& card = *Cards[CardValues[SumNumber(collum) + i]];
        d += kDealStep;
        plat::Tween tween =
            Tw().move(*card.gameObject, {anchor.x, SlotY(anchor.y, f, i), static_cast<float>(-i)}, d);
        tween.ease(plat::Ease::InCubic);
        if (i == collum) {
            tween.onComplete([this, collum] {
                SetAttributrCollum(collum);
                MoveCardsToCollum(collum + 1);
                if (collum + 1 == GameData::NUMBER_COLLUM) Chiabaixong.Raise();
            });
        }
        if (AudioController* audio = Audio()) audio->PlaySoundSortCard();
    }
}

void Table::SetAttributrCollum(int collum) {
    for (int i = 0; i <= collum; ++i) {
        Card& card = *Cards[CardValues[SumNumber(collum) + i]];
        card.Collum(collum);
        card.Index(i);
    }
}

void Table::HandleOndone() {
    if (PlayGameController* hud = Hud()) hud->ActiveUI(true);
    m_CardDraw->EnableDraw(true);
    isShowAnimation = false;
    rectange.Reset();
    ChiaBai = false;
    Tw().delayedCall(kSaveAfterDeal, [this] { SaveGame(); });
    // The deal's turn-overs recorded blocked cards; they must not come back on later.
    ListCardFlip.clear();
    EnablekAllCard();
    if (PlayGameController* hud = Hud()) hud->delayHideDaily();
}

// ---- The stock ----

void Table::DrawCard() {
    HideHint();
    m_CardDraw->Draw(GameData::MODEDRAW, Cards);
}

void Table::InitCardDraw() {
    std::vector<int> list(CardValues.begin() + GameData::TOTALCARD_INCOLLUM, CardValues.end());
    for (int i = 0; i < static_cast<int>(list.size()); ++i) Cards[list[i]]->m_Index = i;
    m_CardDraw->InitCardDraw(list);
}

std::vector<int>& Table::GetListCarDrawed() {
    return m_CardDraw->GetListCardDrawed();
}
std::vector<int>& Table::GetListCardResult() {
    return m_CardDraw->GetListCardResult();
}
std::vector<int> Table::GetListCardDraw() {
    return m_CardDraw->GetListCardDraw();
}

// The waste goes back to the stock. Only the recycled cards and the stock's pending re-enable are
// stopped: a turn-over or a flight elsewhere on the board must still land.
void Table::ResetCard(const std::vector<int>& list) {
    m_CardDraw->CancelPendingEnable();
    for (int v : list) {
        if (!InRange(v)) continue;
        Card& card = *Cards[v];
        Tw().kill(card.gameObject);
        card.Default();
        card.setScale(GameData::CARD_SCALE_WIDTH);
        card.setPosition({PositionOrigin.x, PositionOrigin.y, 0});
    }
    m_CardDraw->EnableDraw(true);
}

// ---- Input blocking ----

void Table::BlockClick() {
    for (auto& card : Cards) {
        if (card->IsFlip && card->m_Collum < GameData::TOTAL_COLLUM) {
            card->TurnInteractable(false);
            ListCardFlip.push_back(card->m_Value);
        }
    }
    const int top = m_CardDraw->GetLastCardDrawed();
    if (InRange(top)) {
        Cards[top]->TurnInteractable(false);
        if (!m_CardDraw->InFlight(top)) ListCardFlip.push_back(top);
    }
    m_CardDraw->EnableDraw(false);
}

// A lost deal stays blocked: a move or a turn-over still landing switches nothing back on.
void Table::EnableClick() {
    if (IsLost()) {
        ListCardFlip.clear();
        return;
    }
    for (int v : ListCardFlip) {
        if (InRange(v)) Cards[v]->TurnInteractable(true);
    }
    ListCardFlip.clear();
    m_CardDraw->EnableDraw(true);
    m_CardDraw->SetUpCardDraw(Cards);
}

void Table::BlockAllCard() {
    for (auto& card : Cards) card->TurnInteractable(false);
    m_CardDraw->EnableDraw(false);
}

void Table::EnablekAllCard() {
    isLost = false;  // play resumes (or the next deal begins)
    for (auto& card : Cards) card->TurnInteractable(true);
    m_CardDraw->EnableDraw(true);
    m_CardDraw->SetUpCardDraw(Cards);
}

bool Table::GetStateCard(int cardValue) const {
    return InRange(cardValue) && Cards[cardValue]->IsFlip;
}

void Table::HideHint() {
    // A display cut short (a new deal) ends as its last record would: cards home, controls back.
    if (isShowHint) {
        isShowHint = false;
        for (int v : m_Hint) {
            if (InRange(v)) Tw().kill(Cards[v]->gameObject);
        }
        SetDefaultCardHint(m_Hint);
        EnableClick();
        if (PlayGameController* hud = Hud()) hud->ActiveHintButton(true);
    }
    for (int v : m_Hint) {
        if (InRange(v)) Cards[v]->HideHint();
    }
    m_Hint.clear();
    m_CardDraw->TurnOffShowHint();
}

// ---- Hints ----

bool Table::IsBoardMoving() const {
    if (ChiaBai || isDrag || !Result.empty()) return true;
    if (const Compute* compute = Compute::GetInstance(); compute != nullptr && compute->isDrag) return true;
    return std::any_of(Cards.begin(), Cards.end(),
                       [](const auto& card) { return Tw().isTweening(card->gameObject); });
}

// The stock is off while the board animates, deals, gathers, has lost and for 0.4 s after a tap.
void Table::ShowHint() {
    if (isShowHint || isShowAnimation || IsAllOnFoundations() || IsBoardMoving() ||
        !m_CardDraw->IsDrawEnabled())
        return;
    if (PlayGameController* hud = Hud()) hud->ActiveHintButton(false);
    Engine().HandleCheckHint();
}

void Table::HandleShowHint(const std::vector<engine::Hint>& list) {
    if (&list != &ListHint) ListHint = list;  // the display plays its own copy
    isShowHint = true;
    if (ListHint.empty()) ShowHintDraw();
    ShowAllHint(ListHint, 0);
}

void Table::ShowAllHint(const std::vector<engine::Hint>& list, int index) {
    PlayGameController* hud = Hud();
    if (list.empty()) {
        Compute& compute = Engine();
        if (!compute.CheckLose()) {
            ShowHintDraw();
        } else if (!compute.isHint()) {
            // Lost. The sequence ends here: the board and the hint and undo controls stay off.
            isShowHint = false;
            m_CardDraw->TurnOffShowHint();
            DeclareLost();
            return;
        }
    }
    if (index < 0 || index >= static_cast<int>(list.size())) {
        isShowHint = false;
        if (hud) hud->ActiveHintButton(true);
        EnableClick();
        // No move but the stock's: is the game still to be won? Asked once the board is back.
        if (list.empty() && hud) hud->JudgeHintlessPosition();
        return;
    }
    const engine::Hint& hint = list[index];
    if (hint.ListDes.empty() || hint.ListCard.empty()) {
        ShowAllHint(list, index + 1);
        return;
    }
    BlockClick();
    if (AudioController* audio = Audio()) audio->PlayShowHint(true);

    // The run glides to the slots it would take at the end of its first destination.
    const int d = hint.ListDes[0];
    const plat::Vec2 anchor = PositionCollum[d];
    const bool tableau = d < GameData::NUMBER_COLLUM;
    const int f = tableau ? Engine().GetCardFlip(d) : 0;
    const int length = Engine().GetLenghtCollum(d);
    m_Hint.clear();
    const int n = static_cast<int>(hint.ListCard.size());
    for (int j = 0; j < n; ++j) {
        const int v = hint.ListCard[j];
        if (!InRange(v)) continue;
        m_Hint.push_back(v);
        Card& card = *Cards[v];
        card.ShowHint();
        const plat::Vec3 at = card.position();
        card.setPosition({at.x, at.y, kHintLift - GameData::DEPT - j});
        const float y =
            tableau ? anchor.y - (GameData::CARD_RATIO_HEIGHT * f + GameData::CARD_RATIO * (j + length - f))
                    : anchor.y;
        const float z = -static_cast<float>(j + GameData::TOTALCARD_INCOLLUM);
        plat::Tween glide = Tw().move(*card.gameObject, {anchor.x, y, z}, kHintTime);
        if (j + 1 == n) {
            glide.onComplete([this, index] {
                if (index >= static_cast<int>(ListHint.size())) return;  // a newer display took over
                SetDefaultCardHint(ListHint[index].ListCard);
                ShowAllHint(ListHint, index + 1);
            });
        }
    }
}

// Each card goes back to the slot its column and index give now, not to where it was when the
// hint began: the screen may have turned in between.
void Table::SetDefaultCardHint(const std::vector<int>& list) {
    bool waste = false;
    for (int v : list) {
        if (!InRange(v)) continue;
        Card& card = *Cards[v];
        card.HideHint();
        if (card.m_Collum < GameData::TOTAL_COLLUM) {
            card.Index(card.m_Index);
        } else {
            waste = true;
        }
    }
    if (!waste) return;
    m_CardDraw->SortCardDraw(Cards);
    for (int v : m_CardDraw->ListCardDrawed) Tw().kill(Cards[v]->gameObject, true);
}

void Table::ShowHintDraw() {
    m_CardDraw->ShowHintDraw();
}

// ---- Auto-complete ----

// The engine takes the finished game at the start (every card on its foundation, the stock and
// waste empty), so a game saved during the run is sound and a second start finds nothing to fly.
void Table::RunAutoWin() {
    if (IsAllOnFoundations() || isShowAnimation) return;
    HideHint();
    if (IsBoardMoving()) {
        // A card still landing or turning would be given its old place after it had flown.
        Tw().delayedCall(kAutoWinRetry, [this] { RunAutoWin(); });
        return;
    }
    if (PlayGameController* hud = Hud())
        hud->ActiveHintButton(false);  // hint and undo stay off until the win
    BlockAllCard();
    Compute& compute = Engine();
    ListAttributeDes = compute.GetListAttributeDesCollum();
    // Nothing blocked before the run may come back on during it.
    ListCardFlip.clear();
    ListCardAutoWin = GetListCardDraw();
    const std::vector<int> tableau = compute.GetListCardAutoWin();
    ListCardAutoWin.insert(ListCardAutoWin.end(), tableau.begin(), tableau.end());
    std::sort(ListCardAutoWin.begin(), ListCardAutoWin.end());  // by rank, Aces first
    for (int v : ListCardAutoWin) {
        if (InRange(v)) Cards[v]->Open();
    }
    compute.PlaceAutoWinCards(ListCardAutoWin, ListAttributeDes);
    m_CardDraw->ListCardResult.clear();
    m_CardDraw->ListCardDrawed.clear();
    // No save here: until the win the store keeps the board from before the run, so a game closed
    // during the run comes back to the offer. The save at the end clears it (a won game is not kept).

    CountAutoWin = 0;
    const int n = static_cast<int>(ListCardAutoWin.size());
    for (int p = 0; p < n; ++p) {
        Tw().delayedCall(p * kAutoWinStep, [this] {
            if (CountAutoWin >= static_cast<int>(ListCardAutoWin.size())) return;
            const int v = ListCardAutoWin[CountAutoWin++];
            const auto home = std::find(ListAttributeDes.begin(), ListAttributeDes.end(), engine::SuitOf(v));
            if (!InRange(v) || home == ListAttributeDes.end()) return;
            if (AudioController* audio = Audio()) audio->PlaySoundSortCard();
            const int collum = GameData::NUMBER_COLLUM + static_cast<int>(home - ListAttributeDes.begin());
            const int rank = engine::RankOf(v);
            Card& card = *Cards[v];
            card.Collum(collum);
            const plat::Vec2 to = PositionCollum[collum];
            // In front of every pile on the way (higher ranks nearer); landing gives depth -rank.
            card.setPosition({card.position().x, card.position().y, -GameData::DEPT - rank});
            Tw().move(*card.gameObject, {to.x, to.y, -GameData::DEPT - rank}, kAutoWinStep)
                .onComplete([this, v, collum, rank] {
                    Card& landed = *Cards[v];
                    landed.Collum(collum);  // the anchor of now, should the screen have turned
                    landed.Index(rank);
                    if (PlayGameController* hud = Hud())
                        hud->CreateEffect(engine::SuitOf(v), landed.position(), v);
                });
        });
    }
    m_CardDraw->EnableDraw(false);
    Tw().delayedCall(n * kAutoWinStep, [this] {
        Engine().ClearNumberCollums();
        SaveGame();  // clears the saved game as the win is counted, so it is neither lost nor won twice
        if (AudioController* audio = Audio()) audio->PlaySoundAutoWin(false);
        if (PlayGameController* hud = Hud()) hud->ShowWin();
    });
}

// ---- Undo ----

void Table::HandleUndo() {
    // A card still landing, turning or lifted would take its old place over the undo; a won game
    // is over.
    if (isUndo || isShowAnimation || IsBoardMoving() || IsAllOnFoundations()) return;
    Engine().Undo();
}

void Table::Undo(const engine::Undo& undo, int cardflip, bool isFlip) {
    isUndo = true;
    m_CardDraw->CancelPendingEnable();
    if (isFlip) AnimationUpCard(cardflip);
    if (undo.Collum >= GameData::TOTAL_COLLUM) {
        m_CardDraw->Undo(Cards, undo);
    } else {
        const int collum = undo.Collum;
        const plat::Vec2 anchor = PositionCollum[collum];
        const bool tableau = collum < GameData::NUMBER_COLLUM;
        const int f = tableau ? Engine().GetCardFlip(collum) : 0;
        const int last = static_cast<int>(undo.ListCard.size()) - 1;
        for (int idx = 0; idx <= last; ++idx) {
            const int v = undo.ListCard[idx];
            if (!InRange(v)) continue;
            Card& card = *Cards[v];
            const int index = undo.Index + idx;
            // The card belongs to its column at once; landing places it exactly.
            card.m_Collum = collum;
            card.m_Index = index;
            const plat::Vec3 from = card.position();
            card.setPosition({from.x, from.y, -GameData::DEPT - idx});  // in front of every pile on the way
            const float y = tableau ? SlotY(anchor.y, f, index) : anchor.y;
            plat::Tween tween = Tw().move(*card.gameObject, {anchor.x, y, static_cast<float>(-index)},
                                          GameData::TIME_MOVEDRAW);
            if (idx == last) {
                tween.onComplete([this, undo] {
                    SetListCardUndoAttri(undo);
                    SaveGame();
                });
            }
        }
    }
    // Nothing takes a touch while the cards go back: not the returning cards, not the stock.
    BlockClick();
    Tw().delayedCall(kUndoBlockTime, [this] { EndUndo(); });
}

void Table::SetListCardUndoAttri(const engine::Undo& undo) {
    for (int idx = 0; idx < static_cast<int>(undo.ListCard.size()); ++idx) {
        const int v = undo.ListCard[idx];
        if (!InRange(v)) continue;
        Cards[v]->Collum(undo.Collum);
        Cards[v]->Index(undo.Index + idx);
    }
}

void Table::EndUndo() {
    isUndo = false;
    EnableClick();
    m_CardDraw->SetUpCardDraw(Cards);
}

// ---- The saved game ----

void Table::SaveGame() {
    const GameSession* scene = Session;
    if (scene == nullptr) return;
    using Mode = GameSession::GameMode;
    const Mode mode = scene->m_GameMode;
    // Before a mode is chosen the board is nobody's game: written under the Arcade key it would
    // replace the saved Arcade game with one the next start refuses.
    if (mode == Mode::None) return;
    plat::PrefStore& prefs = plat::P().prefs;
    const char* key = GameSession::SaveKey(mode);
    // A board that holds another mode's game (a Classic deal landing behind the Arcade map) is not
    // this mode's game: written under this mode's key it would replace its saved game.
    if (static_cast<int>(mode) != PlayedMode) return;
    // A board that holds no Daily game (the calendar opened over another mode's board) is not
    // the Daily game, and must neither be written nor clear it.
    const int dailyDay = mode == Mode::Daily ? (DailyDay ? DailyDay() : TodayOfYear()) : 0;
    if (mode == Mode::Daily && dailyDay <= 0) return;
    // A won game is not kept: a restart deals anew rather than offering the same win again.
    if (IsAllOnFoundations()) {
        prefs.SetString(key, "");
        return;
    }
    const Compute& compute = Engine();
    const std::vector<int>& stock = m_CardDraw->ListCardResult;
    const std::vector<int>& waste = m_CardDraw->ListCardDrawed;
    // The faces as the game counts them: a card still turning is written as it will lie.
    const auto faceUp = engine::SavedGame::FaceUpOf(compute.Collums, compute.CardFlip, waste);
    // A save can come while another move is still in the air (a card in a column and in the waste
    // at once); that move's landing saves. Only a sound board is ever written.
    engine::Invariant state = engine::Invariant::From(compute);
    state.Stock = stock;
    state.Waste = waste;
    state.FaceUp = faceUp;
    if (!state.Check().empty()) return;

    using engine::SavedGame;
    std::string s = compute.SaveGame();
    std::string out;
    out.reserve(s.size() + kSaveCardChars);
    SavedGame::AppendNumber(out, mode == Mode::Arcade    ? scene->CurrentLevel
                                 : mode == Mode::Classis ? SavedGame::CLASSIC_HEADER
                                                         : SavedGame::OTHER_HEADER);
    out += SavedGame::FIELD;
    SavedGame::AppendCardStates(out, CardValues, faceUp);
    out += SavedGame::FIELD;
    out += s;
    out += SavedGame::FIELD;
    SavedGame::AppendNumbers(out, stock, SavedGame::VALUE);
    out += SavedGame::FIELD;
    SavedGame::AppendNumbers(out, waste, SavedGame::VALUE);
    if (mode == Mode::Daily) {
        out += SavedGame::FIELD;
        SavedGame::AppendNumber(out, dailyDay);
    }
    prefs.SetString(key, out);
}

void Table::ChangeFaceStyle(int style) {
    Card::FaceStyle = style >= 0 && style < assets::kFaceStyleCount ? style : 0;
    for (auto& card : Cards) card->ChangeBackGround();
}

// FNV-1a over the 52 values of the deal order.
std::uint64_t Table::DealId() const {
    std::uint64_t hash = 14695981039346656037ull;
    for (int v : CardValues) {
        hash ^= static_cast<std::uint64_t>(v);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool Table::LoadDataGame(const std::vector<std::string>& data) {
    const auto mode = Session ? Session->m_GameMode : GameSession::GameMode::Classis;
    std::string why, historyDropped;
    const std::optional<engine::SavedGame> game =
        engine::SavedGame::Read(data, GameSession::SaveSlot(mode), &why, &historyDropped);
    if (!game) {
        std::cerr << "klondike: the saved " << GameSession::ModeName(mode)
                  << " game is damaged and is not restored (" << why << ")\n";
        return false;
    }
    if (!historyDropped.empty()) {
        std::cerr << "klondike: the saved " << GameSession::ModeName(mode)
                  << " game is restored without its undo history (" << historyDropped << ")\n";
    }
    // Whatever the board was doing gives way to the restored game.
    if (isShowAnimation) StopAnimation();
    Tw().killAll();
    ChiaBai = false;
    isDealWaiting = false;
    PlayedMode = static_cast<int>(mode);
    HideHint();
    ListCardFlip.clear();
    ResetResult();
    isDrag = false;
    isUndo = false;
    isLost = false;
    movesInFlight_ = 0;
    m_CardDraw->CancelPendingEnable();
    // One clock at a time: the restored game's clock starts at its first touch. An auto-complete
    // run of the game before is over.
    if (PlayGameController* hud = Hud()) {
        hud->StopTimeCount();
        hud->ResetAutoWin();
    }

    CardValues = game->CardValues;
    for (int v = 0; v < GameData::NUMBER_CARD; ++v) {
        Card& card = *Cards[v];
        card.HideHint();
        card.setScale(GameData::CARD_SCALE_WIDTH);
        card.isFlip(game->FaceUp[v]);
        card.TurnInteractable(true);
    }
    Engine().LoadDataGame(*game);
    if (PlayGameController* hud = Hud()) hud->LoadLevelText();
    return true;
}

void Table::LoadCard(const engine::ColumnLists& data, const std::vector<int>& result,
                     const std::vector<int>& drawed) {
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
        const plat::Vec2 anchor = PositionCollum[c];
        for (int k = 0; k < static_cast<int>(data[c].size()); ++k) {
            if (!InRange(data[c][k])) continue;
            Card& card = *Cards[data[c][k]];
            card.Collum(c);
            card.setPosition({anchor.x, anchor.y, 0});
            card.Index(k);
        }
    }
    auto pile = [this](const std::vector<int>& list, bool faceUp, plat::Vec2 point) {
        for (int p = 0; p < static_cast<int>(list.size()); ++p) {
            if (!InRange(list[p])) continue;
            Card& card = *Cards[list[p]];
            card.Collum(GameData::TOTAL_COLLUM + 1);
            card.m_Index = p;
            card.isFlip(faceUp);
            card.setPosition({point.x, point.y, faceUp ? static_cast<float>(-p) : 0});
        }
    };
    m_CardDraw->InitListCardResult(result);
    pile(result, false, PositionOrigin);
    m_CardDraw->InitListCardDrawed(drawed);
    pile(drawed, true, PositionDraw);

    m_CardDraw->DrawPosition = Engine().GetPositionDraw();
    m_CardDraw->SortCardDraw(Cards);
    for (int v : drawed) {
        if (InRange(v)) Tw().kill(Cards[v]->gameObject, true);  // the fan is laid at once
    }
    m_CardDraw->EnableDraw(true);
    m_CardDraw->SetUpCardDraw(Cards);
    GameControl::ApplyDrawMode();
    m_CardDraw->ResetCardDraw();
    if (PlayGameController* hud = Hud()) hud->ActiveUI(true);
    ChiaBai = false;
}

bool Table::IsAllOnFoundations() const {
    const Compute* compute = Compute::GetInstance();
    if (compute == nullptr) return false;
    std::size_t count = 0;
    for (int c = GameData::NUMBER_COLLUM; c < GameData::TOTAL_COLLUM; ++c)
        count += compute->Collums[c].size();
    return count == static_cast<std::size_t>(GameData::NUMBER_CARD);
}

// ---- Looks and layout ----

void Table::UpdateMarkers() {
    const Compute* compute = Compute::GetInstance();
    if (compute == nullptr) return;
    auto covered = [&](int collum) {
        const std::vector<int>& column = compute->Collums[collum];
        if (column.empty() || !InRange(column.front())) return false;
        const plat::Vec3 p = Cards[column.front()]->position();
        const plat::Vec2 a = PositionCollum[collum];
        return std::abs(p.x - a.x) < kRestTolerance && std::abs(p.y - a.y) < kRestTolerance;
    };
    for (int i = 0; i < GameData::NUMBER_COLLUM; ++i) BG[i]->sprite->visible = !covered(i);
    for (int k = 0; k < GameData::DESTINATION; ++k)
        Ace[k]->sprite->visible = !covered(GameData::NUMBER_COLLUM + k);
    m_CardDraw->m_EmptyMark->sprite->visible = m_CardDraw->ListCardResult.empty();
}

void Table::ChangeCardBack(int index) {
    for (auto& card : Cards) {
        card->SetCardBack(index);
        card->ChangeBackGround();
    }
}

void Table::ChangeCardFace(int index) {
    for (auto& card : Cards) card->m_IndexCardFace(index);
}

void Table::ChangeOrientation(GameData::eScreen mode) {
    if (GameControl::Instance) GameControl::Instance->InitGameData(mode, true);
    Compute& compute = Engine();
    compute.InitPosition(mode);
    InitPositionInTable();

    const float scale = GameData::CARD_SCALE_WIDTH;
    // During the win show the cards belong to its piles, not to the places they came from; those
    // it has not dealt yet still lie in their columns.
    const bool placeCards = !isShowAnimation;
    if (placeCards) {
        // Whatever moves ends now, so every card lands in the new layout: a movement would glide
        // on to the old layout's place (a drop, an undo, a card of the deal, of auto-complete, of
        // a hint). What the endings start (the deal's next column, the next hint) plays on in the
        // new layout.
        // First the cards still to be dealt go to the stock point of now, where the deal's next
        // column sets off from.
        for (const auto& card : Cards) {
            if (card->m_Collum <= GameData::TOTAL_COLLUM || Tw().isTweening(card->gameObject)) continue;
            const auto& drawn = m_CardDraw->ListCardDrawed;
            if (std::find(drawn.begin(), drawn.end(), card->m_Value) != drawn.end()) continue;
            card->setPosition({PositionOrigin.x, PositionOrigin.y, card->position().z});
        }
        std::vector<plat::GameObject*> moving;
        for (const auto& card : Cards)
            if (Tw().isTweening(card->gameObject)) moving.push_back(card->gameObject);
        for (plat::GameObject* object : moving) Tw().kill(object, true);
    }
    // The win show deals CardValues in order: the cards it has not reached yet still lie on the
    // board and take their places there like any other.
    const int showDealt = rectange.isSliding ? GameData::NUMBER_CARD : rectange.index + 1;
    for (int step = 0; step < static_cast<int>(CardValues.size()); ++step) {
        Card& card = *Cards[CardValues[step]];
        card.setScale(scale);
        const bool onBoard = placeCards || step >= showDealt;
        if (onBoard && card.m_Collum <= GameData::TOTAL_COLLUM) {
            card.setPosition(compute.Getposition(card.m_Collum, card.m_Index, true));
            card.Index(card.m_Index);
        } else if (onBoard && !placeCards) {
            // a stock or waste card the show has not reached
            const auto& drawn = m_CardDraw->ListCardDrawed;
            const bool waste = std::find(drawn.begin(), drawn.end(), card.m_Value) != drawn.end();
            const plat::Vec3 to = compute.Getposition(card.m_Collum, card.m_Index, waste);
            card.setPosition({to.x, to.y, card.position().z});
        }
    }
    if (placeCards) {
        for (int v : m_CardDraw->ListCardDrawed) {
            Cards[v]->setPosition(compute.Getposition(Cards[v]->m_Collum, Cards[v]->m_Index, true));
        }
        for (int v : m_CardDraw->ListCardResult) {
            // A card still flying back (an undone draw, a recycle) would land on the old stock point.
            Tw().kill(Cards[v]->gameObject, true);
            Cards[v]->setPosition(compute.Getposition(Cards[v]->m_Collum, Cards[v]->m_Index, false));
        }
    }
    auto place = [&](plat::GameObject* marker, plat::Vec2 anchor) {
        marker->localScale = {scale, GameData::CARD_SCALE_HEIGHT, 1};
        marker->setPosition({anchor.x, anchor.y, kMarkerDepth});
    };
    for (int i = 0; i < GameData::NUMBER_COLLUM; ++i) place(BG[i], PositionCollum[i]);
    for (int k = 0; k < GameData::DESTINATION; ++k)
        place(Ace[k], PositionCollum[GameData::NUMBER_COLLUM + k]);

    m_CardDraw->PlaceAt(PositionOrigin, scale);
    m_CardDraw->DrawPosition = compute.GetPositionDraw();
    m_CardDraw->SortListCardDraw(Cards);
    // A rotation re-lays the fan at once (but for a waste card that a hint has just sent off in
    // the new layout).
    for (int v : m_CardDraw->ListCardDrawed) {
        if (isShowHint && std::find(m_Hint.begin(), m_Hint.end(), v) != m_Hint.end()) continue;
        Tw().kill(Cards[v]->gameObject, true);
    }
    m_CardDraw->resetPositionOrigin();
    // The win show's piles stand around the centre of the screen of now.
    if (isShowAnimation) {
        FitShowToScreen();
        rectange.Relayout(Cards, CardValues);
    }
}

}  // namespace board
