/*
 * Stores a rotation as an object of four named numbers, each written through JsonNumbers::Float.
 */
#include "Common/Serialization/QuaternionConverter.h"

#include "Common/Serialization/JsonNumbers.h"
#include "engine/core/Math.h"

namespace Common::Serialization {

using Engine::Reflect::Json;

bool QuaternionConverter::CanConvert(std::type_index type) const {
    return type == typeid(Engine::Quaternion);
}

// The cast relies on CanConvert having accepted the type, so `value` has to point to an
// Engine::Quaternion.
Json QuaternionConverter::Write(std::type_index, const void* value) const {
    const auto& q = *static_cast<const Engine::Quaternion*>(value);
    Json json = Json::object();
    json["w"] = JsonNumbers::Float(q.w);
    json["x"] = JsonNumbers::Float(q.x);
    json["y"] = JsonNumbers::Float(q.y);
    json["z"] = JsonNumbers::Float(q.z);
    return json;
}

bool QuaternionConverter::Read(std::type_index, const Json& json, void* value, std::string& error) const {
    // The parts are read into locals and assigned together, so a bad part leaves the old rotation
    // whole. Absent parts count as 0: {"w": 1} reads as w 1 and x, y, z 0.
    float w = 0, x = 0, y = 0, z = 0;
    if (!json.is_object() || !JsonNumbers::ReadMember(json, "w", w) ||
        !JsonNumbers::ReadMember(json, "x", x) || !JsonNumbers::ReadMember(json, "y", y) ||
        !JsonNumbers::ReadMember(json, "z", z)) {
        error = "expected a rotation {\"w\", \"x\", \"y\", \"z\"}";
        return false;
    }
    *static_cast<Engine::Quaternion*>(value) = Engine::Quaternion(w, x, y, z);
    return true;
}

} // namespace Common::Serialization
