#pragma once
// The balance reader: a JSON memory serializer without encoding.
#include <memory>

#include "Common/Balance/IBalanceReader.h"
#include "Common/Balance/IJsonMemorySerializer.h"

namespace Common::Balance {

class BalanceJsonReader : public IBalanceReader {
public:
    BalanceJsonReader();
    // For the serializer library to hand in its JsonMemorySerializer (with its stub encoder).
    explicit BalanceJsonReader(std::unique_ptr<IJsonMemorySerializer> serializer);

    [[nodiscard]] bool DeserializeInto(std::string_view json, std::type_index type, void* object) override;

private:
    std::unique_ptr<IJsonMemorySerializer> m_MemorySerializer;
};

} // namespace Common::Balance
