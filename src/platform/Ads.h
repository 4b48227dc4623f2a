#pragma once
#include <cstdint>
#include <functional>

namespace plat {

class Clock;
class UINode;

// Banner and full-screen interstitial advertising. Notifications arrive on the frame thread.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual bool bannerShown() const = 0;
    virtual void loadInterstitial() = 0;
    virtual bool interstitialLoaded() const = 0;
    virtual void showInterstitial() = 0;  // does nothing unless loaded
    virtual bool interstitialShown() const = 0;
    // A scene reload: hides everything, forgets loads under way and drops the notifications (they
    // belong to the old scene).
    virtual void reset() = 0;

    std::function<void()> onBannerLoaded;
    std::function<void()> onInterstitialLoaded;
    std::function<void()> onInterstitialFailed;
    std::function<void()> onInterstitialClosed;
};

// The built-in provider: offline and local. Loads succeed after loadDelay seconds (or fail when
// failLoads is set); the interstitial is a full-screen panel with a close control, the banner a
// strip at the bottom, both under `overlay` (a node on top of every screen).
class OfflineAdProvider : public AdService {
public:
    OfflineAdProvider(Clock& clock, UINode& overlay);
    ~OfflineAdProvider() override;
    OfflineAdProvider(const OfflineAdProvider&) = delete;
    OfflineAdProvider& operator=(const OfflineAdProvider&) = delete;
    double loadDelay = 0.5;  // seconds
    bool failLoads = false;  // test switch

    void showBanner() override;
    void hideBanner() override;
    bool bannerShown() const override;
    void loadInterstitial() override;
    bool interstitialLoaded() const override { return loaded_; }
    void showInterstitial() override;
    bool interstitialShown() const override;
    void closeInterstitial();  // what the close control does
    void reset() override;

private:
    void notify(const std::function<void()>& callback);
    Clock& clock_;
    UINode& overlay_;
    UINode* banner_;
    UINode* interstitial_;
    std::uint64_t loadTimer_ = 0;  // pending clock timers (0: none)
    std::uint64_t bannerTimer_ = 0;
    bool loading_ = false;
    bool loaded_ = false;
};

}  // namespace plat
