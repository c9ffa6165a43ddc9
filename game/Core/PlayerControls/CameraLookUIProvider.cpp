/*
 * Connects the HUD's buttons to the camera look so that certain buttons do not block steering.
 * Initing finds the CameraLook and adds the jetpack button, then either adds the dig button at
 * once or waits for an item change that brings the drill method. OnDestroy ends that wait if it
 * was started.
 */
#include "Core/PlayerControls/CameraLookUIProvider.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/HudViews/HudViews.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/Items/Signals/OnItemChange.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/Shovel/ShovelController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::CameraLookProvider::CameraLookUIProvider;

DIGSITE_TYPE(Core::CameraLookProvider::CameraLookUIProvider, "Core.CameraLookProvider.CameraLookUIProvider")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(1600))
    .Field("m_WindowController", &CameraLookUIProvider::m_WindowController, Tessel::Inject{})
    .Field("m_ShovelController", &CameraLookUIProvider::m_ShovelController, Tessel::Inject{})
    .Field("m_EventManager", &CameraLookUIProvider::m_EventManager, Tessel::Inject{});

namespace Core::CameraLookProvider {

namespace {
constexpr int32_t kDrillMethod = 2;
}

Korvex::OperationStatus CameraLookUIProvider::Initing() {
    m_CameraLook = Engine::Ref<Trevik::CameraLook>(Engine::FindObjectOfType<Trevik::CameraLook>(true));
    auto* block = m_WindowController ? m_WindowController->GetPlayerInputBlock() : nullptr;
    if (m_CameraLook && block && block->Jetpack) {
        m_CameraLook->AddIgnoreButton(block->Jetpack.Get());
    }
    // If the drill method is already active there is nothing to wait for, so no subscription is
    // made and m_Listening stays false.
    if (m_ShovelController && m_ShovelController->GetMethod() == kDrillMethod) {
        AllowDig();
    } else if (m_EventManager) {
        m_Listening = true;
        // The method is asked again on each item change and the event's own value is ignored. The
        // subscription stays after the first match; repeated AllowDig calls do no harm because
        // AddIgnoreButton skips buttons it already has.
        m_EventManager->Subscribe<Core::Items::OnItemChange, int32_t>(this, [this](const int32_t&) {
            if (m_ShovelController && m_ShovelController->GetMethod() == kDrillMethod) {
                AllowDig();
            }
        });
    }
    return Korvex::OperationStatus::Success();
}

// Fetches the input block anew on each call, so a block or button that was missing during Initing
// can still be picked up by a later item change.
void CameraLookUIProvider::AllowDig() {
    auto* block = m_WindowController ? m_WindowController->GetPlayerInputBlock() : nullptr;
    if (m_CameraLook && block && block->Dig) {
        m_CameraLook->AddIgnoreButton(block->Dig.Get());
    }
}

void CameraLookUIProvider::OnDestroy() {
    // The event manager is held as a raw pointer and may be gone before this component, so IsLive
    // is asked before it is used.
    if (m_Listening && App::Core::EventBus::IsLive(m_EventManager)) {
        m_EventManager->UnSubscribe<Core::Items::OnItemChange>(this);
    }
    m_Listening = false;
}

} // namespace Core::CameraLookProvider
