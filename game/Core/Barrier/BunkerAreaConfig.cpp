/*
 * Registers the bunker area types for reflection and loads the list of areas that
 * BunkerAreaController later carves. Init fetches the configuration and passes its areas to
 * SetInfos, which keeps just the usable ones. Readers get the filtered list through
 * BunkerAreaInfos.
 */
#include "Core/Barrier/BunkerAreaConfig.h"

#include <cmath>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Barrier::BunkerAreaConfig;
using Core::Barrier::BunkerAreaConfigController;
using Core::Barrier::BunkerAreaInfo;
using Core::Barrier::BunkerAreaSave;
using Core::Barrier::BunkerAreaSaveInfo;

DIGSITE_TYPE(Core::Barrier::BunkerAreaInfo, "Core.Bunker.BunkerAreaInfo")
    .Field("position", &BunkerAreaInfo::position)
    .Field("size", &BunkerAreaInfo::size)
    .Field("index", &BunkerAreaInfo::index);
DIGSITE_TYPE(Core::Barrier::BunkerAreaConfig, "Core.Bunker.BunkerAreaConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/BunkerArea"))
    .Field("bunker_area_infos", &BunkerAreaConfig::bunker_area_infos);
DIGSITE_TYPE(Core::Barrier::BunkerAreaSaveInfo, "Core.Bunker.BunkerAreaSaveInfo")
    .Field("index", &BunkerAreaSaveInfo::index)
    .Field("is_digging", &BunkerAreaSaveInfo::is_digging);
DIGSITE_TYPE(Core::Barrier::BunkerAreaSave, "Core.Bunker.BunkerAreaSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("elements", &BunkerAreaSave::elements);
// InitMethod refers to "Init" by the string that Method registers below, so the two have to be
// renamed together.
DIGSITE_TYPE(Core::Barrier::BunkerAreaConfigController, "Core.Bunker.BunkerAreaConfigController")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_ConfigLoadController", &BunkerAreaConfigController::m_ConfigLoadController, Tessel::Inject{})
    .Method("Init", &BunkerAreaConfigController::Init);

namespace Core::Barrier {

void BunkerAreaConfigController::Init() {
    if (!m_ConfigLoadController) {
        return;
    }
    auto config = m_ConfigLoadController->LoadAddressableJsonConfig<BunkerAreaConfig>();
    // A configuration that fails to load becomes an empty list, so later code sees no areas
    // instead of a null.
    SetInfos(config ? std::move(config->bunker_area_infos) : std::vector<BunkerAreaInfo>{});
}

// Replaces the whole list, so a second call does not add to the areas of the first.
void BunkerAreaConfigController::SetInfos(std::vector<BunkerAreaInfo> infos) {
    m_Infos.clear();
    for (auto& info : infos) {
        const bool finite =
            std::isfinite(info.position.x) && std::isfinite(info.position.y) && std::isfinite(info.position.z);
        // The finite test on the size is needed because NaN fails both comparisons and would slip
        // through them. A size of 64 is kept; 0 and 64.5 are dropped.
        if (!finite || !std::isfinite(info.size) || info.size <= 0 || info.size > kMaxSize) {
            Engine::Debug::LogError("[BunkerAreaConfigController] bunker area " + std::to_string(info.index) +
                                    " has an unusable position or size: skipped");
            // One bad area does not cost the others: the loop goes on with the next.
            continue;
        }
        m_Infos.push_back(info);
    }
}

} // namespace Core::Barrier
