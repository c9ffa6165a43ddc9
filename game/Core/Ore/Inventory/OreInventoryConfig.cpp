/*
 * Describes the bag's configuration, saved record and two controllers to reflection, and gives
 * them their behaviour. The record holds the ore twice: "slots" is the list that is written out,
 * while play reads and changes only the live m_Slots, so BeforeSerialize and AfterDeserialize must
 * copy between them at either end of a save. The upgrade controller reads its tables through the
 * configuration controller, whose Init has to succeed first; until then it answers with neutral
 * values. A raised level is stored in the record and announced by OnUpdate, on which the bag
 * controller picks its capacity again.
 */
#include "Core/Ore/Inventory/OreInventoryConfig.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Upgrades/Data/SavedLevel.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Ore::Inventory::OreInventoryConfigController;
using Core::Ore::Inventory::OreInventoryUpgradeController;
namespace D = Core::Ore::Inventory::Data;

DIGSITE_TYPE(Core::Ore::Inventory::Data::OreInventoryOptionsConfig,
             "Core.Ore.Inventory.Data.OreInventoryOptionsConfig")
    .Field("slots_count", &D::OreInventoryOptionsConfig::slots_count);
DIGSITE_TYPE(Core::Ore::Inventory::Data::OreInventoryMainConfig, "Core.Ore.Inventory.Data.OreInventoryMainConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Ore/Inventory/Main"))
    .Field("upgrade", &D::OreInventoryMainConfig::upgrade)
    .Field("options", &D::OreInventoryMainConfig::options);
DIGSITE_TYPE(Core::Ore::Inventory::Data::OreInventorySlotSave, "Core.Ore.Inventory.Data.OreInventorySlotSave")
    .Field("ore_id", &D::OreInventorySlotSave::ore_id)
    .Field("count", &D::OreInventorySlotSave::count);
// m_Slots is not registered here, so reflection sees the ore only through "slots". A new saved
// field needs a line here as well as a reset in WhenCreateNewData.
DIGSITE_TYPE(Core::Ore::Inventory::Data::OreInventorySave, "Core.Ore.Inventory.Data.OreInventorySave")
    .Implements<Common::Data::IData>()
    .Implements<App::Code::Game::Data::IMigratable>()
    .Implements<Core::Tech::Save::IDeserializable>()
    .Marker(Tessel::Controller())
    .Field("slots", &D::OreInventorySave::slots)
    .Field("current_level", &D::OreInventorySave::current_level)
    .Field("is_tutorial_end", &D::OreInventorySave::is_tutorial_end)
    .Field("is_migrated", &D::OreInventorySave::is_migrated)
    .Field("is_need_check", &D::OreInventorySave::is_need_check);
// The name given to InitMethod has to match the one registered with Method below, so rename both
// together.
DIGSITE_TYPE(Core::Ore::Inventory::OreInventoryConfigController, "Core.Ore.Inventory.OreInventoryConfigController")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_ConfigLoadController", &OreInventoryConfigController::m_ConfigLoadController, Tessel::Inject{})
    .Method("Init", &OreInventoryConfigController::Init);
DIGSITE_TYPE(Core::Ore::Inventory::OreInventoryUpgradeController,
             "Core.Ore.Inventory.OreInventoryUpgradeController")
    .Implements<Core::Upgrades::Data::Interfaces::IUpgradeEntity>()
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_ConfigController", &OreInventoryUpgradeController::m_ConfigController, Tessel::Inject{})
    .Field("m_SaveLoadController", &OreInventoryUpgradeController::m_SaveLoadController, Tessel::Inject{})
    .Method("Init", &OreInventoryUpgradeController::Init);

