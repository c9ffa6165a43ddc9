#include "engine/reflect/JsonIO.h"

namespace Engine::Reflect {

namespace Detail {

bool ReadFloats(const Json& value, float* out, int count, const char* const* names) {
    if (value.is_array()) {
        if (static_cast<int>(value.size()) != count) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            if (!value[i].is_number()) {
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
                continue;
            }
            if (!it->is_number()) {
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

} // namespace Detail

bool ReadRegistered(std::type_index type, void* object, const Json& value, ReadContext& ctx,
                    const std::string& field) {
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
    const std::string saved = ctx.fieldPrefix;
    if (!field.empty()) {
        ctx.fieldPrefix = saved + field + ".";
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* f = info->FindField(it.key());
        if (!f) {
            ctx.Error(it.key(), "unknown field of " + info->key);
            ok = false;
            continue;
        }
        ok = f->read(object, it.value(), ctx) && ok;
    }
    ctx.fieldPrefix = saved;
    return ok;
}

Json WriteRegistered(std::type_index type, const void* object, WriteContext& ctx) {
    const TypeInfo* info = Registry::Instance().Find(type);
    if (!info) {
        return Json(nullptr);
    }
    Json obj = Json::object();
    for (const FieldInfo* f : info->AllFields()) {
        Json v = f->write(object, ctx);
        if (!v.is_null()) {
            obj[f->jsonName] = std::move(v);
        }
    }
    return obj;
}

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
