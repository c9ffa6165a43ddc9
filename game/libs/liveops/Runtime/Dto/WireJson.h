#pragma once
// The JSON form of the live-ops wire and cache records: WireJson<T>::ToJson writes a record's members in
// their order, WireJson<T>::FromJson reads one from a parsed document (taking its members over, so the
// document is left emptied) and throws std::runtime_error when a member has the wrong type (as the JSON
// reader's default settings do). Members a record doesn't know are skipped; missing ones keep their
// constructed values; "$type" is an ordinary member like any other.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"

namespace Common::OrvanLiveOps {

using Json = Engine::Reflect::Json;

template <typename T> struct WireJson;

namespace Wire {
// The member `name` of `object`, or none when it is missing.
[[nodiscard]] const Json* Member(const Json& object, const char* name);
// Throws unless `document` is an object; `what` names the record in the message.
void ExpectObject(const Json& document, const char* what);
// A string member; null or missing leave `out` as it is.
void ReadString(const Json& object, const char* name, std::string& out);
void ReadOptionalString(const Json& object, const char* name, std::optional<std::string>& out);
void ReadInt32(const Json& object, const char* name, int32_t& out);
void ReadInt64(const Json& object, const char* name, int64_t& out);
void ReadStrings(const Json& object, const char* name, std::vector<std::string>& out);
// An object member taken over whole (null when missing or null).
void TakeObject(Json& object, const char* name, Json& out);
} // namespace Wire

template <typename E> struct WireJson<std::vector<E>> {
    static Json ToJson(const std::vector<E>& items) {
        Json array = Json::array();
        for (const E& item : items) {
            array.push_back(WireJson<E>::ToJson(item));
        }
        return array;
    }
    static void FromJson(Json& document, std::vector<E>& out) {
        if (!document.is_array()) {
            throw std::runtime_error(std::string("expected an array, got ") + document.type_name());
        }
        out.clear();
        out.reserve(document.size());
        for (Json& item : document) {
            E element{};
            if (!item.is_null()) {
                WireJson<E>::FromJson(item, element);
            }
            out.push_back(std::move(element));
        }
    }
};

} // namespace Common::OrvanLiveOps
