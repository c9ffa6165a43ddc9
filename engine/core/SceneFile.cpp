#include "engine/core/SceneFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/reflect/JsonIO.h"
#include "engine/reflect/Registry.h"

namespace Engine {

namespace {
using Json = SceneFile::Json;
using Reflect::ReadContext;

void ReadTransform(const Json& doc, Object& o, ReadContext& ctx) {
    auto vec = [&](const char* key, Vector3& out) {
        auto it = doc.find(key);
        if (it == doc.end()) {
            return false;
        }
        return Reflect::JsonIO<Vector3>::Read(*it, out, ctx, key);
    };
    Vector3 v;
    if (vec("position", v)) {
        o.transform().SetLocalPosition(v);
    }
    if (vec("rotation", v)) {
        o.transform().SetLocalEulerAngles(v);
    }
    if (vec("scale", v)) {
        o.transform().SetLocalScale(v);
    }
}

std::unique_ptr<Object> BuildObject(const Json& doc, const std::string& parentPath, ReadContext& ctx) {
    if (!doc.is_object()) {
        ctx.path = parentPath;
        ctx.Error("", "an object must be a JSON object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = doc.find("name"); it != doc.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            ctx.path = parentPath;
            ctx.Error("name", "expected a string");
        }
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.path = path;
    auto o = Object::CreateDetached(name);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name" || key == "position" || key == "rotation" || key == "scale" || key == "components" ||
            key == "children") {
            continue;
        }
        if (key == "active") {
            if (it->is_boolean()) {
                o->SetActive(it->get<bool>());
            } else {
                ctx.Error("active", "expected a boolean");
            }
        } else if (key == "layer") {
            if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
                o->SetLayer(it->get<int>());
            } else if (it->is_string() && Layers::NameToLayer(it->get<std::string>()) >= 0) {
                o->SetLayer(Layers::NameToLayer(it->get<std::string>()));
            } else {
                ctx.Error("layer", "expected a layer number 0-31 or a layer name, got " + it->dump());
            }
        } else if (key == "tag") {
            if (it->is_string()) {
                o->SetTag(it->get<std::string>());
            } else {
                ctx.Error("tag", "expected a string");
            }
        } else {
            ctx.Error(key, "unknown object property");
        }
    }
    ReadTransform(doc, *o, ctx);
    if (auto comps = doc.find("components"); comps != doc.end()) {
        if (!comps->is_array()) {
            ctx.Error("components", "expected an array");
        } else {
            for (size_t i = 0; i < comps->size(); ++i) {
                ctx.path = path;
                const Json& c = (*comps)[i];
                const std::string where = "components[" + std::to_string(i) + "]";
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    ctx.Error(where, "a component needs a \"type\" string");
                    continue;
                }
                const std::string typeName = c["type"].get<std::string>();
                const Reflect::TypeInfo* info = Reflect::Registry::Instance().FindByName(typeName);
                if (!info) {
                    ctx.Error(where, "unknown type '" + typeName + "'");
                    continue;
                }
                if (!info->isComponent || !info->create || !info->toComponent) {
                    ctx.Error(where, "type '" + typeName + "' is not a component that can be created");
                    continue;
                }
                void* raw = info->create();
                Component* comp = info->toComponent(raw);
                o->AttachComponent(std::unique_ptr<Component>(comp));
                if (auto en = c.find("enabled"); en != c.end()) {
                    if (en->is_boolean()) {
                        comp->SetEnabled(en->get<bool>());
                    } else {
                        ctx.Error(where + ".enabled", "expected a boolean");
                    }
                }
                if (auto fields = c.find("fields"); fields != c.end()) {
                    if (!fields->is_object()) {
                        ctx.Error(where + ".fields", "expected an object");
                        continue;
                    }
                    for (auto f = fields->begin(); f != fields->end(); ++f) {
                        const Reflect::FieldInfo* fi = info->FindField(f.key());
                        if (!fi) {
                            ctx.Error(f.key(), "unknown field of " + info->key);
                            continue;
                        }
                        fi->read(raw, f.value(), ctx);
                    }
                }
            }
        }
    }
    if (auto children = doc.find("children"); children != doc.end()) {
        if (!children->is_array()) {
            ctx.path = path;
            ctx.Error("children", "expected an array");
        } else {
            for (const auto& child : *children) {
                if (auto c = BuildObject(child, path, ctx)) {
                    o->AdoptChild(std::move(c));
                }
            }
        }
    }
    return o;
}

