/*
 * Turns JSON documents into detached object trees, and live objects back into JSON. ReadJson
 * checks the file and its nesting, then parses it while tracking the position for error messages.
 * BuildScene and BuildTemplate build the objects depth first and gather errors in one shared
 * ReadContext instead of stopping at the first. Finish then runs the deferred fixes, once all
 * roots stand, so a reference may name an object that comes later in the document. DumpObject and
 * DumpScene write live state for inspection: keys such as "path" and "activeInHierarchy" are ones
 * the builder reports as unknown.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/reflect/JsonIO.h"
#include "engine/reflect/Registry.h"

namespace Engine {

namespace {
using Json = SceneFile::Json;
using Reflect::ReadContext;
// Follows the parser through the document, so that an error can say where it stopped: the JSON path
// ("objects[0].children[1].position.x") and, where the objects' "name" keys were already read, the
// object path ("Canvas/Button").
class ParsePosition {
public:
    // With `repeated`, a key given a second time in one object is added to it as its JSON path.
    explicit ParsePosition(std::vector<std::string>* repeated = nullptr) : m_Repeated(repeated) {}

    // The parser calls this at each event. The result must stay true, since false tells the parser
    // to drop the value from the document.
    bool Step(int /*depth*/, nlohmann::ordered_json::parse_event_t event, const Json& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // IsObjectEntry judges the new level by the levels around it, so it has to be
            // evaluated before the push, as it is in this argument.
            m_Stack.push_back(Level{event == Event::array_start, IsObjectEntry(), 0, {}, {}, {}});
            break;
        case Event::key:
            if (!m_Stack.empty() && parsed.is_string()) {
                m_Stack.back().key = parsed.get<std::string>();
                NoteKey();
            }
            break;
        case Event::value:
            Advance(parsed);
            break;
        case Event::object_end:
        case Event::array_end:
            if (!m_Stack.empty()) {
                m_Stack.pop_back();
            }
            // The closed container was itself a value of the level around it, so that level moves
            // on too. The empty Json stands in for it and can't be mistaken for a "name" string.
            Advance(Json());
            break;
        }
        return true;
    }

    // Joins the open levels from the outside in. A stack of key "objects", index 0, key
    // "children", index 1, key "position" and key "x" gives "objects[0].children[1].position.x".
    // If the two objects had given their names by then, the result is "Canvas/Button
    // (objects[0].children[1].position.x)".
    [[nodiscard]] std::string Describe() const {
        std::string json;
        std::string objects;
        // A document nested thousands deep still gives one readable line: its first levels and its depth.
        constexpr size_t kShown = 48;
        for (size_t i = 0; i < std::min(m_Stack.size(), kShown); ++i) {
            const Level& l = m_Stack[i];
            // A scene's own "name" is the scene's, not an object's.
            const bool sceneRoot = i == 0 && l.key == "objects";
            if (!l.name.empty() && !sceneRoot) {
                objects += (objects.empty() ? "" : "/") + l.name;
            }
            if (l.array) {
                json += "[" + std::to_string(l.index) + "]";
            } else if (!l.key.empty()) {
                json += (json.empty() ? "" : ".") + l.key;
            }
        }
        if (m_Stack.size() > kShown) {
            json += "... (" + std::to_string(m_Stack.size()) + " levels deep)";
        }
        if (json.empty()) {
            return objects;
        }
        return objects.empty() ? json : objects + " (" + json + ")";
    }

