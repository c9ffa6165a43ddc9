/*
 * Registers the balance reader and its interface as reflected types, then serves reads by finding
 * the target type's registration and passing it to the memory serializer. The templates of
 * IBalanceReader supply the type and the address of a new value. The object arrives as an untyped
 * pointer, so a direct caller must pass a type that matches it.
 */
#include "Common/Balance/BalanceJsonReader.h"

#include "Common/Serialization/TypeOf.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Balance::IBalanceReader, "Common.Balance.IBalanceReader").Module("Common");
DIGSITE_TYPE(Common::Balance::BalanceJsonReader, "Common.Balance.BalanceJsonReader")
    .Module("Common")
    .Implements<Common::Balance::IBalanceReader>()
    .Marker(Tessel::Controller());

namespace Common::Balance {

namespace {
const Engine::Reflect::TypeInfo* Registered(std::type_index type) {
    const auto* info = Engine::Reflect::Registry::Instance().Find(type);
    if (!info) {
        Engine::Debug::LogError("Serialization >>> " + Common::Serialization::FullNameOf(type) +
                                " is not a registered type");
    }
    return info;
}
} // namespace

bool BalanceJsonReader::DeserializeInto(std::string_view json, std::type_index type, void* object) {
    const auto* info = Registered(type);
    // With an unregistered type the && stops here, so the serializer is not called and the object
    // is left as it was.
    return info && m_MemorySerializer.LoadObject(json, *info, object);
}

bool BalanceJsonReader::DeserializeValueInto(const Engine::Reflect::Json& json, std::type_index type,
                                             void* object) {
    const auto* info = Registered(type);
    // Overrides the base version, which would dump the value to text and go through
    // DeserializeInto.
    return info && m_MemorySerializer.LoadValue(json, *info, object);
}

} // namespace Common::Balance
