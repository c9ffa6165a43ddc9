/*
 * Reads single members of a parsed JSON object into C++ values and checks their type first. The
 * readers look a member up by name, treat an explicit null like a missing one, and throw
 * std::runtime_error naming the member when its type is wrong. They check before they write, so a
 * failed read leaves the target as it was; ReadStrings is the exception.
 */
#include "libs/liveops/Runtime/Dto/WireJson.h"

#include <utility>

namespace Common::OrvanLiveOps::Wire {

namespace {
[[noreturn]] void Mismatch(const char* name, const char* expected, const Json& value) {
    throw std::runtime_error(std::string("\"") + name + "\": expected " + expected + ", got " +
                             value.type_name());
}
} // namespace

// The pointer leads into `object` itself, so it holds only while that object lives and isn't
// changed.
const Json* Member(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

void ExpectObject(const Json& document, const char* what) {
    if (!document.is_object()) {
        throw std::runtime_error(std::string("expected an object for ") + what + ", got " +
                                 document.type_name());
    }
}

void ReadString(const Json& object, const char* name, std::string& out) {
    const Json* value = Member(object, name);
    if (!value || value->is_null()) {
        return;
    }
    if (!value->is_string()) {
        Mismatch(name, "a string", *value);
    }
    out = value->get<std::string>();
}

void ReadOptionalString(const Json& object, const char* name, std::optional<std::string>& out) {
    const Json* value = Member(object, name);
    if (!value || value->is_null()) {
        // Unlike ReadString, a missing or null member clears what `out` held before.
        out.reset();
        return;
    }
    if (!value->is_string()) {
        Mismatch(name, "a string", *value);
    }
    out = value->get<std::string>();
}

void ReadInt64(const Json& object, const char* name, int64_t& out) {
    const Json* value = Member(object, name);
    if (!value || value->is_null()) {
        return;
    }
    if (!value->is_number_integer()) {
        Mismatch(name, "an integer", *value);
    }
    // A cast would wrap large unsigned values: 9223372036854775808 is refused here instead of
    // turning into a negative number.
    if (value->is_number_unsigned() && !std::in_range<int64_t>(value->get<uint64_t>())) {
        throw std::runtime_error(std::string("\"") + name + "\": " + value->dump() + " is out of range");
    }
    out = value->get<int64_t>();
}

void ReadInt32(const Json& object, const char* name, int32_t& out) {
    // Starting from the current value lets a missing member pass the range check and write the
    // same number back. 3000000000 fits 64 bits, so ReadInt64 accepts it and the check below
    // throws.
    int64_t wide = out;
    ReadInt64(object, name, wide);
    if (!std::in_range<int32_t>(wide)) {
        throw std::runtime_error(std::string("\"") + name + "\": " + std::to_string(wide) +
                                 " is out of range");
    }
    out = static_cast<int32_t>(wide);
}

void ReadStrings(const Json& object, const char* name, std::vector<std::string>& out) {
    const Json* value = Member(object, name);
    if (!value || value->is_null()) {
        return;
    }
    if (!value->is_array()) {
        Mismatch(name, "an array", *value);
    }
    // Cleared only once the member is known to be an array. A wrong item still stops the read
    // midway: ["a", 1] throws with just "a" in `out`.
    out.clear();
    for (const Json& item : *value) {
        if (!item.is_string()) {
            Mismatch(name, "strings", item);
        }
        out.push_back(item.get<std::string>());
    }
}

void TakeObject(Json& object, const char* name, Json& out) {
    const auto it = object.find(name);
    Json* value = it == object.end() ? nullptr : &*it;
    if (!value || value->is_null()) {
        out = Json(nullptr);
        return;
    }
    if (!value->is_object()) {
        Mismatch(name, "an object", *value);
    }
    // Moves the map instead of copying it; the name stays in `object`, but its content is gone.
    out = std::move(*value);
}

} // namespace Common::OrvanLiveOps::Wire
