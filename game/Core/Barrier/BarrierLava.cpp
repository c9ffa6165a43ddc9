/*
 * Raises OnLavaEnter and OnLavaExit on the event bus; OnDestroy reuses OnExit unconditionally, so
 * listeners must accept an exit that had no matching enter.
 */
#include "Core/Barrier/BarrierLava.h"

#include "Common/EventManager/EventManager.h"
#include "Core/Barrier/Signals/LavaSignals.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Barrier::BarrierLava, "Core.Barrier.BarrierLava");

namespace Core::Barrier {

void BarrierLava::OnEnter() {
    TemplateEvents::EventManager::Trigger<OnLavaEnter>();
}

void BarrierLava::OnExit() {
    TemplateEvents::EventManager::Trigger<OnLavaExit>();
}

void BarrierLava::OnDestroy() {
    OnExit();
}

} // namespace Core::Barrier
