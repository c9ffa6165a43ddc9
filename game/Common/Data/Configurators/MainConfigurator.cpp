/*
 * Supplies the container with two serializers and the asset loader. Each method makes a new object
 * together with its parts and hands over ownership; none keeps state or relies on another, so
 * their call order is free.
 */
#include "Common/Data/Configurators/MainConfigurator.h"

#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/ContextUnloader/SimpleContextUnloader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/TimeUnloadStrategy.h"
#include "Common/Serialization/JsonFileSerializer.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Common/Serialization/StubEncoder.h"
#include "Tessel/Runtime/Attributes/Bean.h"
#include "Tessel/Runtime/Attributes/Configurator.h"
#include "engine/reflect/Type.h"

// A further factory method needs its own Bean marker here, like the three listed.
DIGSITE_TYPE(Common::Configurators::MainConfigurator, "Common.Configurators.MainConfigurator")
    .Module("Common")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean(&Common::Configurators::MainConfigurator::GetSerializer))
    .Marker(Tessel::Bean(&Common::Configurators::MainConfigurator::GetFileSerializer))
    .Marker(Tessel::Bean(&Common::Configurators::MainConfigurator::GetAssetLoader));

namespace Common::Configurators {

std::unique_ptr<Common::Serialization::ISerializer> MainConfigurator::GetSerializer() {
    // The encoder is chosen here and owned by the serializer; the file serializer below is built
    // without one.
    return std::make_unique<Common::Serialization::JsonMemorySerializer>(
        std::make_unique<Common::Serialization::StubEncoder>());
}

std::unique_ptr<Common::Serialization::IFileSerializer> MainConfigurator::GetFileSerializer() {
    // FileDataLoader keeps a plain reference to the serializer it is given, so this object has to
    // outlive that loader.
    return std::make_unique<Common::Serialization::JsonFileSerializer>();
}

std::unique_ptr<ResourceManager::AssetLoader> MainConfigurator::GetAssetLoader() {
    using namespace ResourceManager;
    // The loader owns all three policies, so a different way of releasing assets is picked by
    // changing an argument here.
    return std::make_unique<AssetLoader>(std::make_unique<DestroyStrategy::CommonDestroyStrategy>(),
                                         std::make_unique<UnloadStrategy::TimeUnloadStrategy>(10.0f),
                                         std::make_unique<ContextUnloader::SimpleContextUnloader>());
}

} // namespace Common::Configurators
