/*
 * Turns objects into encoded JSON text and back, catching the exceptions JsonText throws and
 * answering with an empty text or false instead. Saving writes the JSON and then encodes it;
 * loading decodes first and then parses. LoadValue enters after both of those steps, with a value
 * that is already parsed.
 */
#include "Common/Serialization/JsonMemorySerializer.h"

#include <stdexcept>

#include "Common/Serialization/JsonText.h"
#include "Common/Serialization/StubEncoder.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Serialization::JsonMemorySerializer, "Common.Serialization.JsonMemorySerializer")
    .Module("Common")
    .Implements<Common::Serialization::ISerializer>();

namespace Common::Serialization {

JsonMemorySerializer::JsonMemorySerializer() : JsonMemorySerializer(std::make_unique<StubEncoder>()) {}

// A null encoder is replaced by the stub, so m_SaveDataEncoder is set from here on and the methods
// use it without a check.
JsonMemorySerializer::JsonMemorySerializer(std::unique_ptr<ISaveDataEncoder> saveDataEncoder)
    : m_SaveDataEncoder(saveDataEncoder ? std::move(saveDataEncoder) : std::make_unique<StubEncoder>()),
      m_JsonSettings(std::make_unique<JsonStandardSettings>()),
      m_Settings(m_JsonSettings->GetStandardSettings()) {}

std::string JsonMemorySerializer::SaveObject(const void* object, const Engine::Reflect::TypeInfo& type) {
    std::string text;
    try {
        text = JsonText::Write(object, type, m_Settings);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Serialization >>> " + type.key + " has incorrect format");
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        // Returned before Encode, so a failed save stays an empty text whatever the encoder makes
        // of one.
        return {};
    }
    return m_SaveDataEncoder->Encode(text);
}

bool JsonMemorySerializer::LoadObject(std::string_view text, const Engine::Reflect::TypeInfo& type,
                                      void* object) {
    try {
        // Decode sits inside the try, so an encoder that throws on bad input is logged and
        // answered with false too. Its result is a temporary that lasts until ReadText returns.
        return JsonText::ReadText(m_SaveDataEncoder->Decode(text), type, object, m_Settings);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return false;
    }
}

bool JsonMemorySerializer::LoadValue(const Engine::Reflect::Json& value,
                                     const Engine::Reflect::TypeInfo& type, void* object) {
    try {
        return JsonText::Read(value, type, object, m_Settings);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return false;
    }
}

} // namespace Common::Serialization
