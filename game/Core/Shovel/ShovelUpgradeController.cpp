/*
 * Works out which level the digging tool has now from three inputs: the saved level, the temporary
 * bonus and the drill flag. GetActualLevel gives the clamped saved level, BoostedLevel adds the
 * bonus, and CurrentLevel also applies the shovel's limit. Init must run first, since it fetches
 * the save and derives the drill flag. Changes of level, bonus or mode raise OnUpdate so that
 * listeners can read CurrentLevel again.
 */
#include "Core/Shovel/ShovelUpgradeController.h"

#include <algorithm>

#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Upgrades/Data/SavedLevel.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Shovel::ShovelUpgradeController;

DIGSITE_TYPE(Core::Shovel::ShovelUpgradeController, "Core.Shovel.ShovelUpgradeController")
    .Implements<Core::Upgrades::Data::Interfaces::IUpgradeEntity>()
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_SaveLoadController", &ShovelUpgradeController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_Config", &ShovelUpgradeController::m_Config, Tessel::Inject{})
    .Method("Init", &ShovelUpgradeController::Init);

namespace Core::Shovel {

namespace {
constexpr int32_t kTopLevel = ShovelConfigController::kLevels - 1;
}

void ShovelUpgradeController::Init() {
    // A record that was handed in beforehand is kept and not loaded over.
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::Save::ShovelSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[ShovelUpgradeController] no ShovelSave: the tool stays at level 0");
    }
    // Replaces the member's default of true: saved level 4 starts with the shovel, 5 with the
    // drill.
    m_IsDrillModeActive = GetActualLevel() > kBestShovelLevel;
}

// Points into the config controller's optional, so fetch it anew for each use; another Init there
// resets that storage.
const Data::Config::ShovelMainConfig* ShovelUpgradeController::Main() const {
    return m_Config && m_Config->Main ? &*m_Config->Main : nullptr;
}

int32_t ShovelUpgradeController::Index() const {
    return Main() ? Main()->upgrade.index : 0;
}

std::string ShovelUpgradeController::Analytics() const {
    return Main() ? Main()->upgrade.analytics : std::string();
}

bool ShovelUpgradeController::CanBeUpdated() const {
    return Main() && Core::Upgrades::Data::HasNextLevel(Main()->upgrade, GetActualLevel());
}

int32_t ShovelUpgradeController::GetActualLevel() const {
    // A hand-edited save can hold anything: read it inside the tables.
    return m_Save ? std::clamp(m_Save->current_level, 0, kTopLevel) : 0;
}

int32_t ShovelUpgradeController::CurrentLevel() const {
    const int32_t saved = GetActualLevel();
    const int32_t bonus = m_IsTemporaryUpgrade ? 1 : 0;
    int32_t level = 0;
    if (m_IsDrillModeActive) {
        // The bonus stops at the top: saved 5 gives 6, and saved 6 stays 6. With the shovel, saved
        // 3 plus the bonus gives 4, and saved 6 also gives 4.
        level = saved <= 5 ? saved + bonus : saved;
    } else {
        // The shovel takes the ad's bonus too, up to the best shovel: a watched ad always gives something.
        level = std::min(saved + bonus, kBestShovelLevel);
    }
    return std::clamp(level, 0, kTopLevel);
}

Core::Upgrades::Data::UpgradeLevelConfig ShovelUpgradeController::LevelRow(int32_t level) const {
    return Main() ? Core::Upgrades::Data::LevelRecord(Main()->upgrade, level)
                  : Core::Upgrades::Data::UpgradeLevelConfig{};
}

Core::Upgrades::Data::UpgradeLevelConfig ShovelUpgradeController::CurrentConfig() const {
    return LevelRow(CurrentLevel());
}

// Reads the saved level without the bonus. With saved level 2 and the bonus on, this is row 2
// while CurrentConfig gives row 3.
Core::Upgrades::Data::UpgradeLevelConfig ShovelUpgradeController::CurrentUpgradeWindowConfig() const {
    return LevelRow(GetActualLevel());
}

void ShovelUpgradeController::UpgradeCurrentLevel() {
    if (!CanBeUpdated() || !m_Save) {
        return;
    }
    // Written before SetDrillMode, which checks the level itself: going from 4 to 5, it would
    // still see 4 and refuse. On that step OnUpdate is raised twice, once in SetDrillMode and once
    // below.
    m_Save->current_level = GetActualLevel() + 1;
    if (m_Save->current_level > kBestShovelLevel && !m_IsDrillModeActive) {
        SetDrillMode(true);
    }
    OnUpdate.Invoke();
}

void ShovelUpgradeController::Reset() {
    if (m_Save) {
        m_Save->current_level = 0;
    }
    m_IsTemporaryUpgrade = false;
    // Cleared directly, because SetDrillMode returns early once the level is back at 0.
    m_IsDrillModeActive = false;
}

void ShovelUpgradeController::SetDrillMode(bool mode) {
    // Below a boosted level of 5 the flag cannot be changed here in either direction. An unchanged
    // mode raises no events.
    if (BoostedLevel() < kBestShovelLevel + 1 || m_IsDrillModeActive == mode) {
        return;
    }
    m_IsDrillModeActive = mode;
    OnDrillModeChanged.Invoke(mode);
    OnUpdate.Invoke();
}

void ShovelUpgradeController::ToggleDrillMode() {
    if (BoostedLevel() > kBestShovelLevel) {
        SetDrillMode(!m_IsDrillModeActive);
    }
}

void ShovelUpgradeController::TemporaryUpgrade() {
    if (!CanBeUpdated()) {
        return;
    }
    // Set before SetDrillMode so that the bonus counts there: saved level 4 becomes 5, which is
    // enough for the drill.
    m_IsTemporaryUpgrade = true;
    if (GetActualLevel() > kBestShovelLevel - 1) {
        SetDrillMode(true);
    }
    OnUpdate.Invoke();
}

void ShovelUpgradeController::StopTemporaryUpgrade() {
    // The drill flag stays as it is. At saved level 4 the boosted level falls from 5 to 4, so
    // IsDrillMode() turns false although the stored flag is still true.
    m_IsTemporaryUpgrade = false;
    OnUpdate.Invoke();
}

} // namespace Core::Shovel
