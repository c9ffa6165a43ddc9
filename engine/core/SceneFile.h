#pragma once
// Scenes and templates as JSON:
//
//   {"name": "StartScene", "objects": [ OBJECT, ... ]}           a scene
//   OBJECT                                                          a template
//   OBJECT = {"name": "Canvas", "active": true, "layer": 5 or "UI", "tag": "Untagged",
//             "position": {"x":0,"y":0,"z":0}, "rotation": {"x":0,"y":0,"z":0} (Euler degrees),
//             "scale": {"x":1,"y":1,"z":1},
//             "components": [{"type": "Type.Key", "enabled": true, "fields": {"m_Field": value}}],
//             "children": [ OBJECT, ... ]}
//
// A field that refers to an object holds its path from the scene (or template) root, "Canvas/Button";
// a reference to a component may add ":Type.Key" to pick one among several.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class Object;
class EngineObject;
class Scene;

struct SceneFileResult {
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
    [[nodiscard]] bool ok() const { return errors.empty(); }
};

class SceneFile {
public:
    using Json = nlohmann::ordered_json;
    // How deep objects may nest in one file; deeper trees are refused rather than risking the stack of
    // every recursive walk over the hierarchy.
    static constexpr int kMaxDepth = 256;
    // The largest scene or template file read.
    static constexpr uintmax_t kMaxFileBytes = 64u << 20;

    // Builds detached object trees from a scene document; `file` names the source in messages.
    static SceneFileResult BuildScene(const Json& document, const std::string& file);
    // Builds one detached tree from a template document.
    static SceneFileResult BuildTemplate(const Json& document, const std::string& file);
    // Reads and parses a JSON file; errors name the file. With `repeatedKeys`, every key given twice in
    // one object (the document keeps the last) is listed there by its JSON path ("assets.Icons/Dig").
    static bool ReadJson(const std::string& path, Json& out, std::string& error,
                         std::vector<std::string>* repeatedKeys = nullptr);

    // The dump form: each object with name, path, active, layer, components (type key and fields,
    // references as paths) and children.
    static Json DumpObject(const Object& object);
    static Json DumpScene(const Scene& scene);
    // "Root/Child" or "Root/Child:Type.Key" for a component.
    static std::string PathOf(const EngineObject* object);
};

} // namespace Engine