namespace Core::Ore::Inventory {

namespace Data {

// Both forms of the ore are emptied; clearing only "slots" would leave old pieces in the live map,
// and the next BeforeSerialize would write them back.
void OreInventorySave::WhenCreateNewData() {
    slots.clear();
    current_level = 0;
    is_tutorial_end = false;
    is_migrated = false;
    is_need_check = false;
    m_Slots.clear();
}

// The list is rebuilt from nothing, because appending to the previous contents would give each ore
// a second slot on the next save. Order is kept: a live map of (3, 5), (1, 2) becomes two slots in
// that same order.
void OreInventorySave::BeforeSerialize() {
    slots.clear();
    slots.reserve(m_Slots.size());
    for (const auto& [id, count] : m_Slots) {
        slots.emplace_back(id, count);
    }
}

// The check is only ever switched on here; SetIsTutorialEnd in the bag controller switches it off,
// and the is_tutorial_end it sets keeps this from asking again.
void OreInventorySave::Migrate() {
    if (!is_migrated && !is_tutorial_end) {
        is_need_check = true;
    }
}

// Saved (3, 5), (3, 2), (4, 0) loads as the single entry (3, 5), with two errors logged. "slots"
// itself is left as read, and the next BeforeSerialize replaces it with the accepted entries.
void OreInventorySave::AfterDeserialize() {
    m_Slots.clear();
    std::set<int32_t> seen;
    for (const auto& slot : slots) {
        // This test comes before the id is marked as seen, so an empty slot does not block a good
        // one: (3, 0), (3, 4) loads as (3, 4).
        if (slot.count < 1) {
            Engine::Debug::LogError("[OreInventorySave] slot of ore " + std::to_string(slot.ore_id) +
                                    " holds " + std::to_string(slot.count) + " pieces: it is left out");
            continue;
        }
        if (!seen.insert(slot.ore_id).second) {
            Engine::Debug::LogError("[OreInventorySave] ore " + std::to_string(slot.ore_id) +
                                    " has two slots: the first one is kept");
            continue;
        }
        m_Slots.emplace_back(slot.ore_id, slot.count);
    }
    // Only the lower bound is checked, as the record does not know the tables; UpdateOptions in
    // the bag controller limits the level to its last row.
    if (current_level < 0) {
        Engine::Debug::LogError("[OreInventorySave] \"current_level\" " + std::to_string(current_level) +
                                " is below 0: level 0 is used");
        current_level = 0;
    }
}

// The sum is 64-bit because loaded counts have no upper check: two slots of 2,000,000,000 make
// 4,000,000,000, which an int32_t can't hold.
int64_t OreInventorySave::Total() const {
    int64_t total = 0;
    for (const auto& slot : m_Slots) {
        total += slot.second;
    }
    return total;
}

// There is no capacity test here; the bag controller's Add makes it before calling. A new id goes
// to the end, which keeps the order of first entry that the window is filled in.
void OreInventorySave::AddOne(int32_t oreId) {
    for (auto& slot : m_Slots) {
        if (slot.first == oreId) {
            // A count is at most the capacity, which is an int.
            ++slot.second;
            return;
        }
    }
    m_Slots.emplace_back(oreId, 1);
}

} // namespace Data

// Main is dropped first, so a failed load can't leave an earlier configuration in use. A missing
// loader, a failed load and an empty "options" all end in the same exception.
void OreInventoryConfigController::Init() {
    Main.reset();
    if (m_ConfigLoadController) {
        Main = m_ConfigLoadController->LoadAddressableJsonConfig<Data::OreInventoryMainConfig>();
    }
    if (Main && Main->options.empty()) {
        Engine::Debug::LogError("[OreInventoryConfigController] \"Config/Ore/Inventory/Main\" has no \"options\"");
        Main.reset();
    }
    if (!Main) {
        throw std::runtime_error("Error loading OreInventoryConfigController");
    }
    // A short table is only logged, since the bag can still work: with 3 rows for 5 upgrade
    // levels, level 3 and above use row 2.
    if (Main->options.size() < Main->upgrade.levels.size()) {
        Engine::Debug::LogError("[OreInventoryConfigController] \"options\" has " +
                                std::to_string(Main->options.size()) + " rows for " +
                                std::to_string(Main->upgrade.levels.size()) +
                                " upgrade levels: the higher levels keep the last capacity");
    }
}

// The pointer leads into the optional itself, so don't keep it across a call to
// OreInventoryConfigController::Init, which resets Main.
const Data::OreInventoryMainConfig* OreInventoryUpgradeController::Config() const {
    return m_ConfigController && m_ConfigController->Main ? &*m_ConfigController->Main : nullptr;
}

// A record that is already set is kept. The bag controller reads current_level through its own
// m_Save, so both pointers have to reach the same record for an upgrade to change the capacity.
void OreInventoryUpgradeController::Init() {
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::OreInventorySave>();
    }
}

int32_t OreInventoryUpgradeController::Index() const {
    const auto* config = Config();
    return config ? config->upgrade.index : 0;
}

std::string OreInventoryUpgradeController::Analytics() const {
    const auto* config = Config();
    return config ? config->upgrade.analytics : std::string();
}

int32_t OreInventoryUpgradeController::GetActualLevel() const {
    return m_Save ? std::max(m_Save->current_level, 0) : 0;
}

// Without a configuration the answer is false, which also makes UpgradeCurrentLevel do nothing.
bool OreInventoryUpgradeController::CanBeUpdated() const {
    const auto* config = Config();
    return config && Core::Upgrades::Data::HasNextLevel(config->upgrade, GetActualLevel());
}

Core::Upgrades::Data::UpgradeLevelConfig OreInventoryUpgradeController::CurrentConfig() const {
    const auto* config = Config();
    return config ? Core::Upgrades::Data::LevelRecord(config->upgrade, GetActualLevel())
                  : Core::Upgrades::Data::UpgradeLevelConfig{};
}

// No price is checked or taken here; that is left to the caller. The level must be stored before
// OnUpdate is raised, because the bag controller's listener reads it at once to choose the new
// capacity.
void OreInventoryUpgradeController::UpgradeCurrentLevel() {
    if (!CanBeUpdated() || !m_Save) {
        return;
    }
    m_Save->current_level = GetActualLevel() + 1;
    OnUpdate.Invoke();
}

void OreInventoryUpgradeController::Reset() {
    if (m_Save) {
        m_Save->current_level = 0;
    }
}

} // namespace Core::Ore::Inventory
