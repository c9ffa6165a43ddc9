#pragma once
// The live-ops transport's serializer: records to JSON text and back with the JSON writer's and reader's
// default settings (no indentation, nulls written, no type names).
#include <optional>
#include <string>
#include <string_view>

#include "libs/liveops/Runtime/Dto/WireJson.h"

namespace Common::OrvanLiveOps::Runtime::Serializer {

class ISerializer {
public:
    virtual ~ISerializer() = default;
    // The value as JSON text.
    [[nodiscard]] virtual std::string Serialize(const Json& data) = 0;
    // The text as a JSON value; null for an empty text or "null". Throws std::runtime_error on a text
    // that is not JSON.
    [[nodiscard]] virtual Json Parse(std::string_view data) = 0;

    // The text read as a T; nothing when it parses to null. Throws when it is not JSON or not a T.
    template <typename T> [[nodiscard]] std::optional<T> Deserialize(std::string_view data) {
        Json document = Parse(data);
        if (document.is_null()) {
            return std::nullopt;
        }
        std::optional<T> value(std::in_place);
        WireJson<T>::FromJson(document, *value);
        return value;
    }
};

} // namespace Common::OrvanLiveOps::Runtime::Serializer
