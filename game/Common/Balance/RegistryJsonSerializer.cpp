/*
 * Fills an object from JSON by walking the registered fields of its type and looking up each one's
 * JSON name. An empty text or "null" returns false without a log line. Other failures are thrown
 * inside the try block, so one handler logs them and turns them into false.
 */
#include "Common/Balance/RegistryJsonSerializer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Common::Balance {

bool RegistryJsonSerializer::Load(std::string_view text, std::type_index type, void* object) {
    using Engine::Reflect::Json;
    if (text.empty()) {
        return false;
    }
    try {
        const Json root = Json::parse(text);
        if (root.is_null()) {
            return false;
        }
        const auto* info = Engine::Reflect::Registry::Instance().Find(type);
        if (!info) {
            throw std::invalid_argument(std::string("type is not registered: ") + type.name());
        }
        if (!root.is_object()) {
            throw std::invalid_argument("expected an object for " + info->key);
        }
        Engine::Reflect::ReadContext ctx;
        // The type's fields drive the loop: for a type with only "a", the text {"a":1,"x":2} sets
        // a and never looks at x.
        for (const auto* field : info->AllFields()) {
            const auto it = root.find(field->jsonName);
            if (it != root.end()) {
                field->read(object, *it, ctx);
            }
        }
        // Deferred steps wait until the last field has been read, and they run before the errors
        // are tested.
        for (auto& fix : ctx.deferred) {
            fix();
        }
        // Only the first error is reported. Fields read before it keep their new values, so after
        // false the object may be partly filled.
        if (!ctx.errors.empty()) {
            throw std::invalid_argument(ctx.errors.front());
        }
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return false;
    }
}

} // namespace Common::Balance
