#pragma once
// Objects to JSON files with the standard settings: UTF-8 without a byte-order mark, the whole file
// replaced atomically in one write.
#include <memory>

#include "Common/Serialization/IFileSerializer.h"
#include "Common/Serialization/IJsonSerializer.h"
#include "Common/Serialization/JsonStandardSettings.h"

namespace Common::Serialization {

class JsonFileSerializer final : public IFileSerializer, public IJsonSerializer {
public:
    JsonFileSerializer();

    [[nodiscard]] bool SaveObject(const void* object, const Engine::Reflect::TypeInfo& type,
                                  const std::string& path) override;
    // A missing file logs "Serialization >>> File {path} not Existing in Load".
    [[nodiscard]] FileReadResult LoadObject(const std::string& path, const Engine::Reflect::TypeInfo& type,
                                            void* object) override;
    // A missing file logs "Serialization >>> File {path} not Existing in GetJson".
    [[nodiscard]] std::optional<std::string> GetJson(const std::string& path) override;

private:
    std::unique_ptr<IJsonSettings<JsonSettings>> m_JsonSettings;
    JsonSettings m_Settings;
};

} // namespace Common::Serialization
