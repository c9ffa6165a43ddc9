#pragma once
// What the balance reader needs of the JSON serializer: read a text into a registered type with the
// standard settings. The serializer library implements it; RegistryJsonSerializer stands in until then.
#include <string_view>
#include <typeindex>

namespace Common::Balance {

class IJsonMemorySerializer {
public:
    virtual ~IJsonMemorySerializer() = default;
    // Fills `object` (of the registered `type`); false for an empty text, "null" and malformed text
    // (the last logged with "Serialization >>> ").
    [[nodiscard]] virtual bool Load(std::string_view text, std::type_index type, void* object) = 0;
};

} // namespace Common::Balance
