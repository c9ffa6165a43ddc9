/*
 * Keeps blown-up barrier stones gone between sessions by remembering their indices. Initing loads
 * the save, subscribes to the destroy event and then switches off the stones already listed; later
 * events add their index to the same save. OnDestroy ends the subscription.
 */
#include "Core/Barrier/BarrierController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Barrier/BarrierSave.h"
#include "Core/Barrier/BarrierStone.h"
#include "Core/Barrier/Signals/BarrierSignals.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Barrier::BarrierController;
using Core::Barrier::BarrierIndexList;
using Core::Barrier::BarrierSave;

DIGSITE_TYPE(Core::Barrier::BarrierIndexList, "Core.Barrier.BarrierIndexList")
    .Field("$type", &BarrierIndexList::type)
    .Field("$values", &BarrierIndexList::values);
DIGSITE_TYPE(Core::Barrier::BarrierSave, "Core.Barrier.BarrierSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("BarriersIndex", &BarrierSave::BarriersIndex);
DIGSITE_TYPE(Core::Barrier::BarrierController, "Core.Barrier.BarrierController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(600))
    .Field("m_SaveLoadController", &BarrierController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_EventManager", &BarrierController::m_EventManager, Tessel::Inject{});

namespace Core::Barrier {

Korvex::OperationStatus BarrierController::Initing() {
    // A save that is already held is kept, so running Initing again does not load a second one.
    if (!m_BarrierSave && m_SaveLoadController) {
        m_BarrierSave = m_SaveLoadController->Load<BarrierSave>();
    }
    if (!m_BarrierSave) {
        Engine::Debug::LogError("[BarrierController] no BarrierSave: blown-up stones are not kept");
    }
    // The flag prevents a second subscription, which could handle each event twice, and tells
    // OnDestroy whether there is one to end.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<::Core::Barrier::OnBarrierDestroy, int32_t>(
            this, [this](const int32_t& index) { OnBarrierDestroy(index); });
    }
    // With nothing saved, the search through the scene is skipped.
    if (m_BarrierSave && !m_BarrierSave->Indices().empty()) {
        const auto stones = Engine::FindObjectsOfType<BarrierStone>(true);
        for (const int32_t index : m_BarrierSave->Indices()) {
            // Only the first stone with the index is switched off, so indices must be unique. A
            // saved index that no stone has is passed over.
            for (auto* stone : stones) {
                if (stone->Index() == index) {
                    stone->gameObject().SetActive(false);
                    break;
                }
            }
        }
    }
    return Korvex::OperationStatus::Success();
}

void BarrierController::OnDestroy() {
    // The event manager may be gone before this component at teardown, so it is checked before
    // being called.
    if (m_Subscribed && App::Core::EventBus::IsLive(m_EventManager)) {
        m_EventManager->UnSubscribe<::Core::Barrier::OnBarrierDestroy>(this);
    }
    m_Subscribed = false;
}

void BarrierController::OnBarrierDestroy(int32_t index) {
    if (m_BarrierSave) {
        m_BarrierSave->AddIndex(index);
    }
}

void BarrierController::FindObjectsAndSetIndex() {
    // Numbers run from 0 in search order, inactive stones included. The save knows stones by
    // number only: a saved 2 means whichever stone was numbered third, so renumbering can make
    // existing saves hide different stones.
    int32_t next = 0;
    for (auto* stone : Engine::FindObjectsOfType<BarrierStone>(true)) {
        stone->SetIndex(next++);
    }
}

} // namespace Core::Barrier
