#include "app/Scene.h"

#include <cmath>
#include <utility>

#include "app/BackGroundController.h"
#include "app/CardFaceController.h"
#include "app/CardPackController.h"
#include "app/DailyController.h"
#include "app/DailyMonth.h"
#include "app/DayController.h"
#include "app/HomeController.h"
#include "app/LevelController.h"
#include "app/LoadingController.h"
#include "app/MainMenuController.h"
#include "app/MainSettingController.h"
#include "app/MapBoxController.h"
#include "app/MapController.h"
#include "app/PopUpRateController.h"
#include "app/SceneManager.h"
#include "app/SettingController.h"
#include "app/StatisticsController.h"
#include "app/TrophyController.h"
#include "board/AudioController.h"
#include "board/Card.h"
#include "board/DrawCard.h"
#include "board/GameControl.h"
#include "board/PlayGameController.h"
#include "board/PopupController.h"
#include "board/RulesBoard.h"
#include "board/SoundManager.h"
#include "board/Table.h"
#include "board/UIManage.h"
#include "engine/Compute.h"
#include "engine/GameData.h"
#include "platform/Json.h"
#include "platform/Platform.h"

namespace app {

using engine::GameData;

// Declaration order is creation order; destruction runs the other way.
struct Scene::Controllers {
    std::unique_ptr<SceneManager> sceneManager;
    std::unique_ptr<board::AudioController> audio;
    std::unique_ptr<board::SoundManager> sound;
    std::unique_ptr<board::GameControl> gameControl;
    std::unique_ptr<engine::Compute> compute;
    std::unique_ptr<board::RulesBoard> rulesBoard;  // what the rules tell the table and the HUD
    std::unique_ptr<board::PlayGameController> hud;
    std::unique_ptr<board::PopupController> popup;
    std::unique_ptr<board::DrawCard> drawCard;
    std::unique_ptr<board::Table> table;
    std::unique_ptr<board::UIManage> uiManage;
    std::unique_ptr<HomeController> home;
    std::unique_ptr<MapController> map;
    std::unique_ptr<DailyController> daily;
    std::unique_ptr<TrophyController> trophy;
    std::unique_ptr<MainSettingController> settings;
    std::unique_ptr<StatisticsController> statistics;
    std::unique_ptr<CardPackController> cardPack;
    std::unique_ptr<CardFaceController> cardFace;
    std::unique_ptr<BackGroundController> backGround;
    std::unique_ptr<SettingController> oldSettings;
    std::unique_ptr<MainMenuController> mainMenu;
    std::unique_ptr<PopUpRateController> rate;
    std::unique_ptr<LoadingController> loading;  // last: drawn over every screen
};

Scene::Scene(plat::Platform& platform) : platform_(platform), c_(std::make_unique<Controllers>()) {
    board::Card::LayerCourtPictures(platform_.assets);
    // Creation. The preference defaults come first ("HAND_MODE" above all), then the metrics, then
    // everything that lays itself out from them.
    c_->sceneManager = std::make_unique<SceneManager>();
    c_->audio = std::make_unique<board::AudioController>();
    c_->sound = std::make_unique<board::SoundManager>();
    c_->gameControl = std::make_unique<board::GameControl>();
    c_->compute = std::make_unique<engine::Compute>();
    c_->rulesBoard = std::make_unique<board::RulesBoard>(*c_->compute);
    c_->hud = std::make_unique<board::PlayGameController>();
    c_->popup = std::make_unique<board::PopupController>();
    c_->drawCard = std::make_unique<board::DrawCard>(platform_.world.root());
    c_->table = std::make_unique<board::Table>(*c_->drawCard);
    c_->uiManage = std::make_unique<board::UIManage>();
    c_->home = std::make_unique<HomeController>();  // under the screens that open over it
    c_->map = std::make_unique<MapController>();
    c_->daily = std::make_unique<DailyController>();
    c_->trophy = std::make_unique<TrophyController>();
    c_->settings = std::make_unique<MainSettingController>();
    // "Winnable deals" (off unless stored 1): new Classic deals the solver has proved winnable.
    c_->settings->AddSwitchRow(
        "Winnable deals", "OnWinnableDealsClick", [] { return board::WinnableDeal::Enabled(); },
        [] {
            plat::P().prefs.SetInt(board::WinnableDeal::PREF_KEY, board::WinnableDeal::Enabled() ? 0 : 1);
        });
    c_->statistics = std::make_unique<StatisticsController>();
    c_->cardPack = std::make_unique<CardPackController>();
    c_->cardFace = std::make_unique<CardFaceController>();
    c_->backGround = std::make_unique<BackGroundController>();
    c_->oldSettings = std::make_unique<SettingController>();
    // The board reaches the app around the game only through what it is handed here.
    c_->table->Session = c_->sceneManager.get();
    c_->hud->Session = c_->sceneManager.get();
    c_->popup->Session = c_->sceneManager.get();
    c_->mainMenu = std::make_unique<MainMenuController>();
    c_->rate = std::make_unique<PopUpRateController>();
    c_->loading = std::make_unique<LoadingController>();
    ConnectScreens();
    WireDaily();

    // First frame: stored looks and sound, the layout for this screen, the saved games, and the game.
    board::GameControl& gameControl = *c_->gameControl;
    board::GameControl::ApplyDrawMode();
    c_->sound->ApplyVolume();
    gameControl.ChangeBG(gameControl.GetBackGround());
    c_->table->ChangeCardBack(gameControl.GetCardBack());
    c_->table->ChangeFaceStyle(c_->sceneManager->FaceStyle());
    c_->drawCard->Start();
    c_->table->Start();
    screenSizeChanged(platform_.screenWidth(), platform_.screenHeight());
    c_->daily->Start();
    // The modes' saved state, every screen hidden, and the loading overlay, which ends on home.
    c_->sceneManager->Start();
}

// The board's ways out to the screens above it.
void Scene::ConnectScreens() {
    board::PlayGameController& hud = *c_->hud;
    hud.ShowHome = [] {
        if (HomeController* home = HomeController::instance) home->ShowHome(true);
    };
    hud.ShowSettings = [] {
        if (MainSettingController* settings = MainSettingController::Instance)
            settings->ShowMainSetting(true);
    };
    // The face style rows and the way to the statistics, in the settings box.
    SceneManager& manager = *c_->sceneManager;
    board::Table& table = *c_->table;
    MainSettingController& settings = *c_->settings;
    settings.AddSwitchRow(
        "Four-colour suits", "OnFourColourClick", [&manager] { return manager.GetFourColour(); },
        [&manager, &table] {
            manager.SetFourColour(!manager.GetFourColour());
            table.ChangeFaceStyle(manager.FaceStyle());
        });
    settings.AddSwitchRow(
        "Large card indices", "OnLargeIndexClick", [&manager] { return manager.GetLargeIndex(); },
        [&manager, &table] {
            manager.SetLargeIndex(!manager.GetLargeIndex());
            table.ChangeFaceStyle(manager.FaceStyle());
        });
    settings.AddLinkRow("Statistics", "OnStatisticsClick", [] {
        if (StatisticsController* stats = StatisticsController::instance)
            stats->ShowStatistics(StatisticsController::From::Settings);
    });
    // Settings opened from home (and the older panel) go back to a home with no game behind it.
    const auto homeWithoutGame = [] {
        if (HomeController* home = HomeController::instance) home->ShowHome(false);
    };
    c_->settings->ShowHome = homeWithoutGame;
    c_->oldSettings->ShowHome = homeWithoutGame;
    hud.ShowInterstitial = [] {
        if (SceneManager* manager = SceneManager::instance) manager->ShowIntertitialBanner();
    };
    // The statistics count where the board reports its moves, wins and new deals.
    using Mode = SceneManager::GameMode;
    Statistics& stats = c_->sceneManager->statistics;
    hud.GameMoved = [&stats](const board::GameReport& r) {
        stats.Moved(static_cast<Mode>(r.mode), r.oneCard, r.deal);
    };
    hud.GameWon = [&stats](const board::GameReport& r) {
        stats.Won(static_cast<Mode>(r.mode), r.oneCard, r.deal, r.time, r.moves);
    };
    hud.GameDealt = [&stats](int mode) { stats.Dealt(static_cast<Mode>(mode)); };
    MapController& map = *c_->map;
    hud.UnlockReward = [&map] { map.OnArcadeWin(); };
    hud.NextLevel = [&map] { return map.NextLevel(); };
    board::PopupController& popup = *c_->popup;
    popup.OpenRatePrompt = [] {
        if (PopUpRateController* rate = PopUpRateController::instance) rate->ShowPopUpRate();
    };
}

Scene::~Scene() {
    // Nothing scheduled may outlive the controllers it calls.
    platform_.tweens.reset();
    platform_.pointer.cancel();
    c_.reset();
    platform_.world.flushDestroyed();
}

void Scene::update(float dt) {
    firstFrameDone_ = true;
    c_->sceneManager->Update(dt);
    c_->hud->Update();
    c_->map->Update();
    c_->table->UpdateMarkers();
    c_->table->UpdateDragShadow();
}

void Scene::screenSizeChanged(int width, int height) {
    c_->sceneManager->ScreenSizeChanged(width, height);
    c_->hud->changeOrient();
    c_->popup->ScreenSizeChanged();
    c_->map->ScreenSizeChanged();
    if (c_->home) c_->home->ScreenSizeChanged();
    if (c_->loading) c_->loading->ScreenSizeChanged();
    c_->settings->OnScreenSizeChanged();
    c_->statistics->ScreenSizeChanged();
    c_->cardPack->OnScreenSizeChanged();
    c_->cardFace->OnScreenSizeChanged();
    c_->backGround->OnScreenSizeChanged();
    c_->daily->ScreenSizeChanged();
    c_->trophy->ScreenSizeChanged();
}

// The result popup records a Daily win and returns to the calendar; the board writes the day of
// the Daily game it holds into that game's save.
void Scene::WireDaily() {
    DailyController* daily = c_->daily.get();
    daily->trophy = c_->trophy.get();
    c_->popup->saveDaily = [daily](int time, int stars) { daily->saveDaily(time, stars); };
    board::PopupController* popup = c_->popup.get();
    c_->popup->ShowDailyCalendar = [daily, popup] {
        popup->HidePopup();  // the Menu leaves the result for the calendar
        daily->ShowDaily(true);
    };
    c_->table->DailyDay = [daily] { return daily->SavedDay(); };
    daily->HideHome = [] {
        if (HomeController* home = HomeController::instance) home->HideHome();
    };
    daily->OnBackNative = [] {
        if (SceneManager* manager = SceneManager::instance) manager->OnButtonBackNativeClick();
    };
}

// The game is saved at each settled change, but the clock runs in between: without this save a
// restart would take back every second since the last move. A won game or an auto-complete run
// (every card on the foundations) is left to the win's own save. Only a game being played is
// stored: on home, the map or the calendar the mode may already be the next one while the board
// still holds the last game of another (or no game at all), which would land under the wrong key.
void Scene::leaving() {
    const bool overGame =
        c_->settings->IsPlayGame &&
        (c_->settings->IsShowing ||
         (c_->statistics->IsShowing && c_->statistics->OpenedFrom == StatisticsController::From::Settings));
    const bool playing = c_->hud->isShow || overGame;
    if (playing && c_->sceneManager->m_GameMode != SceneManager::GameMode::None &&
        !c_->table->IsAllOnFoundations())
        c_->table->SaveGame();
}

// ---- The scripted driver ----

namespace {

plat::OrderedJson Point(plat::Vec2 p) {
    return plat::OrderedJson::array({p.x, p.y});
}

}  // namespace

namespace {
// The Arcade page shown: its map number and each level's lock, stars and gift.
plat::OrderedJson MapState(const MapController& map) {
    const MapBoxController& box = *map.ShownBox();
    plat::OrderedJson o = plat::OrderedJson::object();
    o["page"] = map._currentLevel;
    o["levels"] = plat::OrderedJson::array();
    for (const LevelController* level : box.CurrentLevelList) {
        if (!level->mapData) continue;
        plat::OrderedJson l = plat::OrderedJson::object();
        l["level"] = level->Level + 1;
        l["open"] = !level->IsLock;
        l["stars"] = level->Star;
        l["gift"] = level->GiftOpenShown() ? "open" : level->GiftShown() ? "closed" : "none";
        o["levels"].push_back(std::move(l));
    }
    return o;
}
}  // namespace

std::string Scene::stateJson() const {
    const engine::Compute& compute = *c_->compute;
    const board::Table& table = *c_->table;
    const board::DrawCard& draw = *c_->drawCard;
    const board::PlayGameController& hud = *c_->hud;

    plat::OrderedJson j = plat::OrderedJson::object();
    j["screens"] = plat::OrderedJson::array();
    const std::pair<const char*, bool> screens[] = {
        {"Loading", c_->loading->IsShowing},
        {"Home", c_->home->IsShowing},
        {"HomeDaily", c_->home->IsShowing && c_->home->Daily->group->alpha >= 1},
        {"MainMenu", c_->mainMenu->IsShowing},
        {"PlayGame", hud.isShow},
        {"Map", c_->map->IsShowing},
        {"Daily", c_->daily->IsShowing},
        {"Trophy", c_->trophy->isShow},
        {"Settings", c_->settings->IsShowing},
        {"Statistics", c_->statistics->IsShowing},
        {"CardPack", c_->cardPack->IsShowing},
        {"CardFace", c_->cardFace->IsShowing},
        {"BackGround", c_->backGround->IsShowing},
        {"Rate", c_->rate->IsShowing},
    };
    for (const auto& [name, shown] : screens)
        if (shown) j["screens"].push_back(name);
    // The preferences the settings and the pickers set, as stored.
    plat::PrefStore& prefs = platform_.prefs;
    plat::OrderedJson stored = plat::OrderedJson::object();
    for (const char* key : {"GAME_MODE", "HAND_MODE", "ORIENT_MODE", "CARD_BACK", "CARD_FACE", "BACK_GROUND"})
        stored[key] = prefs.GetInt(key, 0);
    stored["IS_OFF_MUSIC"] = prefs.GetString("IS_OFF_MUSIC", "");
    for (const char* key : {"FOUR_COLOUR_SUITS", "LARGE_CARD_INDICES"}) stored[key] = prefs.GetInt(key, 0);
    j["prefs"] = std::move(stored);
    j["map"] = MapState(*c_->map);
    j["mode"] = SceneManager::ModeName(c_->sceneManager->m_GameMode);
    j["columns"] = plat::OrderedJson::array();
    for (const auto& column : compute.Collums) j["columns"].push_back(column);
    j["cardFlip"] = compute.CardFlip;
    j["stock"] = draw.ListCardResult;
    j["waste"] = draw.ListCardDrawed;
    j["moves"] = hud.m_MoveCount;
    j["time"] = hud.m_Time;
    j["undo"] = compute.m_Undo.size();
    j["drawMode"] = GameData::MODEDRAW == GameData::eModeDraw::OneCard ? "OneCard" : "ThreeCard";
    j["hand"] = GameData::HandMode == GameData::Hand::RIGHT ? "RIGHT" : "LEFT";
    j["stockTap"] = draw.IsDrawEnabled();
    j["lost"] = hud.IsLoseShown();
    j["autoOffer"] = hud.IsAutoOfferShown();
    j["winnableDeals"] = board::WinnableDeal::Enabled();
    j["dealSearching"] = table.winnableDeal.Searching();
    j["dealProved"] = table.DealProved;
    {
        using Answer = board::StuckVerdict::Answer;
        const Answer a = table.stuckVerdict.Poll();
        j["stuckVerdict"] = a == Answer::Searching       ? "searching"
                            : a == Answer::StillWinnable ? "still winnable"
                            : a == Answer::UndoTo ? "undo " + std::to_string(table.stuckVerdict.StepsBack())
                            : a == Answer::NotFromTheDeal ? "not winnable from the deal"
                            : a == Answer::Unknown        ? "unknown"
                                                          : "";
    }
    j["popup"] = c_->popup->IsShown();
    j["level"] = c_->sceneManager->CurrentLevel;
    j["banner"] = platform_.ads->bannerShown();
    j["interstitial"] = platform_.ads->interstitialShown();
    j["daily"] = DailyJson();
    j["trophy"] = TrophyJson();
    j["statistics"] = c_->sceneManager->statistics.StateJson();
    j["anchors"] = plat::OrderedJson::array();
    for (const plat::Vec2& anchor : compute.PosCollums) j["anchors"].push_back(Point(anchor));
    j["stockPoint"] = Point(compute.PositionOrigin);
    j["wastePoint"] = Point(compute.PositionDraw);
    j["cardSize"] = plat::OrderedJson::array({GameData::CARD_WIDTH, GameData::CARD_HEIGHT});
    j["padding"] = GameData::CARD_PADDING_WIDTH;
    j["screen"] = plat::OrderedJson::array({platform_.screenWidth(), platform_.screenHeight()});
    // Nothing on the board moves, is dealt, lifted or flown home: every card is where its slot says.
    j["settled"] =
        !table.IsBoardMoving() && !table.isDealWaiting && !table.isShowAnimation && !hud.IsAutoCompleting();
    j["cards"] = plat::OrderedJson::array();
    for (const auto& card : table.Cards) {
        const plat::Vec3 p = card->position();
        plat::OrderedJson o = plat::OrderedJson::object();
        o["value"] = card->m_Value;
        o["collum"] = card->m_Collum;
        o["index"] = card->m_Index;
        o["faceUp"] = card->IsFlip;
        o["tap"] = card->Interactable();
        o["x"] = p.x;
        o["y"] = p.y;
        o["z"] = p.z;
        j["cards"].push_back(std::move(o));
    }
    // Tap areas of the controls a press can reach, in screen pixels from the top left.
    plat::Canvas& canvas = platform_.canvas;
    canvas.layout();
    j["controls"] = plat::OrderedJson::array();
    const std::vector<plat::UINode*> reachable = canvas.reachableControls();
    for (plat::UINode* control : reachable) {
        const plat::Rect r = canvas.tapRect(*control, reachable);
        plat::OrderedJson o = plat::OrderedJson::object();
        o["name"] = control->button->operation;
        if (control->button->operationArg) o["n"] = *control->button->operationArg;
        o["x"] = std::lround(r.x);
        o["y"] = std::lround(r.y);
        o["w"] = std::lround(r.w);
        o["h"] = std::lround(r.h);
        o["enabled"] = control->button->interactable && control->interactableInHierarchy();
        j["controls"].push_back(std::move(o));
    }
    return plat::dumpJson(j);  // a stored string that is not UTF-8 never stops the report
}

namespace {
const char* CupName(int type) {
    switch (type) {
        case DailyController::Brone:
            return "bronze";
        case DailyController::Silver:
            return "silver";
        case DailyController::Gold:
            return "gold";
        default:
            break;
    }
    return "none";
}
}  // namespace

// The month the calendar shows, its selected day and cup, and what its popups say.
plat::OrderedJson Scene::DailyJson() const {
    const DailyController& daily = *c_->daily;
    const int year = daily.Year();
    const int month = daily.CurrentMonth;
    const int first = DailyController::DayOfYear(year, month, 1);
    const int length = plat::Calendar::daysInMonth(year, month);
    plat::OrderedJson j = plat::OrderedJson::object();
    j["year"] = year;
    j["month"] = month;
    j["selected"] = daily.CurrentDaily >= first && daily.CurrentDaily < first + length
                        ? plat::OrderedJson(daily.CurrentDaily - first + 1)
                        : plat::OrderedJson(nullptr);
    j["selectedDayOfYear"] = daily.CurrentDaily;
    j["days"] = plat::OrderedJson::array();
    for (int d = 1; d <= length; ++d) {
        const DailyController::DayEntry entry = daily.Entry(first + d - 1);
        plat::OrderedJson o = plat::OrderedJson::object();
        o["day"] = d;
        o["solved"] = entry.done;
        o["stars"] = entry.star;
        o["time"] = entry.time;
        o["future"] = month == daily.MaxMonth && d > daily.Today;
        j["days"].push_back(std::move(o));
    }
    j["cup"] = CupName(daily.getNumOfGameInMonth(month)[1]);
    j["thisMonth"] = daily.ThisMonth->text->text;
    j["allTime"] = daily.AllTime->text->text;
    j["date"] = daily.CurrentDate->text->text;
    j["solvedText"] = daily.Solved->text->text;
    j["play"] = daily.ButtonPlayText->text->text;
    j["playEnabled"] = daily.ButtonPlay->button->interactable;
    j["firstMonth"] = daily.monthFirstInstall;
    j["savedDay"] = daily.dailySave;
    j["playingDay"] = daily.PlayingDaily;
    j["cupPopup"] = daily.IsCupPopupShown();
    j["warning"] = daily.IsCupPopupShown() && daily.Warning->active ? daily.WarningText() : std::string();
    j["cupTexts"] = plat::OrderedJson::array(
        {daily.BroneText->text->text, daily.SilverText->text->text, daily.GoldText->text->text});
    j["summary"] = daily.IsSummaryShown()
                       ? plat::OrderedJson(daily.Month->text->text + "\n" + daily.Info->text->text)
                       : plat::OrderedJson(nullptr);
    j["flourish"] = daily.IsFlourishShown();
    return j;
}

plat::OrderedJson Scene::TrophyJson() const {
    const TrophyController& trophy = *c_->trophy;
    plat::OrderedJson j = plat::OrderedJson::object();
    j["months"] = plat::OrderedJson::array();
    for (const auto& tile : trophy.Months) {
        plat::OrderedJson o = plat::OrderedJson::object();
        o["month"] = tile->month;
        o["enabled"] = tile->Enabled();
        o["solved"] = tile->numOfGameInMonth;
        o["cup"] = tile->Enabled() ? CupName(tile->cupType) : "none";
        j["months"].push_back(std::move(o));
    }
    j["detail"] = trophy.Month->text->text + "\n" + trophy.Info->text->text;
    return j;
}

// A card under others shows only the strip above the next card; tap the middle of that strip.
std::optional<plat::Vec2> Scene::cardTapPoint(int value) const {
    if (value < 0 || value >= GameData::NUMBER_CARD) return std::nullopt;
    const board::Table& table = *c_->table;
    const board::Card& card = *table.Cards[value];
    plat::Vec3 p = card.position();
    const int collum = card.m_Collum;
    if (collum >= 0 && collum < GameData::NUMBER_COLLUM) {
        const auto& column = c_->compute->Collums[collum];
        const int index = card.m_Index;
        if (index >= 0 && index + 1 < static_cast<int>(column.size())) {
            const float nextY = table.Cards[column[index + 1]]->position().y;
            const float strip = p.y - nextY;
            p.y = p.y + GameData::CARD_HEIGHT / 2 - strip / 2;
        }
    }
    return platform_.camera.worldToScreen(p.xy());
}

std::optional<plat::Vec2> Scene::columnPoint(int column) const {
    if (column < 0 || column >= GameData::TOTAL_COLLUM) return std::nullopt;
    return platform_.camera.worldToScreen(c_->compute->PosCollums[column]);
}

std::optional<plat::Vec2> Scene::stockPoint() const {
    return platform_.camera.worldToScreen(c_->drawCard->gameObject->position().xy());
}

}  // namespace app
