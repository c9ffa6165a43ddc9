/*
 * Joins the JSON text conversion in JsonText to the file handling in SerializedFile, and holds
 * little besides the settings both directions use. Saving and loading each pass a lambda that does
 * the conversion, so exceptions thrown there are caught and logged in SerializedFile. GetJson
 * skips the conversion and gives the file's text unparsed.
 */
#include "Common/Serialization/JsonFileSerializer.h"

#include <stdexcept>

#include "Common/Serialization/JsonText.h"
#include "Common/Serialization/SerializedFile.h"
#include "engine/core/Files.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Serialization::JsonFileSerializer, "Common.Serialization.JsonFileSerializer")
    .Module("Common")
    .Implements<Common::Serialization::IFileSerializer>()
    .Implements<Common::Serialization::IJsonSerializer>();

namespace Common::Serialization {

// m_Settings is filled through m_JsonSettings, so m_JsonSettings must stay declared first in the
// class.
JsonFileSerializer::JsonFileSerializer()
    : m_JsonSettings(std::make_unique<JsonStandardSettings>()),
      m_Settings(m_JsonSettings->GetStandardSettings()) {}

bool JsonFileSerializer::SaveObject(const void* object, const Engine::Reflect::TypeInfo& type,
                                    const std::string& path) {
    return SerializedFile::Save(path, type, [&] { return JsonText::Write(object, type, m_Settings); });
}

FileReadResult JsonFileSerializer::LoadObject(const std::string& path, const Engine::Reflect::TypeInfo& type,
                                              void* object) {
    // ReadText's true becomes Read, its false (an empty or "null" file) Nothing, and an exception
    // Failed.
    return SerializedFile::Load(path, [&](const std::string& text) {
        return JsonText::ReadText(text, type, object, m_Settings);
    });
}

std::optional<std::string> JsonFileSerializer::GetJson(const std::string& path) { return SerializedFile::Text(path); }

} // namespace Common::Serialization
