#pragma once
// The testers' ad buttons beside the debug menu: raw ads with no placement (`AdsTester`), a rewarded ad,
// a paced interstitial and the banner switch (`TestCanvas`), and the button that opens the ads SDK's
// mediation debugger (`MediationDebuggerCheat`).
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {
class Button;
}
namespace Common::Advertisement {
class AdsController;
class BannerController;
class InterstitialController;
struct AdsOutputParams;
} // namespace Common::Advertisement

namespace Common::Testing {

class AdsTester final : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    // The container's init: binds the two buttons.
    void TesselInit();
    void ShowInter();
    void ShowReward();

    Engine::Ref<Engine::UI::Button> m_ShowInterButton;
    Engine::Ref<Engine::UI::Button> m_ShowRewardButton;
    Engine::Ref<Common::Advertisement::AdsController> m_AdsController;

private:
    Engine::ScopedConnection m_Inter;
    Engine::ScopedConnection m_Reward;
};

class TestCanvas final : public Engine::Component, public Korvex::InitControlEntity {
    DIGSITE_REFLECTED;

public:
    void Init() override;
    void OnRewardButtonClicked();
    void OnInterstitialButtonClicked();
    // Switches the banner off, and on the next tap on again (which, once switched off, leaves it hidden).
    void OnBannerViewClicked();
    void OnComplete(const Common::Advertisement::AdsOutputParams& result);
    void OnInterComplete(const Common::Advertisement::AdsOutputParams& result);
    [[nodiscard]] bool Enabled() const { return m_Enabled; }

    Engine::Ref<Engine::UI::Button> m_RewardButton;
    Engine::Ref<Engine::UI::Button> m_InterstitialButton;
    Engine::Ref<Engine::UI::Button> m_BannerButton;
    Engine::Ref<Common::Advertisement::InterstitialController> m_InterstitialController;
    Engine::Ref<Common::Advertisement::AdsController> m_AdsController;
    Engine::Ref<Common::Advertisement::BannerController> m_BannerController;

private:
    bool m_Enabled = true;
    Engine::ScopedConnection m_Reward;
    Engine::ScopedConnection m_Inter;
    Engine::ScopedConnection m_Banner;
};

class MediationDebuggerCheat final : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    // Binds the button to ShowDebugger, replacing an earlier binding.
    void Init();
    void ShowDebugger();
    // The scene set-up's binding of the button.
    void Start() override { Init(); }

    Engine::Ref<Engine::UI::Button> m_MediationDebuggerButton;

private:
    Engine::ScopedConnection m_Click;
};

} // namespace Common::Testing
