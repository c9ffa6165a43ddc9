/*
 * Loads the mine configuration and turns it into the checked values that the mine works with. Init
 * hands the loaded configuration to Set, which first drops the old cave and then takes over the
 * new one piece by piece. The size is stored last and doubles as the sign that a cave exists.
 */
#include "Core/Mines/MineConfig.h"

#include <cmath>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Mines::MineConfig;
using Core::Mines::MineConfigController;
using Core::Mines::MineData;
using Core::Mines::OrePositionInfo;

DIGSITE_TYPE(Core::Mines::OrePositionInfo, "Core.Mines.OrePositionInfo")
    .Field("position", &OrePositionInfo::position)
    .Field("rotation", &OrePositionInfo::rotation);
DIGSITE_TYPE(Core::Mines::MineConfig, "Core.Mines.MineConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Mines"))
    .Field("height", &MineConfig::height)
    .Field("playerTargetHeight", &MineConfig::playerTargetHeight)
    .Field("offsets", &MineConfig::offsets)
    .Field("size", &MineConfig::size)
    .Field("oreOffsets", &MineConfig::oreOffsets);
DIGSITE_TYPE(Core::Mines::MineData, "Core.Mines.MineData")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_IsMineCreated", &MineData::m_IsMineCreated);
DIGSITE_TYPE(Core::Mines::MineConfigController, "Core.Mines.MineConfigController")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_ConfigLoadController", &MineConfigController::m_ConfigLoadController, Tessel::Inject{})
    .Method("Init", &MineConfigController::Init);

namespace Core::Mines {

namespace {
// False as soon as one component is NaN or infinite.
bool Finite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

void MineConfigController::Init() {
    if (!m_ConfigLoadController) {
        return;
    }
    // When nothing could be loaded, Set is not called and the values stay as they were.
    if (auto config = m_ConfigLoadController->LoadAddressableJsonConfig<MineConfig>()) {
        Set(*config);
    }
}

void MineConfigController::Set(const MineConfig& config) {
    // IsUsable() tests this size, so from here on each early return leaves "no cave" behind.
    m_Size = 0;
    m_Offsets.clear();
    m_OrePositionInfos.clear();
    // The heights are taken over before the checks, so they are available even when the cave is
    // rejected.
    m_Height = config.height;
    m_PlayerTargetHeight = config.playerTargetHeight;
    // Both ends of the range are allowed: 1 and 64 pass, 0 and 65 are refused.
    if (config.size <= 0 || config.size > kMaxSize) {
        Engine::Debug::LogError("[MineConfigController] \"size\" " + std::to_string(config.size) +
                                " is not a carve size from 1 to " + std::to_string(kMaxSize) + ": no mine cave");
        return;
    }
    for (const auto& offset : config.offsets) {
        if (!Finite(offset)) {
            Engine::Debug::LogError("[MineConfigController] an offset is not a finite vector: no mine cave");
            // Offsets accepted before the bad one go as well, so no partial chain of cavities
            // remains.
            m_Offsets.clear();
            return;
        }
        m_Offsets.push_back(offset);
    }
    for (const auto& ore : config.oreOffsets) {
        // A bad ore position costs only that ore, without a log line, while a bad offset above
        // rejects the whole cave.
        if (Finite(ore.position)) {
            m_OrePositionInfos.push_back(ore);
        }
    }
    m_Size = static_cast<float>(config.size);
}

} // namespace Core::Mines
