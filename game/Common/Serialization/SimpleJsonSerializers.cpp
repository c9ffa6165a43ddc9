// The simple JSON variants: the engine's plain form in place of the standard settings.
#include <stdexcept>

#include "Common/Serialization/JsonText.h"
#include "Common/Serialization/PlainJson.h"
#include "Common/Serialization/SimpleJsonFileSerializer.h"
#include "Common/Serialization/SimpleJsonMemorySerializer.h"
#include "Common/Serialization/StubEncoder.h"
#include "engine/core/Files.h"

namespace Common::Serialization {

using Engine::Reflect::Json;

SimpleJsonMemorySerializer::SimpleJsonMemorySerializer()
    : SimpleJsonMemorySerializer(std::make_unique<StubEncoder>()) {}

SimpleJsonMemorySerializer::SimpleJsonMemorySerializer(std::unique_ptr<ISaveDataEncoder> saveDataEncoder)
    : m_SaveDataEncoder(saveDataEncoder ? std::move(saveDataEncoder) : std::make_unique<StubEncoder>()) {}

std::string SimpleJsonMemorySerializer::SaveObject(const void* object,
                                                   const Engine::Reflect::TypeInfo& type) {
    std::string text;
    try {
        text = PlainJson::ToJson(object, type).dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Serialization >>> " + type.key + " has incorrect format");
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return {};
    }
    return m_SaveDataEncoder->Encode(text);
}

bool SimpleJsonMemorySerializer::LoadObject(std::string_view text, const Engine::Reflect::TypeInfo& type,
                                            void* object) {
    try {
        const Json document = JsonText::Parse(m_SaveDataEncoder->Decode(text));
        if (document.is_null()) {
            return true;
        }
        return PlainJson::FromJson(document, type, object);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return false;
    }
}

bool SimpleJsonFileSerializer::SaveObject(const void* object, const Engine::Reflect::TypeInfo& type,
                                          const std::string& path) {
    std::string text;
    try {
        text = PlainJson::ToJson(object, type).dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
        Engine::Debug::LogError("Serialization >>> " + type.key + " has incorrect format");
        return false;
    }
    if (!Engine::Files::WriteAtomic(path, text)) {
        Engine::Debug::LogError("Serialization >>> File " + path +
                                " could not be written; the old file is kept");
        return false;
    }
    return true;
}

FileReadResult SimpleJsonFileSerializer::LoadObject(const std::string& path,
                                                    const Engine::Reflect::TypeInfo& type, void* object) {
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::Log("Serialization >>> File " + path + " not Existing in Load");
        return FileReadResult::Missing;
    }
    auto text = Engine::Files::ReadText(path);
    if (!text) {
        Engine::Debug::LogError("Serialization >>> File " + path + " can't be read");
        return FileReadResult::Failed;
    }
    try {
        return PlainJson::FromJson(JsonText::Parse(*text), type, object) ? FileReadResult::Read
                                                                         : FileReadResult::Nothing;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return FileReadResult::Failed;
    }
}

std::optional<std::string> SimpleJsonFileSerializer::GetJson(const std::string& path) {
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::Log("Serialization >>> File " + path + " not Existing in GetJson");
        return std::nullopt;
    }
    auto text = Engine::Files::ReadText(path);
    if (!text) {
        Engine::Debug::LogError("Serialization >>> File " + path + " can't be read");
    }
    return text;
}

} // namespace Common::Serialization
