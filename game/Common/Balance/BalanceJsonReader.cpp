#include "Common/Balance/BalanceJsonReader.h"

#include "Common/Balance/RegistryJsonSerializer.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Balance::BalanceJsonReader, "Common.Balance.BalanceJsonReader")
    .Implements<Common::Balance::IBalanceReader>();

namespace Common::Balance {

BalanceJsonReader::BalanceJsonReader() : m_MemorySerializer(std::make_unique<RegistryJsonSerializer>()) {}

BalanceJsonReader::BalanceJsonReader(std::unique_ptr<IJsonMemorySerializer> serializer)
    : m_MemorySerializer(serializer ? std::move(serializer) : std::make_unique<RegistryJsonSerializer>()) {}

bool BalanceJsonReader::DeserializeInto(std::string_view json, std::type_index type, void* object) {
    return m_MemorySerializer->Load(json, type, object);
}

} // namespace Common::Balance
