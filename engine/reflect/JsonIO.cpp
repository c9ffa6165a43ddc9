/*
 * Converts reflected objects to and from JSON by looking up their type in the Registry and letting
 * each FieldInfo read, write or copy its own member. A value held directly goes through
 * ReadRegistered and WriteRegistered. Behind an owning pointer, CreatePointee first picks and
 * builds the class, and WritePointee adds the "$type" tag that names it. Failures are reported
 * through the context and a false or null result, not thrown from here. The helpers in Detail
 * handle float groups and the lookup of custom converters.
 */
#include "engine/reflect/JsonIO.h"

#include <cmath>
#include <utility>

namespace Engine::Reflect {

namespace Detail {

// Integers pass unchecked, since even the largest 64-bit one is far below the float limit. NaN and
// infinity fail, as neither compares less than the bound.
bool FitsFloat(const Json& value) {
    // Halfway between FLT_MAX and the next power of two: from here on a double rounds to infinity.
    constexpr double kFirstOverflow = 0x1.ffffffp127;
    return !value.is_number_float() || std::fabs(value.get<double>()) < kFirstOverflow;
}

// Accepts an array of exactly `count` numbers or an object keyed by `names`. Values are stored as
// they are checked, so a failure can leave `out` partly written: [1, 2, "x"] with count 3 sets the
// first two floats and returns false.
bool ReadFloats(const Json& value, float* out, int count, const char* const* names) {
    if (value.is_array()) {
        if (static_cast<int>(value.size()) != count) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            if (!value[i].is_number() || !FitsFloat(value[i])) {
                return false;
            }
            out[i] = value[i].get<float>();
        }
        return true;
    }
    if (value.is_object()) {
        for (int i = 0; i < count; ++i) {
            auto it = value.find(names[i]);
            if (it == value.end()) {
                // A name missing from the object keeps the value already in `out`, so the caller
                // must fill in defaults first. Keys outside `names` are ignored.
                continue;
            }
            if (!it->is_number() || !FitsFloat(*it)) {
                return false;
            }
            out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}

Json WriteFloats(const float* in, int count, const char* const* names) {
    Json obj = Json::object();
    for (int i = 0; i < count; ++i) {
        obj[names[i]] = in[i];
    }
    return obj;
}

std::string TypeNameOf(const Json& value) { return value.type_name(); }

const IValueConverter* FindConverter(const ValueConverters* converters, std::type_index type) {
    if (!converters) {
        return nullptr;
    }
    // The first converter that accepts the type wins, so the order of the list is its priority.
    for (const IValueConverter* c : *converters) {
        if (c->CanConvert(type)) {
            return c;
        }
    }
    return nullptr;
}

} // namespace Detail

bool ReadRegistered(std::type_index type, void* object, const Json& value, ReadContext& ctx,
                    const std::string& field) {
    // Only an owning pointer's "$type" chooses a class; on a value held directly it can't.
    const bool typeChosen = std::exchange(ctx.typeChosen, false);
    const TypeInfo* info = Registry::Instance().Find(type);
    if (!info) {
        ctx.Error(field, std::string("field type is not registered: ") + type.name());
        return false;
    }
    if (!value.is_object()) {
        ctx.Error(field, "expected an object for " + info->key + ", got " + Detail::TypeNameOf(value));
        return false;
    }
    bool ok = true;
    if (!typeChosen && value.contains("$type")) {
        ctx.Warn(field, "\"$type\" is ignored: a " + info->key + " is read here as declared");
    }
    // The prefix grows in place and is cut back after the members: no copy of it per object read.
    const size_t saved = ctx.fieldPrefix.size();
    // Reading field "b" inside "a" makes the prefix "a.b." while its members are read. An empty
    // field name adds nothing, which avoids a lone dot.
    if (!field.empty()) {
        ctx.fieldPrefix.append(field).append(".");
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "$type") {
            continue;
        }
        const FieldInfo* f = info->FindField(it.key());
        if (!f) {
            if (ctx.lenient) {
                continue;
            }
            ctx.Error(it.key(), "unknown field of " + info->key);
            ok = false;
            continue;
        }
        // The read stands before `&& ok` so that it still runs after an earlier failure, and one
        // pass reports the errors of all members.
        ok = f->read(object, it.value(), ctx) && ok;
    }
    ctx.fieldPrefix.resize(saved);
    return ok;
}

Json WriteRegistered(std::type_index type, const void* object, WriteContext& ctx) {
    const TypeInfo* info = Registry::Instance().Find(type);
    if (!info) {
        ctx.errors.push_back(std::string("type is not registered: ") + type.name());
        return Json(nullptr);
    }
    Json obj = Json::object();
    for (const FieldInfo* f : info->AllFields()) {
        Json v = f->write(object, ctx);
        // A null result leaves the key out, so reading the JSON back doesn't touch that member.
        if (!v.is_null()) {
            obj[f->jsonName] = std::move(v);
        }
    }
    return obj;
}

// Only creates the object; its members are not read here. On success the caller owns `object` and
// `info` describes its actual class. On failure there is nothing to free, but `info` may already
// be set, so only the return value tells the outcome.
bool CreatePointee(std::type_index declared, bool virtualDestructor, const Json& value, ReadContext& ctx,
                   const std::string& field, void*& object, const TypeInfo*& info) {
    const Registry& registry = Registry::Instance();
    const TypeInfo* declaredInfo = registry.Find(declared);
    const std::string declaredName = declaredInfo ? declaredInfo->key : std::string(declared.name());
    if (!value.is_object()) {
        ctx.Error(field, "expected an object for " + declaredName + ", got " + Detail::TypeNameOf(value));
        return false;
    }
    // The declared type is the default and may be null here: an unregistered base still works when
    // "$type" names a registered class assignable to it.
    info = declaredInfo;
    if (auto it = value.find("$type"); it != value.end()) {
        if (!it->is_string()) {
            ctx.Error(field, "\"$type\" must be a string");
            return false;
        }
        const std::string name = it->get<std::string>();
        info = registry.FindByName(name);
        if (!info || !info->IsAssignableTo(declared)) {
            ctx.Error(field, "\"$type\" '" + name + "' is not a registered type assignable to " + declaredName);
            return false;
        }
        // Deleting a derived object through a base without a virtual destructor is undefined
        // behaviour, so only the declared class itself is allowed then.
        if (info->type != declared && !virtualDestructor) {
            ctx.Error(field, "\"$type\" '" + name + "' can't stand for " + declaredName +
                                 " (no virtual destructor)");
            return false;
        }
    }
    if (!info) {
        ctx.Error(field, "field type is not registered: " + declaredName);
        return false;
    }
    if (info->isAbstract || !info->create) {
        ctx.Error(field, info->key + " can't be created without \"$type\"");
        return false;
    }
    object = info->create();
    // The owner holds a pointer to the declared type, so the new object must be reachable as one.
    // If not, it is destroyed through the same TypeInfo that created it, before the caller sees
    // it.
    if (!info->CastTo(object, declared)) {
        info->destroy(object);
        object = nullptr;
        ctx.Error(field, info->key + " does not reach " + declaredName + " through its registered bases");
        return false;
    }
    return true;
}

Json WritePointee(std::type_index declared, std::type_index actual, const void* object, WriteContext& ctx) {
    const TypeInfo* info = Registry::Instance().Find(actual);
    if (!info) {
        ctx.errors.push_back(std::string("type is not registered: ") + actual.name());
        return Json(nullptr);
    }
    Json fields = WriteRegistered(actual, object, ctx);
    // The tag is written only when the class differs from the declared one, matching the default
    // CreatePointee falls back to.
    if (actual == declared) {
        return fields;
    }
    Json obj = Json::object();
    obj["$type"] = info->QualifiedName();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        obj[it.key()] = std::move(it.value());
    }
    return obj;
}

// Copies member by member into an existing `dst`. An unregistered type leaves `dst` unchanged and
// reports nothing.
void CopyRegistered(std::type_index type, void* dst, const void* src, CopyContext& ctx) {
    const TypeInfo* info = Registry::Instance().Find(type);
    if (!info) {
        return;
    }
    for (const FieldInfo* f : info->AllFields()) {
        f->copy(dst, src, ctx);
    }
}

} // namespace Engine::Reflect
