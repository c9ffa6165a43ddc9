#pragma once
// Reads balance JSON texts (fetched by their features through the asset loader) into record types.
#include <string_view>
#include <typeindex>
#include <utility>

#include "Common/CommonUtils/Result.h"
#include "engine/reflect/Registry.h"

namespace Common::Balance {

class IBalanceReader {
public:
    virtual ~IBalanceReader() = default;

    // (object, true) for a text that reads as a T; nothing for an empty text, "null" or malformed text.
    template <typename T> [[nodiscard]] Common::Utils::Result<T> Deserialize(std::string_view json) {
        T value{};
        if (!DeserializeInto(json, typeid(T), &value)) {
            return Common::Utils::Result<T>::Fail();
        }
        return Common::Utils::Result<T>::Success(std::move(value));
    }

    // The same from a value already parsed: a feature that reads a list item by item parses its text once.
    template <typename T>
    [[nodiscard]] Common::Utils::Result<T> DeserializeValue(const Engine::Reflect::Json& json) {
        T value{};
        if (!DeserializeValueInto(json, typeid(T), &value)) {
            return Common::Utils::Result<T>::Fail();
        }
        return Common::Utils::Result<T>::Success(std::move(value));
    }

    [[nodiscard]] virtual bool DeserializeInto(std::string_view json, std::type_index type, void* object) = 0;
    // By default through the value's text.
    [[nodiscard]] virtual bool DeserializeValueInto(const Engine::Reflect::Json& json, std::type_index type,
                                                    void* object) {
        return DeserializeInto(json.dump(), type, object);
    }
};

} // namespace Common::Balance
