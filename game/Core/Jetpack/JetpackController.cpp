/*
 * Turns the current level's row into an upward speed for each frame. ReadOptions copies that row
 * at Init and again on each upgrade event, and also sets whether the button can be used.
 * CalculateVerticalSpeed carries the eased thrust from one call to the next, so it should be
 * called once per frame.
 */
#include "Core/Jetpack/JetpackController.h"

#include <algorithm>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/HudViews/JetpackButton.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Jetpack::JetpackController;

DIGSITE_TYPE(Core::Jetpack::JetpackController, "Core.Jetpack.JetpackController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(250))
    .Field("m_Config", &JetpackController::m_Config, Tessel::Inject{})
    .Field("m_Upgrade", &JetpackController::m_Upgrade, Tessel::Inject{});

namespace Core::Jetpack {

void JetpackController::Init() {
    m_JetpackButton = Engine::Ref<JetpackButton>(Engine::FindObjectOfType<JetpackButton>(true));
    m_CurrentThrustForce = 0;
    ReadOptions();
    if (m_Upgrade) {
        m_OnUpdate = m_Upgrade->OnUpdate.Connect([this] { ReadOptions(); });
    }
}

void JetpackController::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    m_OnUpdate.Disconnect();
}

void JetpackController::ReadOptions() {
    // With no configuration the options stay empty, which makes IsJetpackEnabled false and
    // GetEnergy 0.
    m_Options.reset();
    if (m_Config && m_Config->Main && !m_Config->Main->options.empty()) {
        const int32_t level = m_Upgrade ? m_Upgrade->GetActualLevel() : 0;
        m_Options = m_Config->Main->options[static_cast<size_t>(level)];
    }
    if (m_JetpackButton) {
        m_JetpackButton->SetInteractable(IsJetpackEnabled());
    }
}

JetpackThrust JetpackController::CalculateVerticalSpeed(bool enableJetpack, float y) {
    return CalculateVerticalSpeed(enableJetpack, y, Engine::Time::deltaTime());
}

JetpackThrust JetpackController::CalculateVerticalSpeed(bool enableJetpack, float y, float deltaTime) {
    // Without thrust at this level the jetpack is off altogether: the button is not usable, so nothing
    // keeps asking; the answer is "stay on" at speed 0, as the player expects.
    if (!IsJetpackEnabled()) {
        return {0, true};
    }
    // The share of the remaining gap closed this frame. With acceleration 4, a frame of 0.1
    // seconds and force 5, the thrust goes 0, 2, 3.2. The upper limit of 1 makes a long frame land
    // on the target instead of overshooting.
    const float a = std::clamp(m_Options->acceleration * deltaTime, 0.0f, 1.0f);
    if (enableJetpack && y < kMaxLiftHeight) {
        m_CurrentThrustForce += (m_Options->force - m_CurrentThrustForce) * a;
        return {m_CurrentThrustForce, true};
    }
    // The stored thrust fades although the answer is already 0, so switching on again soon resumes
    // from what is left.
    m_CurrentThrustForce += (0 - m_CurrentThrustForce) * a;
    return {0, false};
}

} // namespace Core::Jetpack
