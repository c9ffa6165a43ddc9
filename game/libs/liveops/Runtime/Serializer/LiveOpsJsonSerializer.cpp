/*
 * Converts between JSON values and text for the web manager. Parsing runs in a fixed order: blank
 * check, nesting check, parse, then number normalisation, which recurses and so relies on the
 * nesting check before it.
 */
#include "libs/liveops/Runtime/Serializer/LiveOpsJsonSerializer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/JsonDepth.h"

namespace Common::OrvanLiveOps {

std::string LiveOpsJsonSerializer::Serialize(const Json& data) {
    // A string that is not UTF-8 is written with replacement characters rather than failing the request.
    return data.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void LiveOpsJsonSerializer::NormalizeNumbers(Json& value) {
    switch (value.type()) {
    case Json::value_t::number_unsigned: {
        const uint64_t number = value.get<uint64_t>();
        // The reader stores non-negative integers as unsigned. 9223372036854775807 still fits and
        // becomes signed; 9223372036854775808 doesn't and becomes a double, which may lose low
        // digits for other large values.
        if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            value = static_cast<int64_t>(number);
        } else {
            value = static_cast<double>(number);
        }
        break;
    }
    case Json::value_t::object:
    case Json::value_t::array:
        for (Json& item : value) {
            NormalizeNumbers(item);
        }
        break;
    default:
        break;
    }
}

Json LiveOpsJsonSerializer::Parse(std::string_view data) {
    // The reader would throw on blank text, whereas callers expect null for it.
    if (data.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return Json(nullptr);
    }
    if (!Engine::JsonNestsWithin(data)) {
        throw std::runtime_error("the text nests deeper than " + std::to_string(Engine::kMaxJsonNesting) +
                                 " levels");
    }
    Json document;
    try {
        document = Json::parse(data);
    } catch (const std::exception& e) {
        // Rethrown as the one exception type the interface promises, keeping the reader's message.
        throw std::runtime_error(e.what());
    }
    NormalizeNumbers(document);
    return document;
}

} // namespace Common::OrvanLiveOps
