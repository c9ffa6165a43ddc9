#pragma once
// Loads configurations: the JSON text asset named by the class's AddressableJsonConfigAttribute, read with
// the standard settings. Each call loads anew (nothing is cached) and releases the text asset after
// reading it. It is also the container's configuration source for fields marked InjectConfig.
#include <optional>
#include <stdexcept>
#include <string>

#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Tessel/Runtime/IConfigSource.h"
#include "engine/reflect/Registry.h"

namespace ResourceManager {
class AssetLoader;
}
namespace Common::Serialization {
class ISerializer;
}

namespace Core::Tech::Config {

class ConfigLoadController : public Tessel::IConfigSource {
public:
    // T read from its configuration asset; none when the asset is missing ("Unable to load {T} data!") or
    // doesn't read ("Unable to deserialize {T} data!"). Throws std::invalid_argument when T has no key.
    template <typename T> [[nodiscard]] std::optional<T> LoadAddressableJsonConfig() {
        return LoadJson<T>(ResourceManager::Runtime::StringKeyEvaluator(KeyOf(typeid(T))));
    }
    // T read from the text asset of `key`.
    template <typename T>
    [[nodiscard]] std::optional<T> LoadJson(const ResourceManager::Runtime::StringKeyEvaluator& key) {
        std::optional<T> config(std::in_place);
        if (!LoadJsonInto(key, typeid(T), &*config)) {
            config.reset();
        }
        return config;
    }

    // The type-erased forms: `object` is a default-constructed instance of the registered `type`.
    bool LoadJsonInto(const ResourceManager::Runtime::StringKeyEvaluator& key, std::type_index type,
                      void* object);
    [[nodiscard]] bool LoadConfigInto(std::type_index configType, void* config) override;
    // The class's configuration key; throws std::invalid_argument "{simple name} has no
    // AddressableJsonConfigAttribute" when there is none.
    [[nodiscard]] static std::string KeyOf(std::type_index configType);

    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Common::Serialization::ISerializer* m_Serializer = nullptr;
};

} // namespace Core::Tech::Config
