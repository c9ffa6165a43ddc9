#pragma once
namespace Core::Upgrades {
// UpgradeEvent: a level was bought.
struct OnUpgrade {};
// The in-world upgrade object was tapped: open the upgrade window.
struct UpgradeWindowOpen {};
// The upgrade tutorial is over.
struct OnUpgradeTutorialEnd {};
} // namespace Core::Upgrades
