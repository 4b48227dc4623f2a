#include "board/Card.h"

#include "board/AssetNames.h"
#include "engine/Compute.h"
#include "engine/GameData.h"
#include "platform/Platform.h"

namespace board {

using engine::Compute;
using engine::GameData;

namespace {
constexpr float kPixelsPerUnit = 100;  // natural pixels per world unit
constexpr float kHintDepth = -0.5f;    // the highlight sits just in front of its card
constexpr float kMarksDepth = -0.1f;   // a court's restyled index, between the card and the highlight
}  // namespace

Card::Card(plat::GameObject& parent) {
    auto& world = plat::P().world;
    gameObject = &world.create("Card", &parent);
    gameObject->sprite.emplace();
    plat::TapArea tap;
    tap.size = {assets::kCardWidth / kPixelsPerUnit, assets::kCardHeight / kPixelsPerUnit};
    tap.onPress = [this](plat::Vec2 s) { OnPress(s); };
    tap.onDrag = [this](plat::Vec2 s) { OnDrag(s); };
    tap.onRelease = [this](plat::Vec2 s) { OnRelease(s); };
    gameObject->tap = std::move(tap);

    m_Border = &world.create("Hint", gameObject);
    m_Border->localPosition = {0, 0, kHintDepth};
    m_Border->sprite.emplace();
    m_Border->sprite->picture = plat::P().assets.picture(std::string(assets::kHint.name));
    m_Border->active = false;

    m_Marks = &world.create("Marks", gameObject);
    m_Marks->localPosition = {0, 0, kMarksDepth};
    m_Marks->sprite.emplace();
    m_Marks->active = false;

    // A new card waits in the stock.
    if (Compute* compute = Compute::GetInstance()) {
        const plat::Vec2 origin = compute->GetPositionOrigin();
        Position = {origin.x, origin.y, 0};
    }
    ShowPicture(false);
}

Card::~Card() {
    if (gameObject == nullptr) return;
    gameObject->tap.reset();
    plat::P().world.destroy(*gameObject);
}

void Card::Value(int value) {
    m_Value = value;
    ChangeSprite();
}

void Card::isFlip(bool value) {
    IsFlip = value;
    ShowPicture(value);
}

void Card::Index(int value) {
    m_Index = value;
    ChangePosition();
}

void Card::Collum(int value) {
    m_Collum = value;
    SetPositionCollum();
}

void Card::m_IndexCardFace(int value) {
    IndexCardFace = value;
    if (IsFlip) ChangeSprite();
}

void Card::ChangeSprite() {
    ShowPicture(true);
}

void Card::ChangeBackGround() {
    ShowPicture(IsFlip);
}

void Card::Open() {
    isFlip(true);
}

void Card::Default() {
    isFlip(false);
}

void Card::SetCardBack(int index) {
    IndexCardBack = index;
}

void Card::ShowHint() {
    m_Border->active = true;
}

void Card::HideHint() {
    m_Border->active = false;
}

void Card::TurnInteractable(bool value) {
    if (gameObject->tap) gameObject->tap->enabled = value;
}

bool Card::Interactable() const {
    return gameObject->tap && gameObject->tap->enabled;
}

void Card::ResetCard() {
    Default();
    Collum(GameData::TOTAL_COLLUM + 1);
    Index(-1);
    HideHint();
    setScale(GameData::CARD_SCALE_WIDTH);
}

void Card::SetPositionCollum() {
    Compute* compute = Compute::GetInstance();
    if (compute == nullptr) return;
    const plat::Vec2 p =
        m_Collum < GameData::TOTAL_COLLUM ? compute->GetPositionCollum(m_Collum) : compute->GetPositionDraw();
    Position = {p.x, p.y, 0};
}

void Card::ChangePosition() {
    SetPositionCollum();
    const float depth = static_cast<float>(-m_Index);
    if (m_Collum > GameData::TOTAL_COLLUM) {
        const plat::Vec3 now = position();
        setPosition({now.x, now.y, depth});
        return;
    }
    if (m_Collum >= GameData::NUMBER_COLLUM) {
        setPosition({Position.x, Position.y, depth});
        return;
    }
    float y = Position.y;
    if (m_Index >= 0) {
        const Compute* compute = Compute::GetInstance();
        const int f = compute ? compute->GetCardFlip(m_Collum) : 0;
        y = m_Index < f ? Position.y - m_Index * GameData::CARD_RATIO_HEIGHT
                        : Position.y - f * GameData::CARD_RATIO_HEIGHT - (m_Index - f) * GameData::CARD_RATIO;
    }
    setPosition({Position.x, y, depth});
}

plat::Vec3 Card::position() const {
    return gameObject->position();
}

void Card::setPosition(plat::Vec3 p) {
    gameObject->setPosition(p);
}

void Card::setScale(float s) {
    gameObject->localScale = {s, s, 1};
}

void Card::LayerCourtPictures(plat::Assets& assets) {
    for (int set = 0; set < assets::kCourtSetCount; ++set)
        for (int k = 0; k < assets::kCourtsPerSet; ++k)
            assets.layered(assets::courtName(set, k), assets::courtLayers(set, k));
}

void Card::ShowPicture(bool face) {
    std::string name;
    // Another face style changes some cards: a number card has its own picture, a court card of
    // any set wears its restyled index over the set's picture.
    const bool styled = face && assets::StyleChangesCard(FaceStyle, m_Value);
    if (face) {
        if (m_Value < assets::kFaceCount) {
            name = styled ? assets::styledFaceName(FaceStyle, m_Value) : assets::faceName(m_Value);
        } else {
            name = assets::courtNameForValue(IndexCardFace, m_Value);
        }
    } else {
        name = assets::backName(IndexCardBack);
    }
    gameObject->sprite->picture = plat::P().assets.picture(name);
    const bool marks = styled && m_Value >= assets::kFaceCount;
    if (marks)
        m_Marks->sprite->picture = plat::P().assets.picture(assets::courtIndexName(FaceStyle, m_Value - 40));
    m_Marks->active = marks;
}

// Pointer input reaches the rules engine only while the card is face up.
void Card::OnPress(plat::Vec2) {
    Compute* compute = Compute::GetInstance();
    if (!IsFlip || compute == nullptr) return;
    if (m_Collum >= GameData::TOTAL_COLLUM) {
        // A waste card still sliding into its fan slot (a quick tap once it has reached the waste;
        // in flight from the stock it takes no touch) lands there now: the slide would otherwise
        // pull it back from the finger or from its new column.
        plat::P().tweens.kill(gameObject, /*complete=*/true);
        Compute::Dept = position().z;
    }
    compute->HandleOnTouch(m_Collum, m_Index, m_Value, position().xy());
}

void Card::OnDrag(plat::Vec2 screen) {
    Compute* compute = Compute::GetInstance();
    // Only the card whose press started the touch: one that turned face up under a held finger
    // (a card drawn and pressed in flight) would start a drag no release of its own ends.
    if (!IsFlip || compute == nullptr || !compute->IsTouching(m_Value)) return;
    compute->HandleOnDrag(plat::P().camera.screenToWorld(screen), m_Collum, m_Index);
}

void Card::OnRelease(plat::Vec2) {
    Compute* compute = Compute::GetInstance();
    if (!IsFlip || compute == nullptr) return;
    compute->HandleEndDrag(m_Collum, m_Index, m_Value, position().xy());
}

}  // namespace board
