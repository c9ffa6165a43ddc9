#pragma once
// A 3-vector as {"x": x, "y": y, "z": z}; read from an object's members by name in any order, a missing
// one reading as 0.
#include "Common/Serialization/JsonConverter.h"

namespace Common::Serialization {

class Vector3Converter final : public JsonConverter {
public:
    [[nodiscard]] bool CanConvert(std::type_index type) const override;
    [[nodiscard]] Engine::Reflect::Json Write(std::type_index type, const void* value) const override;
    [[nodiscard]] bool Read(std::type_index type, const Engine::Reflect::Json& json, void* value,
                            std::string& error) const override;
};

} // namespace Common::Serialization
