/*
 * Wires test buttons to the ad services and logs what comes back. Each component binds its buttons
 * in its init method and keeps the connections as members; a click then calls an injected
 * controller or, for the mediation debugger, the ads SDK directly. The two ad testers differ in
 * their callbacks: AdsTester's use no instance state, while TestCanvas passes its own methods
 * wrapped in WhileAlive.
 */
#include "Common/Testing/AdTesters.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/Advertisement/AdsController.h"
#include "Common/Advertisement/Banner/BannerController.h"
#include "Common/Advertisement/Interstitial/InterstitialController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/AliveCallback.h"
#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"
#include "engine/ui/Button.h"

// The name given to InitMethod has to match the registered method name, as the two are linked only
// by this string.
DIGSITE_TYPE(Common::Testing::AdsTester, "Common.Testing.AdsTester")
    .Marker(Tessel::MonoController().InitMethod("TesselInit"))
    .Method("TesselInit", &Common::Testing::AdsTester::TesselInit)
    .Field("m_ShowInterButton", &Common::Testing::AdsTester::m_ShowInterButton)
    .Field("m_ShowRewardButton", &Common::Testing::AdsTester::m_ShowRewardButton)
    .Field("m_AdsController", &Common::Testing::AdsTester::m_AdsController, Tessel::Inject{});
// The stage marker places Init in the core scene's init phase. The three controllers are marked
// for injection, and the click handlers still check them for null before use.
DIGSITE_TYPE(Common::Testing::TestCanvas, "Common.Testing.TestCanvas")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(2000))
    .Field("m_RewardButton", &Common::Testing::TestCanvas::m_RewardButton)
    .Field("m_InterstitialButton", &Common::Testing::TestCanvas::m_InterstitialButton)
    .Field("m_BannerButton", &Common::Testing::TestCanvas::m_BannerButton)
    .Field("m_InterstitialController", &Common::Testing::TestCanvas::m_InterstitialController,
           Tessel::Inject{})
    .Field("m_AdsController", &Common::Testing::TestCanvas::m_AdsController, Tessel::Inject{})
    .Field("m_BannerController", &Common::Testing::TestCanvas::m_BannerController, Tessel::Inject{});
DIGSITE_TYPE(Common::Testing::MediationDebuggerCheat, "Common.Testing.MediationDebuggerCheat")
    .Field("m_MediationDebuggerButton", &Common::Testing::MediationDebuggerCheat::m_MediationDebuggerButton);

namespace Common::Testing {

namespace {

// What the testers' log line names: the kind of the result, not its content.
constexpr const char* kResultType = "AdsOutputParams";

// An unassigned button yields an empty connection, so a scene may leave out any of the buttons.
// The caller must store the result, because the listener is tied to the lifetime of the returned
// object.
Engine::ScopedConnection Bind(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
    return button ? Engine::ScopedConnection(button->onClick().AddListener(std::move(action)))
                  : Engine::ScopedConnection();
}

} // namespace

// Assigning to the members replaces earlier connections, so running this twice does not leave two
// handlers on a button.
void AdsTester::TesselInit() {
    m_Inter = Bind(m_ShowInterButton, [this] { ShowInter(); });
    m_Reward = Bind(m_ShowRewardButton, [this] { ShowReward(); });
}

void AdsTester::ShowInter() {
    if (!m_AdsController) {
        Engine::Debug::LogError("AdsTester: no ad service");
        return;
    }
    m_AdsController->ShowInterstitial(
        [](const Common::Advertisement::AdsOutputParams&) {
            Engine::Debug::Log(std::string("Interstitial result: ").append(kResultType));
        },
        {});
}

void AdsTester::ShowReward() {
    if (!m_AdsController) {
        Engine::Debug::LogError("AdsTester: no ad service");
        return;
    }
    m_AdsController->ShowRewardedVideo(
        [](const Common::Advertisement::AdsOutputParams&) {
            Engine::Debug::Log(std::string("Rewarded result: ").append(kResultType));
        },
        {});
}

void TestCanvas::Init() {
    m_Reward = Bind(m_RewardButton, [this] { OnRewardButtonClicked(); });
    m_Inter = Bind(m_InterstitialButton, [this] { OnInterstitialButtonClicked(); });
    m_Banner = Bind(m_BannerButton, [this] { OnBannerViewClicked(); });
}

void TestCanvas::OnRewardButtonClicked() {
    // The callback is a member function and an ad can outlast the scene, so WhileAlive guards the
    // call. Without a controller the click does nothing and logs nothing.
    if (m_AdsController) {
        m_AdsController->ShowRewardedVideo(Engine::WhileAlive(this, &TestCanvas::OnComplete),
                                           {"test canvas"});
    }
}

void TestCanvas::OnInterstitialButtonClicked() {
    // Goes to the interstitial controller directly, whereas AdsTester requests its interstitial
    // through the ads controller.
    if (m_InterstitialController) {
        m_InterstitialController->ShowInterstitial(Engine::WhileAlive(this, &TestCanvas::OnInterComplete),
                                                   {"Test Panel"});
    }
}

void TestCanvas::OnBannerViewClicked() {
    // Checked before the flag flips, so a click without a controller leaves m_Enabled as it was.
    if (!m_BannerController) {
        Engine::Debug::LogError("TestCanvas: no banner controller");
        return;
    }
    // The flag records only this button's clicks and does not ask the controller for the banner's
    // state. If it is false, the first click enables the banner and the second disables it.
    m_Enabled = !m_Enabled;
    if (m_Enabled) {
        m_BannerController->EnableBanner();
    } else {
        m_BannerController->DisableBanner();
    }
}

// Prints the place carried by the result, so the log shows which placement answered; nothing is
// granted here.
void TestCanvas::OnComplete(const Common::Advertisement::AdsOutputParams& result) {
    Engine::Debug::LogError(std::string("rewards [from ").append(result.Place).append("]"));
}

void TestCanvas::OnInterComplete(const Common::Advertisement::AdsOutputParams& result) {
    Engine::Debug::LogError(std::string("inter [from ").append(result.Place).append("]"));
}

void MediationDebuggerCheat::Init() {
    m_Click = Bind(m_MediationDebuggerButton, [this] { ShowDebugger(); });
}

// Calls the SDK singleton directly, so this button works without any injected controller.
void MediationDebuggerCheat::ShowDebugger() {
    Engine::Services::AdsSdk::Instance().ShowMediationDebugger();
}

} // namespace Common::Testing
