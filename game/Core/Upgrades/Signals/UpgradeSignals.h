#pragma once
// OnUpgrade (with its UpgradeEvent) is declared beside the event in Data/Events/UpgradeEvent.h.
namespace Core::Upgrades {
// The in-world upgrade object was tapped: open the upgrade window.
struct UpgradeWindowOpen {};
// The upgrade tutorial is over.
struct OnUpgradeTutorialEnd {};
} // namespace Core::Upgrades