private:
    struct Level {
        bool array = false;
        bool objectEntry = false; // a scene object (not a component or a field value)
        // The element being read now, which equals the number of elements already finished.
        size_t index = 0;
        std::string key;
        std::string name;                        // the object's "name", once read
        std::set<std::string, std::less<>> keys; // the keys read so far, kept only when repeats are asked for
    };

    // The parser keeps the last of two equal keys without a word; a caller that must not guess asks.
    void NoteKey() {
        // The key is already set on the top level, so the path built below ends in it. The insert
        // fails for a key seen before in the same object, so a key given three times is listed
        // twice.
        if (!m_Repeated || m_Stack.back().keys.insert(m_Stack.back().key).second) {
            return;
        }
        std::string path;
        for (const Level& l : m_Stack) {
            if (l.array) {
                path.append("[").append(std::to_string(l.index)).append("]");
            } else {
                path.append(path.empty() ? "" : ".").append(l.key);
            }
        }
        m_Repeated->push_back(std::move(path));
    }

    // The template's root, or an element of an "objects" or "children" array.
    [[nodiscard]] bool IsObjectEntry() const {
        if (m_Stack.empty()) {
            return true;
        }
        // An element has its array on top of the stack and, below that, the object whose current
        // key opened the array. A bare array at the root has no such key and fails the size test.
        if (m_Stack.size() < 2 || !m_Stack.back().array) {
            return false;
        }
        const std::string& key = m_Stack[m_Stack.size() - 2].key;
        return key == "objects" || key == "children";
    }

    // Ends one value of the top level. After element 0 of an array the index is 1, so an error
    // from there on is reported at "[1]".
    void Advance(const Json& value) {
        if (m_Stack.empty()) {
            return;
        }
        Level& top = m_Stack.back();
        if (top.array) {
            ++top.index;
        } else {
            if (top.objectEntry && top.key == "name" && value.is_string()) {
                top.name = value.get<std::string>();
            }
            // With the key gone, an error between two members points to the object around them and
            // not to the member before.
            top.key.clear();
        }
    }

    std::vector<Level> m_Stack;
    std::vector<std::string>* m_Repeated = nullptr;
};

void ReadTransform(const Json& doc, Object& o, ReadContext& ctx) {
    // Gives false for a missing key as well as for a failed read; either way the setter is skipped
    // and the transform keeps the value it had.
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

constexpr bool IsComponentEntryKey(const std::string& key) {
    return key == "type" || key == "enabled" || key == "fields";
}

void ReadComponents(const Json& comps, Object& o, const std::string& path, ReadContext& ctx);

// Builds one object, its components and, by recursion, its children. A bad property is reported
// and skipped, so one load can list many errors; null comes back only when the entry isn't a JSON
// object. Depth is 1 for a root.
std::unique_ptr<Object> BuildObject(const Json& doc, const std::string& parentPath, int depth, ReadContext& ctx) {
    if (!doc.is_object()) {
        // The context is shared, and an earlier sibling may have left its own path in it, so the
        // parent's path is put back before the error.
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
        // These keys are read outside this loop. They must be listed here, or the last branch
        // would report them as unknown.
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
            // The range is tested on 64 bits, before the narrowing: 4294967296 cast straight to
            // int would pass as layer 0.
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) {
                o->SetLayer(static_cast<int>(it->get<int64_t>()));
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
        ReadComponents(*comps, *o, path, ctx);
    }
    if (auto children = doc.find("children"); children != doc.end()) {
        if (!children->is_array()) {
            ctx.path = path;
            ctx.Error("children", "expected an array");
        } else {
            // This bounds the recursion. An object at level kMaxDepth is still built, and may have
            // an empty "children" array, but with real children it is reported and returned
            // without them.
            if (!children->empty() && depth >= SceneFile::kMaxDepth) {
                ctx.path = path;
                ctx.Error("children", "objects nest deeper than " + std::to_string(SceneFile::kMaxDepth) + " levels");
                return o;
            }
            for (const auto& child : *children) {
                if (auto c = BuildObject(child, path, depth + 1, ctx)) {
                    o->AdoptChild(std::move(c));
                }
            }
        }
    }
    return o;
}

void ReadComponent(const Json& c, const std::string& where, Object& o, ReadContext& ctx) {
    // The contains test must come before the lookup, because operator[] on a const JSON object is
    // undefined for a missing key.
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        ctx.Error(where, "a component needs a \"type\" string");
        return;
    }
    for (auto it = c.begin(); it != c.end(); ++it) {
        // A misspelt "fields" would leave the component unwired without a word.
        if (!IsComponentEntryKey(it.key())) {
            ctx.Error(where + "." + it.key(), "unknown key of a component entry");
        }
    }
    const std::string typeName = c["type"].get<std::string>();
    const Reflect::TypeInfo* info = Reflect::Registry::Instance().FindByName(typeName);
    if (!info) {
        ctx.Error(where, "unknown type '" + typeName + "'");
        return;
    }
    if (!info->isComponent || !info->create || !info->toComponent) {
        ctx.Error(where, "type '" + typeName + "' is not a component that can be created");
        return;
    }
    // The field readers below get this untyped pointer, not comp: the Component base may sit at a
    // different address inside the concrete type.
    void* raw = info->create();
    Component* comp = info->toComponent(raw);
    // The object takes ownership before any field is read, so a reader that throws can't leak the
    // component. The code below goes on using raw and comp, so AttachComponent has to keep the
    // component alive.
    o.AttachComponent(std::unique_ptr<Component>(comp));
    if (auto en = c.find("enabled"); en != c.end()) {
        if (en->is_boolean()) {
            comp->SetEnabled(en->get<bool>());
        } else {
            ctx.Error(where + ".enabled", "expected a boolean");
        }
    }
    auto fields = c.find("fields");
    if (fields == c.end()) {
        return;
    }
    if (!fields->is_object()) {
        ctx.Error(where + ".fields", "expected an object");
        return;
    }
    for (auto f = fields->begin(); f != fields->end(); ++f) {
        const Reflect::FieldInfo* fi = info->FindField(f.key());
        if (!fi) {
            // An unknown field costs only itself; the other fields are still read.
            ctx.Error(f.key(), "unknown field of " + info->key);
            continue;
        }
        fi->read(raw, f.value(), ctx);
    }
}

