/*
 * Converts objects to and from JSON values with only the date form from JsonText::PlainForms added
 * to the engine's own handling. It works on values, not text, so callers do the parsing and
 * dumping themselves.
 */
#include "Common/Serialization/PlainJson.h"

#include <stdexcept>

#include "Common/Serialization/JsonText.h"
#include "engine/reflect/JsonIO.h"

namespace Common::Serialization::PlainJson {

using Engine::Reflect::Json;

Json ToJson(const void* object, const Engine::Reflect::TypeInfo& type) {
    Engine::Reflect::WriteContext ctx;
    ctx.converters = &JsonText::PlainForms();
    Json json = Engine::Reflect::WriteRegistered(type.type, object, ctx);
    if (!ctx.errors.empty()) {
        throw std::runtime_error(ctx.errors.front());
    }
    // Done here because the callers dump the value directly, and the dump would turn a NaN into
    // null.
    JsonText::CheckFinite(json);
    return json;
}

// False means there was no document and `object` is untouched; after an exception it may be partly
// filled.
bool FromJson(const Json& document, const Engine::Reflect::TypeInfo& type, void* object) {
    if (document.is_null()) {
        return false;
    }
    if (!document.is_object()) {
        throw std::runtime_error("expected an object for " + type.key + ", got " + document.type_name());
    }
    Engine::Reflect::ReadContext ctx;
    ctx.lenient = true;
    ctx.converters = &JsonText::PlainForms();
    Engine::Reflect::ReadRegistered(type.type, object, document, ctx, "");
    if (!ctx.errors.empty()) {
        throw std::runtime_error(ctx.errors.front());
    }
    return true;
}

} // namespace Common::Serialization::PlainJson
