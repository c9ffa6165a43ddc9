#pragma once
// Objects to compact JSON in the engine's plain form, through a save-data encoder. Unlike the standard
// serializer, a text that reads as no object answers success with nothing read (the object is left as
// constructed).
#include <memory>

#include "Common/Serialization/ISaveDataEncoder.h"
#include "Common/Serialization/ISerializer.h"

namespace Common::Serialization {

class SimpleJsonMemorySerializer final : public ISerializer {
public:
    SimpleJsonMemorySerializer();
    explicit SimpleJsonMemorySerializer(std::unique_ptr<ISaveDataEncoder> saveDataEncoder);

    [[nodiscard]] std::string SaveObject(const void* object, const Engine::Reflect::TypeInfo& type) override;
    [[nodiscard]] bool LoadObject(std::string_view text, const Engine::Reflect::TypeInfo& type,
                                  void* object) override;

private:
    std::unique_ptr<ISaveDataEncoder> m_SaveDataEncoder;
};

} // namespace Common::Serialization
