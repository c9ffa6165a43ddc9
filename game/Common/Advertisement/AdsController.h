#pragma once
// The ad service: the one wrapper around the ads mediation SDK. It starts the SDK in the start scene's ads
// phase, keeps one rewarded and one interstitial ad loaded, shows them with a completion callback, mutes
// the game while an ad covers the screen, relays revenue and readiness, and opens the current scene's ad
// windows. Lives across scene loads, in the container's global context.
#include <functional>
#include <string>
#include <vector>

#include "Common/Advertisement/AdsData.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace Common::Balance {
class IBalanceReader;
}
namespace ResourceManager {
class AssetLoader;
}
namespace Utils::Timer {
class TweenTimer;
}

namespace Common::Advertisement {

class IAdsProfile;
class IAdsWindowController;
class InterstitialController;

using AdsCallback = std::function<void(const AdsOutputParams&)>;

class AdsController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr const char* kBalanceKey = "AdBalance";
    // Seconds before a failed load is tried again.
    static constexpr float kReloadDelay = 3.0f;

    AdsController();
    ~AdsController() override;

    // Queues "AdBalance".
    Korvex::OperationStatus PreInit() override;
    // Starts the SDK (in debug mode only the flags are set).
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();

    // The two show operations; a callback is called only for an ad that was shown to its end (see the
    // failure cases in the .cpp).
    void ShowInterstitial(AdsCallback callback, const AdsInputParams& input);
    void ShowRewardedVideo(AdsCallback callback, const AdsInputParams& input);
    // Like ShowRewardedVideo without the view count and the pacing restart; a null callback keeps the
    // pending one.
    void ShowRewardedInstance(AdsCallback callback, const AdsInputParams& input);

    [[nodiscard]] bool IsInterstitialAdReady() const;
    [[nodiscard]] bool IsInterAdReady() const { return IsInterstitialAdReady(); }
    [[nodiscard]] bool IsRewardedAdReady() const;
    [[nodiscard]] bool IsRewardReady() const { return IsRewardedAdReady(); }

    // True once the SDK start has been requested (at once in debug mode), or the SDK has reported.
    [[nodiscard]] bool IsSdkInitialized() const { return m_IsSdkInitialized; }
    void SetIsSdkInitialized(bool value) { m_IsSdkInitialized = value; }
    // True once the SDK has reported that it is initialised, and always in debug mode.
    [[nodiscard]] bool IsSdkFullyInitialized() const { return m_IsSdkFullyInitialized || m_IsDebug; }
    [[nodiscard]] bool IsDebug() const { return m_IsDebug; }
    void SetIsDebug(bool value) { m_IsDebug = value; }
    [[nodiscard]] static bool IsEnabled() { return true; }
    [[nodiscard]] const AdBalanceDto& GetAdBalanceDto() const { return m_Balance; }
    [[nodiscard]] const AdsKeys& Keys() const { return m_Keys; }

    void LoadInterstitial();
    void LoadRewardedAd();
    void SetDebugAds(bool value) { m_Keys.DebugAds = value; }
    void SetEnableAds(bool value) { m_Keys.EnabledAds = value; }
    void ShowDummyWindow(const std::string& key, std::function<void()> onClosed);
    // The simulated SDK start-up: `SdkLoadingDelay` seconds of wall clock, then IsSdkInitialized.
    void StartFakeSdkInitializationTimer();

    // The listener volume from before the shown ad.
    [[nodiscard]] float SavedVolume() const { return m_SavedVolume; }
    // The current scene's ad windows, none while it has none; looked up at each scene load (a test may
    // hand in its own, a component implementing IAdsWindowController).
    [[nodiscard]] IAdsWindowController* WindowController();
    void SetWindowController(Engine::Component* windows) {
        m_WindowController = Engine::Ref<Engine::Component>(windows);
    }

    Engine::Event<const RevenueEvent&>& RewardedRevenue() { return m_RewardedRevenue; }
    Engine::Event<const RevenueEvent&>& InterstitialRevenue() { return m_InterstitialRevenue; }
    Engine::Event<bool>& OnRewardedAdAvailableChange() { return m_OnRewardedAdAvailableChange; }
    // Hooks.
    std::function<void()> OnRewardedAdShown;
    std::function<void()> OnInterstitialAdShown;
    std::function<void()> OnSomeAdCatchScreen;
    std::function<void()> OnSomeAdReturnScreen;

    // A setting of the scene object: every ad is the dummy window, the SDK counts as ready at once.
    bool m_IsDebug = false;
    Common::Balance::IBalanceReader* m_BalanceReader = nullptr;
    ::ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    // The interstitial pacing, found in the scenes when first needed (a test may set it).
    Engine::Ref<InterstitialController> m_InterstitialController;
    // The player's monetisation profile; none while no profile controller is in the container.
    // The player's profile, a start-scene component (none in a scene without it).
    std::vector<Engine::Ref<IAdsProfile>> m_Profile;
    [[nodiscard]] IAdsProfile* Profile() const {
        return m_Profile.empty() ? nullptr : m_Profile.front().Get();
    }

private:
    [[nodiscard]] InterstitialController* Pacing();
    void ReadBalance();
    void OnSdkInitialized();
    void RegisterInterstitialCallbacks();
    void RegisterRewardedCallbacks();
    void ShowRewardedInner(AdsCallback callback, const AdsInputParams& input);
    void FindWindowController();
    // The volume goes to 0 for a shown ad; it is saved only while no ad holds it.
    void MuteForAd();
    void RestoreVolume();
    static void Raise(const std::function<void()>& hook);
    Engine::Routine LoadAfterDelay(bool rewarded);

    ::ResourceManager::Runtime::StringKeyEvaluator m_BalanceKey;
    AdBalanceDto m_Balance;
    AdsKeys m_Keys;
    bool m_IsSdkInitialized = false;
    bool m_IsSdkFullyInitialized = false;
    AdsCallback m_InterstitialCallback;
    std::string m_InterstitialPlace;
    AdsCallback m_RewardedCallback;
    std::string m_RewardedPlace;
    float m_SavedVolume = 1.0f;
    bool m_VolumeHeld = false;
    Engine::Ref<Engine::Component> m_WindowController;
    std::unique_ptr<::Utils::Timer::TweenTimer> m_FakeSdkTimer;
    Engine::ScopedConnection m_SceneLoaded;
    Engine::Event<const RevenueEvent&> m_RewardedRevenue;
    Engine::Event<const RevenueEvent&> m_InterstitialRevenue;
    Engine::Event<bool> m_OnRewardedAdAvailableChange;
};

} // namespace Common::Advertisement
