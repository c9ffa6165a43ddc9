#pragma once
// Reads balance JSON texts (fetched by their features through the asset loader) into record types.
#include <string_view>
#include <typeindex>
#include <utility>

#include "Common/CommonUtils/Result.h"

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

    [[nodiscard]] virtual bool DeserializeInto(std::string_view json, std::type_index type, void* object) = 0;
};

} // namespace Common::Balance