void ReadComponents(const Json& comps, Object& o, const std::string& path, ReadContext& ctx) {
    if (!comps.is_array()) {
        ctx.Error("components", "expected an array");
        return;
    }
    for (size_t i = 0; i < comps.size(); ++i) {
        // Each entry starts from the object's path again, whatever the readers of the entry before
        // left in the context.
        ctx.path = path;
        ReadComponent(comps[i], "components[" + std::to_string(i) + "]", o, ctx);
    }
}

// Finds what a reference text names. "Canvas/Button:Image" splits into the path "Canvas/Button"
// and the type "Image"; the root "Canvas" is looked up first, then "Button" below it. Without a
// type, the object itself is offered to accepts, then its components in order, and the first one
// taken wins. With a type, only components of that type are offered. Null means that nothing
// fitted.
EngineObject* Resolve(const std::vector<std::unique_ptr<Object>>& roots, const std::string& ref,
                      const std::function<bool(EngineObject*)>& accepts) {
    std::string path = ref;
    std::string typeName;
    // The last colon splits, so "A:B:Image" still reaches an object named "A:B".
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
    // An unknown type has to fail here. With named null, the loop below would skip its type test
    // and return any component that accepts takes.
    if (!typeName.empty() && !named) {
        return nullptr;
    }
    for (const auto& c : target->components()) {
        // typeid gives the dynamic type, so a component of a derived class doesn't match the name
        // of its base.
        if (named && Reflect::Registry::Instance().Find(typeid(*c)) != named) {
            continue;
        }
        if (accepts(c.get())) {
            return c.get();
        }
    }
    return nullptr;
}

// The order matters: the resolver refers to the local roots, so the fixes must run before these
// are moved into the result, and the errors are taken after the fixes so that errors added by them
// are kept.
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

namespace {
// A wrong "name" or an unknown key is reported and the build goes on; without an "objects" array
// there is nothing to build and it stops.
void BuildSceneObjects(const Json& document, std::vector<std::unique_ptr<Object>>& roots, ReadContext& ctx) {
    if (!document.is_object()) {
        ctx.Error("", "a scene must be a JSON object");
        return;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() == "name" && !it->is_string()) {
            ctx.Error("name", "expected a string");
        } else if (it.key() != "name" && it.key() != "objects") {
            ctx.Error(it.key(), "unknown key of a scene");
        }
    }
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        ctx.Error("objects", "a scene needs an \"objects\" array");
        return;
    }
    for (const auto& o : *objects) {
        // A rejected entry is left out, so roots holds no null, but a root's index can be lower
        // than its index in the file.
        if (auto built = BuildObject(o, "", 1, ctx)) {
            roots.push_back(std::move(built));
        }
    }
}

// Readers check the JSON types they take; a value that still throws is one more load error.
template <typename Build> SceneFileResult BuildGuarded(const std::string& file, Build&& build) {
    ReadContext ctx;
    ctx.file = file;
    // Declared outside the try, so that roots finished before an exception still reach the result
    // beside the error.
    std::vector<std::unique_ptr<Object>> roots;
    try {
        build(roots, ctx);
    } catch (const nlohmann::json::exception& e) {
        ctx.Error("", std::string("unreadable value: ") + e.what());
    }
    return Finish(std::move(roots), ctx);
}
} // namespace

