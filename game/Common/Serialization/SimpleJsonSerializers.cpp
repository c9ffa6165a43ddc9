// The simple JSON variants: the engine's plain form in place of the standard settings.
#include <stdexcept>

#include "Common/Serialization/JsonText.h"
#include "Common/Serialization/PlainJson.h"
#include "Common/Serialization/SerializedFile.h"
#include "Common/Serialization/SimpleJsonFileSerializer.h"
#include "Common/Serialization/SimpleJsonMemorySerializer.h"
#include "Common/Serialization/StubEncoder.h"
#include "engine/core/Files.h"

namespace Common::Serialization {

using Engine::Reflect::Json;

SimpleJsonMemorySerializer::SimpleJsonMemorySerializer()
    : SimpleJsonMemorySerializer(std::make_unique<StubEncoder>()) {}

// A null encoder falls back to the stub, so SaveObject and LoadObject can use m_SaveDataEncoder
// unchecked.
SimpleJsonMemorySerializer::SimpleJsonMemorySerializer(std::unique_ptr<ISaveDataEncoder> saveDataEncoder)
    : m_SaveDataEncoder(saveDataEncoder ? std::move(saveDataEncoder) : std::make_unique<StubEncoder>()) {}

std::string SimpleJsonMemorySerializer::SaveObject(const void* object,
                                                   const Engine::Reflect::TypeInfo& type) {
    std::string text;
    try {
        // An indent of -1 puts everything on one line. The strict handler throws on a string that
        // is not UTF-8, which the catch below turns into an empty answer.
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
        // Tested here because FromJson answers false for a null document, which this serializer's
        // callers would take for a failed load. An empty text or "null" therefore gives true with
        // `object` unchanged.
        if (document.is_null()) {
            return true;
        }
        return PlainJson::FromJson(document, type, object);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return false;
    }
}

// No encoder is involved for files: the compact JSON goes to disk as it is. The lambda's
// references hold because Save runs it before returning.
bool SimpleJsonFileSerializer::SaveObject(const void* object, const Engine::Reflect::TypeInfo& type,
                                          const std::string& path) {
    return SerializedFile::Save(path, type, [&] {
        return PlainJson::ToJson(object, type).dump(-1, ' ', false, Json::error_handler_t::strict);
    });
}

// Here a null document is passed on to FromJson, whose false becomes FileReadResult::Nothing, so
// callers can tell an empty file from one that was read.
FileReadResult SimpleJsonFileSerializer::LoadObject(const std::string& path,
                                                    const Engine::Reflect::TypeInfo& type, void* object) {
    return SerializedFile::Load(path, [&](const std::string& text) {
        return PlainJson::FromJson(JsonText::Parse(text), type, object);
    });
}

// The text comes back unparsed, so malformed JSON is returned like any other content.
std::optional<std::string> SimpleJsonFileSerializer::GetJson(const std::string& path) {
    return SerializedFile::Text(path);
}

} // namespace Common::Serialization
