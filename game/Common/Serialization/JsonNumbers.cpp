/*
 * Converts floats by way of their shortest decimal text, and reads them back as object members
 * with a default for absent ones.
 */
#include "Common/Serialization/JsonNumbers.h"

#include <charconv>
#include <cmath>

#include "engine/reflect/JsonIO.h"

namespace Common::Serialization::JsonNumbers {

Engine::Reflect::Json Float(float value) {
    if (!std::isfinite(value)) {
        // Left for the writer's check: JSON has no form for it.
        return Engine::Reflect::Json(static_cast<double>(value));
    }
    char buf[32];
    // The shortest text still identifies the float exactly, so nothing is lost, and it fits well
    // within 32 characters.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double d = value;
    std::from_chars(buf, r.ptr, d);
    return Engine::Reflect::Json(d);
}

// A member that is present but null fails, unlike an absent one; on failure `out` is left alone.
bool ReadMember(const Engine::Reflect::Json& object, const char* name, float& out) {
    auto it = object.find(name);
    if (it == object.end()) {
        out = 0;
        return true;
    }
    if (!it->is_number() || !Engine::Reflect::Detail::FitsFloat(*it)) {
        return false;
    }
    out = it->get<float>();
    return true;
}

} // namespace Common::Serialization::JsonNumbers
