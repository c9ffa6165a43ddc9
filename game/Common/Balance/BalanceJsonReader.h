#pragma once
// The balance reader: a bean of the global context that reads balance JSON with the standard settings,
// through a JSON memory serializer of its own (no encoding).
#include "Common/Balance/IBalanceReader.h"
#include "Common/Serialization/JsonMemorySerializer.h"

namespace Common::Balance {

class BalanceJsonReader : public IBalanceReader {
public:
    BalanceJsonReader() = default;

    // False for an empty text, "null", malformed text (logged "Serialization >>> ...") and a type that is
    // not registered (logged).
    [[nodiscard]] bool DeserializeInto(std::string_view json, std::type_index type, void* object) override;
    // Reads the value as it is, without writing it out and parsing it again.
    [[nodiscard]] bool DeserializeValueInto(const Engine::Reflect::Json& json, std::type_index type,
                                            void* object) override;

private:
    Common::Serialization::JsonMemorySerializer m_MemorySerializer;
};

} // namespace Common::Balance
