#pragma once
// Loading scenes by name from "Scenes/<name>.json" in the content folder.
//
// LoadSceneAsync reads and builds the scene on the next frame start (progress 0.9); it activates on a
// later frame start once allowSceneActivation is true: in single mode every loaded scene but the kept
// set is torn down first, then the new scene's objects get Awake and OnEnable in file order.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace Engine {

class Scene;
class Object;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    [[nodiscard]] float progress() const { return m_Progress; }
    [[nodiscard]] bool isDone() const { return m_Done; }
    [[nodiscard]] bool allowSceneActivation() const { return m_AllowActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowActivation = allow; }
    // True when the scene could not be loaded; error() says why (file and object path).
    [[nodiscard]] bool failed() const { return m_Failed; }
    [[nodiscard]] const std::string& error() const { return m_Error; }
    [[nodiscard]] const std::string& sceneName() const { return m_Name; }
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    std::string m_Name;
    LoadSceneMode m_Mode = LoadSceneMode::Single;
    float m_Progress = 0;
    bool m_Done = false;
    bool m_AllowActivation = true;
    bool m_Failed = false;
    bool m_Built = false;
    bool m_Immediate = false;
    int64_t m_RequestFrame = 0;
    int64_t m_BuiltFrame = 0;
    std::string m_Error;
    std::string m_File;
    std::vector<std::unique_ptr<Object>> m_Roots;
};

class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // The plain load: the scene is read, built and activated at the next frame start.
    static std::shared_ptr<AsyncOperation> LoadScene(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
    // Builds and activates a scene from a JSON document at once (tests and tools). None on errors,
    // which are logged with the file and the object path.
    static Scene* LoadSceneFromJson(const std::string& name, const nlohmann::ordered_json& document,
                                    LoadSceneMode mode = LoadSceneMode::Single, const std::string& file = "");
    // An empty scene, loaded and active.
    static Scene* CreateScene(const std::string& name);
    static void UnloadScene(Scene* scene);

    [[nodiscard]] static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    [[nodiscard]] static Scene* GetSceneByName(const std::string& name);
    // Loaded scenes, the kept set excluded.
    [[nodiscard]] static int sceneCount();
    [[nodiscard]] static Scene* GetSceneAt(int index);
    [[nodiscard]] static bool IsLoading();

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
    // A scene that failed to load: its name and the error text.
    static Event<const std::string&, const std::string&>& sceneLoadFailed();

    // The application calls this at the start of every frame.
    static void Update();
    static void Reset();

private:
    static Scene* Activate(const std::string& name, std::vector<std::unique_ptr<Object>> roots, LoadSceneMode mode);
};

} // namespace Engine
