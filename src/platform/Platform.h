#pragma once
#include <memory>
#include <string>

#include "platform/Ads.h"
#include "platform/AppControl.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Calendar.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Keys.h"
#include "platform/PointerRouter.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "platform/Ui.h"

namespace plat {

// Every engine service the game uses, in one place. The frame loop (or a test) owns it; the game
// reaches it through plat::P(), which is valid while a Platform exists.
class Platform {
public:
    Platform(Backend& backend, std::unique_ptr<PrefStore> prefs, std::string assetsDirectory);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Backend& backend;
    std::unique_ptr<PrefStore> prefsOwned;
    PrefStore& prefs;
    World world;
    Camera camera;
    Canvas canvas;
    PointerRouter pointer;
    Tweens tweens;
    Clock clock;
    Keys keys;
    Random random;
    Calendar calendar;
    Assets assets;
    AppControl app;
    AudioDevice& audio;
    std::unique_ptr<AdService> ads;  // the offline provider unless replaced

    int screenWidth() const { return camera.screenWidth; }
    int screenHeight() const { return camera.screenHeight; }
    bool landscape() const { return screenWidth() > screenHeight(); }
};

Platform& P();

}  // namespace plat
