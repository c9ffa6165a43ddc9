/*
 * Turns the engine's vector into a JSON object of three floats and back. It accepts that one exact
 * type, and a failed read reports an error and leaves the target as it was.
 */
#include "Common/Serialization/Vector3Converter.h"

#include "Common/Serialization/JsonNumbers.h"
#include "engine/core/Math.h"

namespace Common::Serialization {

using Engine::Reflect::Json;

bool Vector3Converter::CanConvert(std::type_index type) const {
    return type == typeid(Engine::Vector3);
}

Json Vector3Converter::Write(std::type_index, const void* value) const {
    const auto& v = *static_cast<const Engine::Vector3*>(value);
    Json json = Json::object();
    json["x"] = JsonNumbers::Float(v.x);
    json["y"] = JsonNumbers::Float(v.y);
    json["z"] = JsonNumbers::Float(v.z);
    return json;
}

bool Vector3Converter::Read(std::type_index, const Json& json, void* value, std::string& error) const {
    // Members are read into a zeroed local, so {"y": 2} gives (0, 2, 0), and a bad member can't
    // leave the caller's vector half written.
    Engine::Vector3 v{0, 0, 0};
    if (!json.is_object() || !JsonNumbers::ReadMember(json, "x", v.x) ||
        !JsonNumbers::ReadMember(json, "y", v.y) || !JsonNumbers::ReadMember(json, "z", v.z)) {
        error = "expected a vector {\"x\", \"y\", \"z\"}";
        return false;
    }
    *static_cast<Engine::Vector3*>(value) = v;
    return true;
}

} // namespace Common::Serialization
