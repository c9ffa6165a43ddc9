/*
 * Turns a call of Action into the UpgradeWindowOpen event, so the in-world object needs no
 * reference to the window.
 */
#include "Core/Upgrades/UpgradeWindowActivator.h"

#include "Common/EventManager/EventManager.h"
#include "Core/Upgrades/Signals/UpgradeSignals.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Upgrades::UpgradeWindowActivator, "Core.Upgrades.UpgradeWindowActivator");

namespace Core::Upgrades {

void UpgradeWindowActivator::Action() {
    TemplateEvents::EventManager::Trigger<UpgradeWindowOpen>();
}

} // namespace Core::Upgrades
