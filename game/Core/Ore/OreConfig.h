#pragma once
// The ore kinds ("Config/Ore/Main") and the depth layers with their rarity chances ("Config/Ore/Layers"),
// and the read-only tables built from them once per run.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Localization/Runtime/LocalizedString.h"

namespace Core::Tech::Config {
class ConfigLoadController;
}

namespace Core::Ore::Data {

struct OreViewConfig {
    TarnPlugins::Localization::LocalizedString localization_key;
    // The asset key of the ore's template, also the id of its pool.
    std::string addressable_key;
};

struct OreConfig {
    int32_t id = 0;
    int32_t rarity = 0;
    int32_t price = 0;
    OreViewConfig view;
};

struct OreMainConfig {
    float min_spawn_distance = 0;
    int32_t random_seed = 0;
    std::string default_addressable_key;
    std::vector<OreConfig> Ores;
};

struct OreLayerElementConfig {
    int32_t rarity = 0;
    int32_t chance = 0;
};

struct OreLayerConfig {
    // Below the zero level, positive downwards.
    float depth = 0;
    std::vector<OreLayerElementConfig> elements;
};

struct OreLayersConfig {
    std::vector<OreLayerConfig> layers;
};

} // namespace Core::Ore::Data

namespace Core::Ore {

class OreConfigController {
public:
    // Loads both configurations and builds the tables. A missing or unusable file is logged and leaves its
    // tables empty (no ore is rolled); a duplicate ore id is logged and the first entry is kept.
    void Init();
    // Builds the tables from given configurations (Init's second half).
    void Build(const Data::OreMainConfig& main, const Data::OreLayersConfig& layers);

    [[nodiscard]] int32_t RandomSeed() const { return m_RandomSeed; }
    [[nodiscard]] const std::string& DefaultAddressableKey() const { return m_DefaultAddressableKey; }
    [[nodiscard]] float MinSpawnDistance() const { return m_MinSpawnDistance; }
    [[nodiscard]] const std::map<int32_t, Data::OreConfig>& Ores() const { return m_Ores; }
    // The ids of each rarity in file order.
    [[nodiscard]] const std::map<int32_t, std::vector<int32_t>>& OresByRarity() const { return m_OresByRarity; }
    [[nodiscard]] const std::vector<Data::OreLayerConfig>& Layers() const { return m_Layers; }
    // None while there are no layers.
    [[nodiscard]] const Data::OreLayerConfig* LayerFirst() const;
    [[nodiscard]] const Data::OreLayerConfig* LayerLast() const;
    // The ore of the id, or none.
    [[nodiscard]] const Data::OreConfig* Find(int32_t id) const;
    // The deepest layer strictly above `depth`; the first layer for depths at or above its own, the last
    // below every layer. None while there are no layers.
    [[nodiscard]] const Data::OreLayerConfig* GetLayerConfigForDepth(float depth) const;
    // The pool (and template) key of an ore id: its own, else the default one.
    [[nodiscard]] const std::string& AddressableKeyOf(int32_t id) const;

    Core::Tech::Config::ConfigLoadController* m_ConfigLoadController = nullptr;

private:
    int32_t m_RandomSeed = 0;
    std::string m_DefaultAddressableKey;
    float m_MinSpawnDistance = 0;
    std::map<int32_t, Data::OreConfig> m_Ores;
    std::map<int32_t, std::vector<int32_t>> m_OresByRarity;
    std::vector<Data::OreLayerConfig> m_Layers;
};

} // namespace Core::Ore
