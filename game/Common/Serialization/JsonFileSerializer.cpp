#include "Common/Serialization/JsonFileSerializer.h"

#include <stdexcept>

#include "Common/Serialization/JsonText.h"
#include "engine/core/Files.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Serialization::JsonFileSerializer, "Common.Serialization.JsonFileSerializer")
    .Module("Common")
    .Implements<Common::Serialization::IFileSerializer>()
    .Implements<Common::Serialization::IJsonSerializer>();

namespace Common::Serialization {

namespace {
// The text of a file that exists; logs and answers none when it can't be read.
std::optional<std::string> ReadExisting(const std::string& path) {
    auto text = Engine::Files::ReadText(path);
    if (!text) {
        Engine::Debug::LogError("Serialization >>> File " + path + " can't be read");
    }
    return text;
}
} // namespace

JsonFileSerializer::JsonFileSerializer()
    : m_JsonSettings(std::make_unique<JsonStandardSettings>()),
      m_Settings(m_JsonSettings->GetStandardSettings()) {}

bool JsonFileSerializer::SaveObject(const void* object, const Engine::Reflect::TypeInfo& type,
                                    const std::string& path) {
    std::string text;
    try {
        text = JsonText::Write(object, type, m_Settings);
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

FileReadResult JsonFileSerializer::LoadObject(const std::string& path, const Engine::Reflect::TypeInfo& type,
                                              void* object) {
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::Log("Serialization >>> File " + path + " not Existing in Load");
        return FileReadResult::Missing;
    }
    auto text = ReadExisting(path);
    if (!text) {
        return FileReadResult::Failed;
    }
    try {
        return JsonText::ReadText(*text, type, object, m_Settings) ? FileReadResult::Read
                                                                   : FileReadResult::Nothing;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return FileReadResult::Failed;
    }
}

std::optional<std::string> JsonFileSerializer::GetJson(const std::string& path) {
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::Log("Serialization >>> File " + path + " not Existing in GetJson");
        return std::nullopt;
    }
    return ReadExisting(path);
}

} // namespace Common::Serialization
