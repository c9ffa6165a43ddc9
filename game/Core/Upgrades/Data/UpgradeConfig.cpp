/*
 * Registers the upgrade tables and the entity interface with the reflection system, giving the
 * configuration fields their external names.
 */
#include "Core/Upgrades/Data/UpgradeConfig.h"

#include "Core/Upgrades/Data/Interfaces/IUpgradeEntity.h"
#include "engine/reflect/Type.h"

// Registered so the container can hand out every upgradeable item as one list.
DIGSITE_TYPE(Core::Upgrades::Data::Interfaces::IUpgradeEntity, "Core.Upgrades.Data.Interfaces.IUpgradeEntity");
// The names differ from the members, such as "price" for m_Price, so renaming a member leaves the
// data format alone while changing a string does not.
DIGSITE_TYPE(Core::Upgrades::Data::UpgradeLevelConfig, "Core.Upgrades.Data.UpgradeLevelConfig")
    .Field("price", &Core::Upgrades::Data::UpgradeLevelConfig::m_Price)
    .Field("lkey_title", &Core::Upgrades::Data::UpgradeLevelConfig::m_TitleKey)
    .Field("lkey_tip", &Core::Upgrades::Data::UpgradeLevelConfig::m_TipKey)
    .Field("akey_icon", &Core::Upgrades::Data::UpgradeLevelConfig::m_IconKey)
    .Field("from", &Core::Upgrades::Data::UpgradeLevelConfig::m_From)
    .Field("to", &Core::Upgrades::Data::UpgradeLevelConfig::m_To);
// Three entries in levels give levels 0 to 2, and HasNextLevel is false at 2.
DIGSITE_TYPE(Core::Upgrades::Data::UpgradeConfig, "Core.Upgrades.Data.UpgradeConfig")
    .Field("index", &Core::Upgrades::Data::UpgradeConfig::index)
    .Field("analytics", &Core::Upgrades::Data::UpgradeConfig::analytics)
    .Field("levels", &Core::Upgrades::Data::UpgradeConfig::levels);
