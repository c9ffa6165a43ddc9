/*
 * Holds the last parameters reply and answers reads from it by key. Get finds the value through
 * Find, returns exact type matches itself and passes JSON objects on to Convert, which fills the
 * target from its registered type description. UpdateDto and SetDto replace the held reply whole,
 * and ConvertToSaveData copies its map for the cache. A failed lookup or conversion comes back as
 * an OrvanReason.
 */
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"

#include <cstdint>

#include "Common/EventManager/IEventManager.h"
#include "Common/Serialization/JsonStandardSettings.h"
#include "Common/Serialization/JsonText.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::OrvanLiveOps::OrvanLiveOpsContainer, "Common.OrvanLiveOps.OrvanLiveOpsContainer")
    .Marker(Tessel::Controller())
    .Field("m_EventManager", &Common::OrvanLiveOps::OrvanLiveOpsContainer::m_EventManager, Tessel::Inject{});

namespace Common::OrvanLiveOps {

void OrvanLiveOpsContainer::UpdateDto(OrvanLiveOpsResponseDto reply) {
    // Stored before the signal goes out, so a listener calling Get from its handler already reads
    // the new parameters.
    m_OrvanLiveOpsResponseDto = std::move(reply);
    if (m_EventManager) {
        m_EventManager->TriggerEvent<UpdateLiveopsSignal>();
    }
}

void OrvanLiveOpsContainer::SetDto(OrvanLiveOpsResponseDto reply) {
    m_OrvanLiveOpsResponseDto = std::move(reply);
}

LocalCacheData OrvanLiveOpsContainer::ConvertToSaveData() {
    // Starts as an empty object, so without a held map the record carries {} rather than null. The
    // values are copied because the held reply must go on answering Get.
    Json map = Json::object();
    if (IsDtoSet()) {
        for (const auto& [name, value] : m_OrvanLiveOpsResponseDto->Data().items()) {
            map[name] = value;
        }
    }
    m_LocalCacheData.SetData(std::move(map));
    m_LocalCacheData.SetVersion(Engine::Application::version());
    return m_LocalCacheData;
}

// `value` is set only on Success and points into the held reply, so it is valid until the next
// UpdateDto or SetDto. A null value is logged; an absent key is not.
OrvanReason OrvanLiveOpsContainer::Find(const std::string& key, const Json*& value) const {
    if (!IsDtoSet()) {
        return OrvanReason::NotSet;
    }
    const Json& data = m_OrvanLiveOpsResponseDto->Data();
    const auto it = data.find(key);
    if (it == data.end()) {
        return OrvanReason::NotContain;
    }
    if (it->is_null()) {
        Engine::Debug::LogError("value of liveops parameter is null");
        return OrvanReason::Null;
    }
    value = &*it;
    return OrvanReason::Success;
}

// `out` has lost its type, so it must point to a live object of exactly `type`; Desearialize
// ensures this by passing typeid(T) with its own T.
OrvanReason OrvanLiveOpsContainer::Convert(const Json& value, std::type_index type, void* out) {
    const Engine::Reflect::TypeInfo* info = Engine::Reflect::Registry::Instance().Find(type);
    if (!info) {
        LogWrongType("an object can't be read as " + NameOf(type));
        return OrvanReason::ExceptionWhenDeserialize;
    }
    try {
        // The reader's default settings: no converters beyond the number and date forms.
        static const Common::Serialization::JsonSettings settings;
        // A false result and an exception give different reasons. In both cases Desearialize
        // returns only the reason, so a half-filled object never reaches the reader.
        if (!Common::Serialization::JsonText::Read(value, *info, out, settings)) {
            Engine::Debug::LogError("after deserialize value is null");
            return OrvanReason::AfterDeserializeNull;
        }
    } catch (const std::exception& e) {
        LogWrongType(e.what());
        return OrvanReason::ExceptionWhenDeserialize;
    }
    return OrvanReason::Success;
}

void OrvanLiveOpsContainer::LogNotObject(const std::string& typeName) {
    Engine::Debug::LogError(Engine::Format("Can't deserialize parameter '{0}'", typeName));
}

void OrvanLiveOpsContainer::LogWrongType(const std::string& message) {
    Engine::Debug::LogError("Wrong type '" + Engine::Files::Printable(message) + "'");
}

// Gives the type names for log messages. Registered types come first, then the table of basic
// types, then "Object". Get<int32_t> on the number 5 has no exact match in Get and isn't an
// object, so "Int32" from the table ends up in the LogNotObject message.
std::string OrvanLiveOpsContainer::NameOf(std::type_index type) {
    if (const auto* info = Engine::Reflect::Registry::Instance().Find(type)) {
        return info->simpleName;
    }
    static const std::pair<std::type_index, const char*> kNames[] = {
        {typeid(int32_t), "Int32"},     {typeid(int64_t), "Int64"}, {typeid(uint32_t), "UInt32"},
        {typeid(float), "Single"},      {typeid(double), "Double"}, {typeid(bool), "Boolean"},
        {typeid(std::string), "String"}};
    for (const auto& [known, name] : kNames) {
        if (known == type) {
            return name;
        }
    }
    return "Object";
}

} // namespace Common::OrvanLiveOps
