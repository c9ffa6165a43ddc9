#pragma once
// Objects to compact JSON files in the engine's plain form, written atomically.
#include "Common/Serialization/IFileSerializer.h"
#include "Common/Serialization/IJsonSerializer.h"

namespace Common::Serialization {

class SimpleJsonFileSerializer final : public IFileSerializer, public IJsonSerializer {
public:
    [[nodiscard]] bool SaveObject(const void* object, const Engine::Reflect::TypeInfo& type,
                                  const std::string& path) override;
    [[nodiscard]] FileReadResult LoadObject(const std::string& path, const Engine::Reflect::TypeInfo& type,
                                            void* object) override;
    [[nodiscard]] std::optional<std::string> GetJson(const std::string& path) override;
};

} // namespace Common::Serialization
