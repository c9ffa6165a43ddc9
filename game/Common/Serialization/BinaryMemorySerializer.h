#pragma once
// Objects to a binary form in memory (CBOR of the engine's plain field form), carried as Base64 text.
// No save-data encoder is applied.
#include "Common/Serialization/ISerializer.h"

namespace Common::Serialization {

class BinaryMemorySerializer final : public ISerializer {
public:
    [[nodiscard]] std::string SaveObject(const void* object, const Engine::Reflect::TypeInfo& type) override;
    [[nodiscard]] bool LoadObject(std::string_view text, const Engine::Reflect::TypeInfo& type,
                                  void* object) override;
};

} // namespace Common::Serialization
