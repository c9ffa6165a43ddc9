#pragma once
// Makes the serializer, file serializer and asset loader beans.
#include <memory>

namespace Common::Serialization {
class ISerializer;
class IFileSerializer;
} // namespace Common::Serialization
namespace ResourceManager {
class AssetLoader;
}

namespace Common::Configurators {

class MainConfigurator {
public:
    // The JSON memory serializer with the stub encoder.
    [[nodiscard]] std::unique_ptr<Common::Serialization::ISerializer> GetSerializer();
    [[nodiscard]] std::unique_ptr<Common::Serialization::IFileSerializer> GetFileSerializer();
    // The common destroy strategy, release after 10 idle seconds, and the resource contexts.
    [[nodiscard]] std::unique_ptr<ResourceManager::AssetLoader> GetAssetLoader();
};

} // namespace Common::Configurators