SceneFileResult SceneFile::BuildScene(const Json& document, const std::string& file) {
    return BuildGuarded(file, [&](std::vector<std::unique_ptr<Object>>& roots, ReadContext& ctx) {
        BuildSceneObjects(document, roots, ctx);
    });
}

// The document is itself the one object, with no "objects" array around it, so the result has one
// root, or none when the document isn't an object.
SceneFileResult SceneFile::BuildTemplate(const Json& document, const std::string& file) {
    return BuildGuarded(file, [&](std::vector<std::unique_ptr<Object>>& roots, ReadContext& ctx) {
        if (auto built = BuildObject(document, "", 1, ctx)) {
            roots.push_back(std::move(built));
        }
    });
}

// Each failure returns false with an error that starts with the path. Entries are only added to
// repeatedKeys, never cleared, and some may be there even when the parse fails later on.
bool SceneFile::ReadJson(const std::string& path, Json& out, std::string& error,
                         std::vector<std::string>* repeatedKeys) {
    // Only regular files of a sane size, checked on the open file: a FIFO would block the load for ever,
    // a device never ends.
    Files::ReadOptions options;
    options.maxSize = kMaxFileBytes;
    const Files::ReadResult read = Files::Read(path, options);
    if (!read.text) {
        switch (read.failure) {
        case Files::ReadFailure::NotRegular:
            error = path + ": not a regular file";
            break;
        case Files::ReadFailure::TooLarge:
            // The shift turns bytes into whole megabytes: 67108864 >> 20 is 64.
            error = path + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
            break;
        default:
            error = path + ": can't open the file (" + read.reason + ")";
            break;
        }
        return false;
    }
    // Tested on the raw text, before any value is built. This limit counts brackets, while
    // kMaxDepth counts scene objects; each child object adds two brackets, its parent's "children"
    // array and its own braces.
    if (!JsonNestsWithin(*read.text)) {
        error = path + ": invalid JSON: arrays and objects nest deeper than " +
                std::to_string(kMaxJsonNesting) + " levels";
        return false;
    }
    // Lives outside the try because the catch block asks it where the parser stopped.
    ParsePosition position(repeatedKeys);
    try {
        out = Json::parse(*read.text,
                          [&position](int depth, nlohmann::ordered_json::parse_event_t event, Json& parsed) {
                              return position.Step(depth, event, parsed);
                          });
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers no double holds (1e999), alike.
        const std::string where = position.Describe();
        error = path + ": " + (where.empty() ? "" : where + ": ") + "invalid JSON: " + e.what();
        // The caller gets a null document here, not what out held before the call.
        out = Json();
        return false;
    }
    return true;
}

// Writes the form that Resolve reads: "Canvas/Button" for an object, "Canvas/Button:" and the
// type's key for a component. Null and destroyed objects give an empty string, and an unregistered
// component ends in ":Component".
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
    // A braced list of pairs that each start with a string becomes a JSON object, so this gives
    // named members and not an array of arrays.
    j["position"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    Reflect::WriteContext wctx;
    wctx.pathOf = [](const EngineObject* o) { return PathOf(o); };
    Json comps = Json::array();
    for (const auto& c : object.components()) {
        const Reflect::TypeInfo* info = Reflect::Registry::Instance().Find(typeid(*c));
        Json cj = Json::object();
        // An unregistered component is still listed, under the name typeid gives it and with empty
        // fields.
        cj["type"] = info ? info->key : std::string(typeid(*c).name());
        cj["enabled"] = c->enabled();
        Json fields = Json::object();
        if (info && info->fromEngineObject) {
            // The writers need the address of the concrete type, as the readers did, so the base
            // pointer is converted back first.
            const void* self = info->fromEngineObject(c.get());
            for (const Reflect::FieldInfo* f : info->AllFields()) {
                // A writer that throws costs one field: its value becomes the message, and the
                // dump goes on.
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

// Uses the same "name" and "objects" keys that BuildSceneObjects reads, with the roots in the
// order the scene holds them.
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
