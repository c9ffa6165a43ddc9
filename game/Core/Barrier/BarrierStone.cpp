/*
 * Registers the stone's index as a reflected field; Boom sends that index over the bus first, then
 * deactivates the game object rather than destroying it.
 */
#include "Core/Barrier/BarrierStone.h"

#include "Common/EventManager/EventManager.h"
#include "Core/Barrier/Signals/BarrierSignals.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Barrier::BarrierStone, "Core.Barrier.BarrierStone")
    .Field("m_Index", &Core::Barrier::BarrierStone::m_Index);

namespace Core::Barrier {

void BarrierStone::Boom() {
    TemplateEvents::EventManager::Trigger<OnBarrierDestroy, int32_t>(m_Index);
    gameObject().SetActive(false);
}

} // namespace Core::Barrier
