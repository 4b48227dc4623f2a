#pragma once
// Names of every picture and clip the game loads, as written by tools/artgen.
//
// A name is "group/name"; the assets folder holds group/name.webp or group/name@2x.webp (the
// density suffix divides the pixel size into the natural size; a .png stands in for a .webp), or
// group/name.ogg for clips (a .wav stands in).
// Board pictures are sized in board pixels (100 to a world unit); interface pictures in canvas
// units of the 800 x 1280 portrait reference canvas. docs/assets.md describes each one.

#include <string>
#include <string_view>
#include <vector>

namespace assets {

// ---- counts -----------------------------------------------------------------------------------

inline constexpr int kFaceCount = 40;        // fixed faces, card values 0..39 (Ace..Ten)
inline constexpr int kCourtSetCount = 16;    // court-card sets; set 0 is the default
inline constexpr int kCourtsPerSet = 12;     // picture k shows card value 40 + k
inline constexpr int kBackCount = 32;        // card backs; back 0 is the default
inline constexpr int kBackgroundCount = 22;  // table backgrounds; 0 is the default
inline constexpr int kClipCount = 8;
inline constexpr int kSuitCount = 4;  // drop effects, one per suit

// ---- sizes ------------------------------------------------------------------------------------

inline constexpr float kCardWidth = 100;  // board pixels: a card, a marker, the hint frame
inline constexpr float kCardHeight = 140;
inline constexpr float kBackgroundSize = 800;       // board pixels, square; scale by long side / 800
inline constexpr float kBackgroundThumbSize = 120;  // canvas units, square
inline constexpr float kCourtPreviewWidth = 200;    // canvas units: a face set's picker preview
inline constexpr float kCourtPreviewHeight = 150;

// ---- name building ----------------------------------------------------------------------------

namespace detail {
constexpr std::string numbered(std::string_view prefix, int n, int digits) {
    std::string s(prefix);
    std::string d;
    if (n < 0) n = 0;
    do {
        d.insert(d.begin(), static_cast<char>('0' + n % 10));
        n /= 10;
    } while (n > 0);
    while (static_cast<int>(d.size()) < digits) d.insert(d.begin(), '0');
    return s + d;
}
}  // namespace detail

// Fixed card face of value 0..39 (rank = value / 4, suit = value % 4).
constexpr std::string faceName(int value) {
    return detail::numbered("cards/face_", value, 2);
}

// Court-card picture k (0..11: Jacks 0..3, Queens 4..7, Kings 8..11, suit = k % 4) of set 0..15.
// It has no file of its own: it is made when loaded from courtLayers (Card::LayerCourtPictures).
constexpr std::string courtName(int set, int k) {
    return detail::numbered("courts/set_", set, 2) + detail::numbered("_", k, 2);
}
// A set's picture of rank 0..2 (Jack, Queen, King) without the index and the roundel's suit: the
// four suits of a rank share it.
constexpr std::string courtArtName(int set, int rank) {
    std::string name = detail::numbered("courts/set_", set, 2);
    name.append(rank == 0 ? "_jack" : rank == 1 ? "_queen" : "_king");
    return name;
}
// The picture of card value 40..51 in a set.
constexpr std::string courtNameForValue(int set, int value) {
    return courtName(set, value - 40);
}
// Face styles (bits): 1 green clubs and blue diamonds, 2 large indices. Style 0 is the usual deck;
// another style has its own pictures only for the cards it changes.
inline constexpr int kFourColourStyle = 1;
inline constexpr int kLargeIndexStyle = 2;
inline constexpr int kFaceStyleCount = 4;
constexpr bool StyleChangesCard(int style, int value) {
    if (style <= 0 || style >= kFaceStyleCount) return false;
    return (style & kLargeIndexStyle) != 0 || value % 4 == 1 || value % 4 == 3;
}
// The style whose picture of card value 0..51 a style shows: the four colours change only clubs
// and diamonds, so a spade or a heart shows the picture of the style without them.
constexpr int pictureStyle(int style, int value) {
    return value % 4 == 1 || value % 4 == 3 ? style : style & ~kFourColourStyle;
}
// Whether the picture of a card value in a style is a file of that style's own (written once).
constexpr bool StyleHasOwnPicture(int style, int value) {
    return StyleChangesCard(style, value) && pictureStyle(style, value) == style;
}
// The fixed face of value 0..39 in another style.
constexpr std::string styledFaceName(int style, int value) {
    return detail::numbered("cards/face_s", pictureStyle(style, value), 1) + detail::numbered("_", value, 2);
}
// Court picture k's index and roundel suit in a style (0 the usual one), on fresh paper: laid over
// a set's rank picture it makes the court card, and in another style over the court card it
// restyles it.
constexpr std::string courtIndexName(int style, int k) {
    return detail::numbered("cards/court_index_s", pictureStyle(style, 40 + k), 1) +
           detail::numbered("_", k, 2);
}
// The files court picture k of a set is made of, bottom first.
inline std::vector<std::string> courtLayers(int set, int k) {
    return {courtArtName(set, k / 4), courtIndexName(0, k)};
}
// A face set's picker preview: its Jack, Queen and King of hearts, fanned.
constexpr std::string courtPreviewName(int set) {
    return detail::numbered("courts/preview_", set, 2);
}

// Card back 0..31 (its own picture also serves as the picker preview).
constexpr std::string backName(int i) {
    return detail::numbered("backs/back_", i, 2);
}

// Table background 0..21 and its picker preview.
constexpr std::string backgroundName(int i) {
    return detail::numbered("backgrounds/bg_", i, 2);
}
constexpr std::string backgroundThumbName(int i) {
    return backgroundName(i) + "_thumb";
}

// Drop effect of a suit 0..3 (240 x 240 canvas units, centred on the card).
constexpr std::string dropEffectName(int suit) {
    return detail::numbered("effects/drop_", suit, 1);
}
// A drop effect is a glow around a card's edge: the card's size and a margin all round (board pixels).
inline constexpr float kDropEffectMargin = 14;
inline constexpr float kDropEffectWidth = kCardWidth + 2 * kDropEffectMargin;
inline constexpr float kDropEffectHeight = kCardHeight + 2 * kDropEffectMargin;

// Sound clip 0..7 (the loader adds ".wav").
constexpr std::string clipName(int i) {
    return detail::numbered("sounds/clip_", i, 1);
}
enum Clip : int {
    kClipSortCard = 0,
    kClipWrong = 1,
    kClipWin = 2,
    kClipLose = 3,
    kClipButton = 4,
    kClipAutoWin = 5,
    kClipHint = 6,
    kClipAutoWinLoop = 7,  // loops seamlessly
};

// Fonts, relative to the assets folder.
inline constexpr std::string_view kFontRegular = "fonts/DejaVuSans.ttf";
inline constexpr std::string_view kFontBold = "fonts/DejaVuSans-Bold.ttf";

// ---- single pictures --------------------------------------------------------------------------

struct PictureName {
    std::string_view name;
    float width;  // natural size
    float height;
};

// Board (board pixels). The hint frame is drawn on top of the card it marks, same place and size.
inline constexpr PictureName kHint{"cards/hint", 100, 140};
inline constexpr PictureName kMarkerColumn{"cards/marker_column", 100, 140};
inline constexpr PictureName kMarkerFoundation{"cards/marker_foundation", 100, 140};
inline constexpr PictureName kStock{"cards/stock", 100, 140};  // the empty stock: tap to recycle
// The soft shadow under a lifted card: the card's outline blurred, a margin all round.
inline constexpr float kDragShadowMargin = 14;
inline constexpr PictureName kDragShadow{"cards/shadow", kCardWidth + 2 * kDragShadowMargin,
                                         kCardHeight + 2 * kDragShadowMargin};

// Game screen (canvas units).
inline constexpr PictureName kBtnNewGame{"ui/btn_new_game", 120, 120};
inline constexpr PictureName kBtnHint{"ui/btn_hint", 120, 120};
inline constexpr PictureName kBtnUndo{"ui/btn_undo", 120, 120};
inline constexpr PictureName kBtnAuto{"ui/btn_auto", 120, 120};  // undo button while auto-complete is offered
inline constexpr PictureName kBtnSettings{"ui/btn_settings", 120, 120};
inline constexpr PictureName kBtnBack{"ui/btn_back", 84,
                                      84};                   // back to home, at the size it shows in portrait
inline constexpr PictureName kBtnBox{"ui/btn_box", 84, 84};  // button-box toggle, at the size it shows
inline constexpr PictureName kBar{"ui/bar", 800, 150};       // translucent bar, stretches sideways
inline constexpr PictureName kBarSide{"ui/bar_side", 150, 800};  // landscape side bar, stretches upwards
inline constexpr PictureName kDailyBanner{"ui/daily_banner", 640, 90};

// Result popup, lost panel, auto-complete offer (canvas units).
inline constexpr PictureName kPopupPanel{"popup/panel", 600, 720};
inline constexpr PictureName kPopupPanelSmall{"popup/panel_small", 600, 420};
inline constexpr PictureName kPopupRibbon{"popup/ribbon", 540, 120};
inline constexpr PictureName kPopupStarOn{"popup/star_on", 150, 150};
inline constexpr PictureName kPopupStarOff{"popup/star_off", 150, 150};
inline constexpr PictureName kPopupRecord{"popup/record", 240, 110};
inline constexpr PictureName kPopupBtnRetry{"popup/btn_retry", 130, 130};
inline constexpr PictureName kPopupBtnNext{"popup/btn_next", 130, 130};
inline constexpr PictureName kPopupBtnMenu{"popup/btn_menu", 130, 130};
inline constexpr PictureName kPopupBtnContinue{"popup/btn_continue", 130, 130};
inline constexpr PictureName kPopupBtnNewDeal{"popup/btn_new_deal", 130, 130};
inline constexpr PictureName kPopupBtnYes{"popup/btn_yes", 130, 130};
inline constexpr PictureName kPopupBtnNo{"popup/btn_no", 130, 130};
inline constexpr PictureName kPopupBtnClose{"popup/btn_close", 72, 72};  // the lost panel's close cross
inline constexpr PictureName kPopupBtnPill{"popup/btn_pill", 280, 96};   // green, for a text label
inline constexpr PictureName kPopupBtnPillBlue{"popup/btn_pill_blue", 280, 96};
inline constexpr PictureName kPopupBtnPillGrey{"popup/btn_pill_grey", 280, 96};
inline constexpr PictureName kPopupIconLose{"popup/icon_lose", 160, 160};
inline constexpr PictureName kPopupIconAuto{"popup/icon_auto", 160, 160};
inline constexpr PictureName kPopupMedal[3] = {
    {"popup/medal_0", 64, 64}, {"popup/medal_1", 64, 64}, {"popup/medal_2", 64, 64}};

// Popup digits in three styles: 0 for the Arcade and Daily times and the level (Number),
// 1 for the Classic best times (Number1), 2 for the Classic time of this game (Number2).
inline constexpr int kDigitStyleCount = 3;
inline constexpr float kPopupDigitWidth[kDigitStyleCount] = {48, 36, 60};
inline constexpr float kPopupDigitHeight[kDigitStyleCount] = {68, 50, 84};
constexpr std::string popupDigitName(int style, int digit) {
    return detail::numbered("popup/digit_", style, 1) + detail::numbered("_", digit, 1);
}
// A colon in each style (same height as the digits, 0.45 of their width), e.g. between minutes and seconds.
constexpr std::string popupColonName(int style) {
    return detail::numbered("popup/colon_", style, 1);
}

// Home screen, loading overlay, rate prompt (canvas units).
inline constexpr PictureName kTitlePortrait{"home/title_portrait", 680, 300};
inline constexpr PictureName kTitleLandscape{"home/title_landscape", 900, 200};
inline constexpr PictureName kLoadingBack{"home/loading_back", 520, 40};
inline constexpr PictureName kLoadingFill{"home/loading_fill", 520, 40};  // fill image, left to right
inline constexpr PictureName kHomeBtnArcade{"home/btn_arcade", 440, 130};
inline constexpr PictureName kHomeBtnClassic{"home/btn_classic", 440, 130};
inline constexpr PictureName kHomeBtnDaily{"home/btn_daily", 440, 130};
inline constexpr PictureName kHomeBtnSettings{"home/btn_settings", 110, 110};
inline constexpr PictureName kHomeBtnMore{"home/btn_more", 110, 110};
inline constexpr PictureName kHomeBtnRate{"home/btn_rate", 110, 110};
inline constexpr PictureName kHomeBtnReload{"home/btn_reload", 110, 110};
inline constexpr PictureName kHomeBtnQuit{"home/btn_quit", 110, 110};
inline constexpr PictureName kHomeBtnStats{"home/btn_stats", 110, 110};  // the statistics: a bar chart
inline constexpr PictureName kRateStars{"home/rate_stars", 420, 90};

// Arcade map (canvas units).
inline constexpr PictureName kLevelOpen{"map/level_open", 138, 199};
inline constexpr PictureName kLevelLocked{"map/level_locked", 138, 199};
inline constexpr PictureName kMapStarOn{"map/star_on", 40, 40};
inline constexpr PictureName kMapStarOff{"map/star_off", 40, 40};
inline constexpr PictureName kStageLabel{"map/stage_label", 100, 28};
inline constexpr PictureName kGift{"map/gift", 60, 60};
inline constexpr PictureName kGiftOpen{"map/gift_open", 120, 130};
inline constexpr PictureName kMapArrowLeft{"map/arrow_left", 96, 96};
inline constexpr PictureName kMapArrowRight{"map/arrow_right", 96, 96};
inline constexpr PictureName kMapDotOn{"map/dot_on", 24, 24};
inline constexpr PictureName kMapDotOff{"map/dot_off", 24, 24};
inline constexpr PictureName kMapHeader{"map/header", 520, 100};
inline constexpr float kMapDigitWidth = 28, kMapDigitHeight = 40;
constexpr std::string mapDigitName(int digit) {
    return detail::numbered("map/digit_", digit, 1);
}

// Daily calendar and trophies (canvas units). Cups, cup flourish and veil are white for tinting.
inline constexpr PictureName kDailyPanel{"daily/panel", 760, 740};
inline constexpr PictureName kDailyLowerPortrait{"daily/lower_portrait", 740, 450};
inline constexpr PictureName kDailyLowerLandscape{"daily/lower_landscape", 515, 450};
inline constexpr PictureName kTrophyLowerLandscape{"daily/trophy_lower_landscape", 460, 570};
inline constexpr PictureName kDayCell{"daily/cell", 96, 88};
inline constexpr PictureName kDayVeil{"daily/cell_veil", 96, 88};
inline constexpr PictureName kDayToday{"daily/today_ring", 96, 88};     // rings today's cell
inline constexpr PictureName kDailyBtnPlay{"daily/btn_play", 260, 90};  // dark pill under the coloured label
inline constexpr PictureName kDaySolved{"daily/solved", 64, 64};
inline constexpr PictureName kCup{"daily/cup", 150, 170};
inline constexpr PictureName kCupWin{"daily/cup_win", 420, 420};
inline constexpr PictureName kDailyArrowLeft{"daily/arrow_left", 80, 80};
inline constexpr PictureName kDailyArrowRight{"daily/arrow_right", 80, 80};
inline constexpr PictureName kDailyBtnTrophy{"daily/btn_trophy", 110, 110};
inline constexpr PictureName kDailyBtnClose{"daily/btn_close", 90, 90};
inline constexpr PictureName kMonthTile{"daily/month_tile", 170, 190};
inline constexpr PictureName kWeekdays{"daily/weekdays", 700, 44};  // S M T W T F S, Sunday first
inline constexpr float kDayDigitWidth = 26, kDayDigitHeight = 38;
constexpr std::string dayDigitName(int digit) {
    return detail::numbered("daily/digit_", digit, 1);
}

// Settings and pickers (canvas units).
inline constexpr PictureName kCheckOn{"settings/check_on", 72, 72};
inline constexpr PictureName kCheckOff{"settings/check_off", 72, 72};
inline constexpr PictureName kSoundOn{"settings/sound_on", 120, 120};
inline constexpr PictureName kSoundOff{"settings/sound_off", 120, 120};
inline constexpr PictureName kPickerLocked{"settings/locked", 100, 140};  // a picker item not yet won
inline constexpr PictureName kPickerChosen{"settings/chosen", 60, 60};    // mark of the chosen item

// Arcade rewards, in the order of the reward list: 0 card faces, 1 background, 2 card back.
inline constexpr PictureName kReward[3] = {
    {"rewards/face", 520, 520}, {"rewards/background", 520, 520}, {"rewards/back", 520, 520}};

// Every single picture above, for tools that walk them all.
inline constexpr PictureName kAllSingles[] = {
    kHint,
    kMarkerColumn,
    kMarkerFoundation,
    kStock,
    kDragShadow,
    kBtnNewGame,
    kBtnHint,
    kBtnUndo,
    kBtnAuto,
    kBtnSettings,
    kBtnBack,
    kBtnBox,
    kBar,
    kBarSide,
    kDailyBanner,
    kPopupPanel,
    kPopupPanelSmall,
    kPopupRibbon,
    kPopupStarOn,
    kPopupStarOff,
    kPopupRecord,
    kPopupBtnRetry,
    kPopupBtnNext,
    kPopupBtnMenu,
    kPopupBtnContinue,
    kPopupBtnNewDeal,
    kPopupBtnYes,
    kPopupBtnNo,
    kPopupBtnClose,
    kPopupBtnPill,
    kPopupBtnPillBlue,
    kPopupBtnPillGrey,
    kPopupIconLose,
    kPopupIconAuto,
    kPopupMedal[0],
    kPopupMedal[1],
    kPopupMedal[2],
    kTitlePortrait,
    kTitleLandscape,
    kLoadingBack,
    kLoadingFill,
    kHomeBtnArcade,
    kHomeBtnClassic,
    kHomeBtnDaily,
    kHomeBtnSettings,
    kHomeBtnMore,
    kHomeBtnRate,
    kHomeBtnReload,
    kHomeBtnQuit,
    kHomeBtnStats,
    kRateStars,
    kLevelOpen,
    kLevelLocked,
    kMapStarOn,
    kMapStarOff,
    kStageLabel,
    kGift,
    kGiftOpen,
    kMapArrowLeft,
    kMapArrowRight,
    kMapDotOn,
    kMapDotOff,
    kMapHeader,
    kDailyPanel,
    kDailyLowerPortrait,
    kDailyLowerLandscape,
    kTrophyLowerLandscape,
    kDayCell,
    kDayVeil,
    kDaySolved,
    kCup,
    kCupWin,
    kDailyArrowLeft,
    kDailyArrowRight,
    kDailyBtnTrophy,
    kDailyBtnClose,
    kMonthTile,
    kWeekdays,
    kDayToday,
    kDailyBtnPlay,
    kCheckOn,
    kCheckOff,
    kSoundOn,
    kSoundOff,
    kPickerLocked,
    kPickerChosen,
    kReward[0],
    kReward[1],
    kReward[2],
};

}  // namespace assets
