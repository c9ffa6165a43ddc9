#pragma once
// Objects to JSON text with the standard settings, passed through a save-data encoder on the way out and
// on the way in.
#include <memory>

#include "Common/Serialization/ISaveDataEncoder.h"
#include "Common/Serialization/ISerializer.h"
#include "Common/Serialization/JsonStandardSettings.h"
#include "engine/reflect/Registry.h"

namespace Common::Serialization {

class JsonMemorySerializer final : public ISerializer {
public:
    // With the stub encoder.
    JsonMemorySerializer();
    explicit JsonMemorySerializer(std::unique_ptr<ISaveDataEncoder> saveDataEncoder);

    // Logs "Serialization >>> {class} has incorrect format" and answers "" (not encoded) on failure.
    [[nodiscard]] std::string SaveObject(const void* object, const Engine::Reflect::TypeInfo& type) override;
    // Logs "Serialization >>> " and the reason when the text doesn't read.
    [[nodiscard]] bool LoadObject(std::string_view text, const Engine::Reflect::TypeInfo& type,
                                  void* object) override;
    // The same from a value already parsed (and so already decoded), with the same log on failure.
    [[nodiscard]] bool LoadValue(const Engine::Reflect::Json& value, const Engine::Reflect::TypeInfo& type,
                                 void* object);

private:
    std::unique_ptr<ISaveDataEncoder> m_SaveDataEncoder;
    std::unique_ptr<IJsonSettings<JsonSettings>> m_JsonSettings;
    JsonSettings m_Settings;
};

} // namespace Common::Serialization
