/*
 * Turns a configuration type into a filled object. The type's marker gives the asset key, the text
 * is loaded synchronously, and the serializer writes it into the caller's object using the type's
 * reflection data. The load paths all end in LoadJsonInto, which logs a failure and returns false,
 * while a type without the marker throws in KeyOf before anything is loaded.
 */
#include "Core/Tech/Config/ConfigLoadController.h"

#include "Common/ResourceManager/AssetLoader.h"
#include "Common/Serialization/ISerializer.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Tech::Config::ConfigLoadController, "Core.Tech.Config.ConfigLoadController")
    .Implements<Tessel::IConfigSource>()
    // Configured before the beans whose configuration fields it fills.
    .Priority(-100)
    .Marker(Tessel::Controller())
    .Field("m_AssetLoader", &Core::Tech::Config::ConfigLoadController::m_AssetLoader, Tessel::Inject{})
    .Field("m_Serializer", &Core::Tech::Config::ConfigLoadController::m_Serializer, Tessel::Inject{});

namespace Core::Tech::Config {

namespace {
// "Core.Health.Data.Config.HealthConfig", or the C++ name of an unregistered class.
std::string FullName(std::type_index type) {
    return Common::Serialization::FullNameOf(type);
}

std::string SimpleName(std::type_index type) {
    std::string name = FullName(type);
    // Cuts after the last dot or colon, so both name styles work:
    // "Core.Health.Data.Config.HealthConfig" gives "HealthConfig", and a "::" name is cut after
    // the second colon.
    const auto cut = name.find_last_of(".:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}
} // namespace

std::string ConfigLoadController::KeyOf(std::type_index configType) {
    const auto* info = Engine::Reflect::Registry::Instance().Find(configType);
    // An unregistered type has no info and so ends in the same exception as a registered one
    // without the marker.
    const auto* marker = info ? info->GetMarker<AddressableJsonConfigAttribute>() : nullptr;
    if (!marker) {
        throw std::invalid_argument(SimpleName(configType) + " has no AddressableJsonConfigAttribute");
    }
    return marker->Addressable;
}

bool ConfigLoadController::LoadConfigInto(std::type_index configType, void* config) {
    return LoadJsonInto(ResourceManager::Runtime::StringKeyEvaluator(KeyOf(configType)), configType, config);
}

bool ConfigLoadController::LoadJsonInto(const ResourceManager::Runtime::StringKeyEvaluator& key,
                                        std::type_index type, void* object) {
    const std::string name = FullName(type);
    if (!m_AssetLoader || !m_Serializer) {
        Engine::Debug::LogError("Unable to load " + name + " data!");
        return false;
    }
    auto text = m_AssetLoader->LoadSync<Engine::Assets::TextAsset>(key);
    if (!text.IsExist() || !text.Object()) {
        Engine::Debug::LogError("Unable to load " + name + " data!");
        return false;
    }
    const auto* info = Engine::Reflect::Registry::Instance().Find(type);
    // For an unregistered type the && stops before *info is dereferenced, and the result is
    // reported as a deserialization failure.
    const bool read = info && m_Serializer->LoadObject(text.Object()->text(), *info, object);
    // Released only after LoadObject has read the asset's text, and before the result is checked,
    // so a failed read releases it too.
    m_AssetLoader->UnloadAsset(key);
    if (!read) {
        Engine::Debug::LogError("Unable to deserialize " + name + " data!");
    }
    return read;
}

} // namespace Core::Tech::Config
