/*
 * Reacts to the engine's focus callback: gaining focus only raises a signal, while losing it
 * raises a signal and then saves. Both collaborators are injected, and each is checked on its own,
 * so a missing one skips just its step.
 */
#include "Common/Data/ApplicationQuit/ApplicationQuitController.h"

#include "Common/Data/ApplicationQuit/Signals/GetFocusSignal.h"
#include "Common/Data/ApplicationQuit/Signals/LostFocusSignal.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::ApplicationQuit::ApplicationQuitController,
             "Common.ApplicationQuit.ApplicationQuitController")
    .Module("Common")
    .Marker(Tessel::MonoController())
    .Field("m_DataManager", &Common::ApplicationQuit::ApplicationQuitController::m_DataManager,
           Tessel::Inject{})
    .Field("m_EventManager", &Common::ApplicationQuit::ApplicationQuitController::m_EventManager,
           Tessel::Inject{});

namespace Common::ApplicationQuit {

void ApplicationQuitController::SaveProgress() {
    if (m_DataManager) {
        Engine::Debug::Log("DataManager >>> saving on Quit");
        // The log line above marks the attempt, not the outcome: SaveByExit returns nothing to
        // check.
        m_DataManager->SaveByExit();
    }
}

void ApplicationQuitController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        if (m_EventManager) {
            m_EventManager->TriggerEvent<Signals::GetFocusSignal>();
        }
        return;
    }
    if (m_EventManager) {
        // Raised before the save, so whatever a listener changes in the records during this call
        // is still written.
        m_EventManager->TriggerEvent<Signals::LostFocusSignal>();
    }
    SaveProgress();
}

} // namespace Common::ApplicationQuit
