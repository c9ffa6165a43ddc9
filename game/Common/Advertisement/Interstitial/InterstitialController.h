#pragma once
// The interstitial pacing: a cooldown, a tap count and a task threshold that a paced request passes
// before an interstitial is shown, with the lasting switches of the player's profile. Lives across scene
// loads, in the container's global context.
#include <memory>
#include <optional>
#include <vector>

#include "Common/Advertisement/AdsController.h"
#include "Utils/Timer/MasterTimer.h"
#include "engine/core/World.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Common::Advertisement {

// An interstitial was shown through the pacing; payload: the profile's total.
struct InterstitialShowSignal {};

class InterstitialController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr float kDefaultCooldown = 60.0f;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    // The paced show: the gates, then the ad service's interstitial.
    void ShowInterstitial(AdsCallback callback, const AdsInputParams& input);
    void AddTap();
    void SetCompleteTask(int32_t task) { m_CurrentTask = task; }
    void Disable();
    void SetInterstitialEnabledByOldPurchases(bool hasPurchases);
    [[nodiscard]] int32_t GetInterstitialViewedCount() const;
    void StartNewTimeToShowTimer();
    void OnInterstitialComplete(const AdsOutputParams& result);

    [[nodiscard]] bool IsEnabled() const { return m_Enabled; }
    [[nodiscard]] bool IsBetweenAds() const { return m_BetweenAds; }
    [[nodiscard]] float Cooldown() const { return m_Cooldown; }
    [[nodiscard]] float TimeLeft() const { return m_Timer ? m_Timer->Timer() : 0.0f; }

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // The ad service, found in the scenes when first needed (a test may set it).
    Engine::Ref<AdsController> m_AdsController;
    [[nodiscard]] AdsController* Ads() {
        if (!m_AdsController) {
            m_AdsController = Engine::FindObjectOfType<AdsController>(true);
        }
        return m_AdsController.Get();
    }
    // The player's monetisation profile; none while no profile controller is in the container.
    // The player's profile, a start-scene component (none in a scene without it).
    std::vector<Engine::Ref<IAdsProfile>> m_Profile;
    [[nodiscard]] IAdsProfile* Profile() const {
        return m_Profile.empty() ? nullptr : m_Profile.front().Get();
    }
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    bool m_Enabled = false;
    int32_t m_TapsNeeded = 0;
    int32_t m_FirstTask = 0;
    float m_Cooldown = 0;
    bool m_DisableByOldPurchases = false;
    std::optional<Utils::Timer::MasterTimer> m_Timer;
    int32_t m_Taps = 0;
    int32_t m_CurrentTask = 0;
    bool m_BetweenAds = false;
};

} // namespace Common::Advertisement
