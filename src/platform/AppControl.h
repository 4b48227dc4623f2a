#pragma once
#include <string>
#include <vector>

namespace plat {

// Application control as the game asks for it; the frame loop carries the requests out between
// frames.
class AppControl {
public:
    void quit() { quitRequested = true; }
    void reloadFirstScene() { reloadRequested = true; }
    // A phone hint: lock to portrait or let the screen rotate. On desktop a locked window keeps a
    // portrait shape.
    void setPortraitLock(bool locked) {
        portraitLocked = locked;
        lockChanged = true;
    }
    // Hands a configured store link to the OS (logged when headless).
    void openUrl(const std::string& url) { urlsOpened.push_back(url); }

    bool quitRequested = false;
    bool reloadRequested = false;
    bool portraitLocked = false;
    bool lockChanged = false;
    std::vector<std::string> urlsOpened;  // taken and emptied by the frame loop
};

}  // namespace plat