EngineObject* Resolve(const std::vector<std::unique_ptr<Object>>& roots, const std::string& ref,
                      const std::function<bool(EngineObject*)>& accepts) {
    std::string path = ref;
    std::string typeName;
    if (const auto colon = ref.rfind(':'); colon != std::string::npos) {
        path = ref.substr(0, colon);
        typeName = ref.substr(colon + 1);
    }
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    Object* target = nullptr;
    for (const auto& r : roots) {
        if (r->name() != first) {
            continue;
        }
        if (slash == std::string::npos) {
            target = r.get();
        } else if (Transform* t = r->transform().Find(path.substr(slash + 1))) {
            target = &t->gameObject();
        }
        if (target) {
            break;
        }
    }
    if (!target) {
        return nullptr;
    }
    if (typeName.empty() && accepts(target)) {
        return target;
    }
    const Reflect::TypeInfo* named = typeName.empty() ? nullptr : Reflect::Registry::Instance().FindByName(typeName);
    if (!typeName.empty() && !named) {
        return nullptr;
    }
    for (const auto& c : target->components()) {
        if (named && Reflect::Registry::Instance().Find(typeid(*c)) != named) {
            continue;
        }
        if (accepts(c.get())) {
            return c.get();
        }
    }
    return nullptr;
}

SceneFileResult Finish(std::vector<std::unique_ptr<Object>> roots, ReadContext& ctx) {
    ctx.resolve = [&roots](const std::string& ref, const std::function<bool(EngineObject*)>& accepts) {
        return Resolve(roots, ref, accepts);
    };
    for (auto& fix : ctx.deferred) {
        fix();
    }
    SceneFileResult result;
    result.errors = std::move(ctx.errors);
    result.roots = std::move(roots);
    return result;
}
} // namespace

SceneFileResult SceneFile::BuildScene(const Json& document, const std::string& file) {
    ReadContext ctx;
    ctx.file = file;
    std::vector<std::unique_ptr<Object>> roots;
    if (!document.is_object()) {
        ctx.Error("", "a scene must be a JSON object");
        return Finish(std::move(roots), ctx);
    }
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        ctx.Error("objects", "a scene needs an \"objects\" array");
        return Finish(std::move(roots), ctx);
    }
    for (const auto& o : *objects) {
        if (auto built = BuildObject(o, "", ctx)) {
            roots.push_back(std::move(built));
        }
    }
    return Finish(std::move(roots), ctx);
}

SceneFileResult SceneFile::BuildTemplate(const Json& document, const std::string& file) {
    ReadContext ctx;
    ctx.file = file;
    std::vector<std::unique_ptr<Object>> roots;
    if (auto built = BuildObject(document, "", ctx)) {
        roots.push_back(std::move(built));
    }
    return Finish(std::move(roots), ctx);
}

bool SceneFile::ReadJson(const std::string& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": can't open the file";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        out = Json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        error = path + ": invalid JSON: " + e.what();
        return false;
    }
    return true;
}

std::string SceneFile::PathOf(const EngineObject* object) {
    if (!object || !object->IsAlive()) {
        return {};
    }
    if (const auto* o = dynamic_cast<const Object*>(object)) {
        return o->transform().GetPath();
    }
    if (const auto* c = dynamic_cast<const Component*>(object)) {
        const Reflect::TypeInfo* info = Reflect::Registry::Instance().Find(typeid(*c));
        return c->transform().GetPath() + ":" + (info ? info->key : std::string("Component"));
    }
    return object->GetName();
}

Json SceneFile::DumpObject(const Object& object) {
    Json j = Json::object();
    j["name"] = object.name();
    j["path"] = object.transform().GetPath();
    j["active"] = object.activeSelf();
    j["activeInHierarchy"] = object.activeInHierarchy();
    j["layer"] = object.layer();
    if (object.tag() != "Untagged") {
        j["tag"] = object.tag();
    }
    const Vector3 p = object.transform().localPosition();
    j["position"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    Reflect::WriteContext wctx;
    wctx.pathOf = [](const EngineObject* o) { return PathOf(o); };
    Json comps = Json::array();
    for (const auto& c : object.components()) {
        const Reflect::TypeInfo* info = Reflect::Registry::Instance().Find(typeid(*c));
        Json cj = Json::object();
        cj["type"] = info ? info->key : std::string(typeid(*c).name());
        cj["enabled"] = c->enabled();
        Json fields = Json::object();
        if (info && info->fromEngineObject) {
            const void* self = info->fromEngineObject(c.get());
            for (const Reflect::FieldInfo* f : info->AllFields()) {
                try {
                    fields[f->jsonName] = f->write(self, wctx);
                } catch (const std::exception& e) {
                    fields[f->jsonName] = std::string("<unwritable: ") + e.what() + ">";
                }
            }
        }
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (const auto& child : object.children()) {
        children.push_back(DumpObject(*child));
    }
    j["children"] = std::move(children);
    return j;
}

Json SceneFile::DumpScene(const Scene& scene) {
    Json j = Json::object();
    j["name"] = scene.name();
    Json objects = Json::array();
    for (Object* root : scene.GetRootGameObjects()) {
        objects.push_back(DumpObject(*root));
    }
    j["objects"] = std::move(objects);
    return j;
}

} // namespace Engine
