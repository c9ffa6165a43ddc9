#pragma once
// Objects to binary files (CBOR of the engine's plain field form), replaced atomically: a shorter write
// never leaves the old file's tail behind.
#include "Common/Serialization/IFileSerializer.h"

namespace Common::Serialization {

class BinaryFileSerializer final : public IFileSerializer {
public:
    [[nodiscard]] bool SaveObject(const void* object, const Engine::Reflect::TypeInfo& type,
                                  const std::string& path) override;
    [[nodiscard]] FileReadResult LoadObject(const std::string& path, const Engine::Reflect::TypeInfo& type,
                                            void* object) override;
};

} // namespace Common::Serialization
