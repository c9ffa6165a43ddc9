/*
 * Registers the ore configuration types with reflection, loads the two JSON configurations and
 * turns them into lookup tables. Init loads and hands over to Build, which checks the values and
 * refills the tables; the query methods then only read them. Pointers and references they return
 * lead into the controller's own members, so they must not be held across another Build. Layers
 * keep their file order, and the depth lookup relies on that order running from shallow to deep.
 */
#include "Core/Ore/OreConfig.h"

#include <cmath>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Ore::OreConfigController;
namespace D = Core::Ore::Data;

DIGSITE_TYPE(Core::Ore::Data::OreViewConfig, "Core.Ore.Data.OreViewConfig")
    .Field("localization_key", &D::OreViewConfig::localization_key)
    .Field("addressable_key", &D::OreViewConfig::addressable_key);
DIGSITE_TYPE(Core::Ore::Data::OreConfig, "Core.Ore.Data.OreConfig")
    .Field("id", &D::OreConfig::id)
    .Field("rarity", &D::OreConfig::rarity)
    .Field("price", &D::OreConfig::price)
    .Field("view", &D::OreConfig::view);
DIGSITE_TYPE(Core::Ore::Data::OreMainConfig, "Core.Ore.Data.OreMainConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Ore/Main"))
    .Field("min_spawn_distance", &D::OreMainConfig::min_spawn_distance)
    .Field("random_seed", &D::OreMainConfig::random_seed)
    .Field("default_addressable_key", &D::OreMainConfig::default_addressable_key)
    .Field("Ores", &D::OreMainConfig::Ores);
DIGSITE_TYPE(Core::Ore::Data::OreLayerElementConfig, "Core.Ore.Data.OreLayerElementConfig")
    .Field("rarity", &D::OreLayerElementConfig::rarity)
    .Field("chance", &D::OreLayerElementConfig::chance);
DIGSITE_TYPE(Core::Ore::Data::OreLayerConfig, "Core.Ore.Data.OreLayerConfig")
    .Field("depth", &D::OreLayerConfig::depth)
    .Field("elements", &D::OreLayerConfig::elements);
DIGSITE_TYPE(Core::Ore::Data::OreLayersConfig, "Core.Ore.Data.OreLayersConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Ore/Layers"))
    .Field("layers", &D::OreLayersConfig::layers);
DIGSITE_TYPE(Core::Ore::OreConfigController, "Core.Ore.OreConfigController")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_ConfigLoadController", &OreConfigController::m_ConfigLoadController, Tessel::Inject{})
    .Method("Init", &OreConfigController::Init);

namespace Core::Ore {

void OreConfigController::Init() {
    std::optional<D::OreMainConfig> main;
    std::optional<D::OreLayersConfig> layers;
    if (m_ConfigLoadController) {
        main = m_ConfigLoadController->LoadAddressableJsonConfig<D::OreMainConfig>();
        layers = m_ConfigLoadController->LoadAddressableJsonConfig<D::OreLayersConfig>();
    }
    if (!main) {
        Engine::Debug::LogError("[OreConfigController] \"Config/Ore/Main\" is missing: no ore kinds");
    }
    if (!layers) {
        Engine::Debug::LogError("[OreConfigController] \"Config/Ore/Layers\" is missing: no ore is rolled");
    }
    // A configuration that failed to load is replaced by a default-constructed one, so Build still
    // runs and clears whatever its tables held before.
    Build(main.value_or(D::OreMainConfig{}), layers.value_or(D::OreLayersConfig{}));
}

void OreConfigController::Build(const D::OreMainConfig& main, const D::OreLayersConfig& layers) {
    m_RandomSeed = main.random_seed;
    m_DefaultAddressableKey = main.default_addressable_key;
    m_MinSpawnDistance = main.min_spawn_distance;
    // NaN would make the distance test in OreSpawnController pass for every point, and infinity
    // would refuse every point once one ore is saved. With 0 the test passes everywhere.
    if (!std::isfinite(m_MinSpawnDistance) || m_MinSpawnDistance < 0) {
        Engine::Debug::LogError("[OreConfigController] \"min_spawn_distance\" is not a distance: 0 is used");
        m_MinSpawnDistance = 0;
    }
    m_Ores.clear();
    m_OresByRarity.clear();
    for (const auto& ore : main.Ores) {
        // emplace leaves an existing entry untouched, and the continue below keeps the repeated id
        // out of the rarity list, where a second copy would give it an extra share of the draw.
        if (!m_Ores.emplace(ore.id, ore).second) {
            Engine::Debug::LogError("[OreConfigController] ore id " + std::to_string(ore.id) +
                                    " is listed twice in \"Config/Ore/Main\": the first entry is kept");
            continue;
        }
        m_OresByRarity[ore.rarity].push_back(ore.id);
    }
    m_Layers.clear();
    for (const auto& layer : layers.layers) {
        // A NaN or positive infinite depth would end the walk in GetLayerConfigForDepth at that
        // layer and hide the ones after it.
        if (!std::isfinite(layer.depth)) {
            Engine::Debug::LogError("[OreConfigController] a layer of \"Config/Ore/Layers\" has no finite "
                                    "\"depth\": it is left out");
            continue;
        }
        m_Layers.push_back(layer);
    }
}

const D::OreLayerConfig* OreConfigController::LayerFirst() const {
    return m_Layers.empty() ? nullptr : &m_Layers.front();
}

const D::OreLayerConfig* OreConfigController::LayerLast() const {
    return m_Layers.empty() ? nullptr : &m_Layers.back();
}

const D::OreConfig* OreConfigController::Find(int32_t id) const {
    const auto it = m_Ores.find(id);
    return it == m_Ores.end() ? nullptr : &it->second;
}

// With layers at 0, 10 and 20, a depth of 15 passes 0 and 10, stops at 20 and gets the layer at
// 10. A depth of exactly 10 stops at 10 and gets the layer at 0, and 25 passes all three and gets
// the last.
const D::OreLayerConfig* OreConfigController::GetLayerConfigForDepth(float depth) const {
    const D::OreLayerConfig* candidate = LayerFirst();
    for (const auto& layer : m_Layers) {
        // Because the test is a negated "greater than", a NaN depth stops at the first layer
        // instead of running through to the last.
        if (!(depth > layer.depth)) {
            return candidate;
        }
        candidate = &layer;
    }
    return LayerLast();
}

const std::string& OreConfigController::AddressableKeyOf(int32_t id) const {
    const auto* ore = Find(id);
    return ore ? ore->view.addressable_key : m_DefaultAddressableKey;
}

} // namespace Core::Ore
