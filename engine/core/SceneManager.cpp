/*
 * Queues scene loads and, once per Update, moves the oldest one a step further: read and build the
 * object trees, then activate them. The direct entry points, from a JSON document or for an empty
 * scene, skip the queue and meet the queued loads in Activate, which replaces or extends the
 * world's scene list. Trees are built completely before any loaded scene is torn down, so a failed
 * load leaves the current scenes as they were. The queue and the events live in one shared state,
 * while the scenes belong to World.
 */
#include "engine/core/SceneManager.h"

#include <deque>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
struct ManagerState {
    // Shared ownership keeps a load going when the caller drops the returned handle.
    std::deque<std::shared_ptr<AsyncOperation>> queue;
    Event<Scene&, LoadSceneMode> loaded;
    Event<Scene&> unloaded;
    Event<const std::string&, const std::string&> failed;
};
ManagerState& S() {
    static ManagerState s;
    return s;
}

std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (const auto& e : errors) {
        out += (out.empty() ? "" : "\n") + e;
    }
    return out;
}
} // namespace

// Only queues the request. The frame stamp makes Update wait for a later frame: a request made
// before the first frame has stamp -1 and can be built in frame 0.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_Name = name;
    op->m_Mode = mode;
    op->m_RequestFrame = Time::frameIndex();
    S().queue.push_back(op);
    return op;
}

// Takes its turn in the same queue; the flag lets Update build and activate in one call.
std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    op->m_Immediate = true;
    return op;
}

Scene* SceneManager::Activate(const std::string& name, std::vector<std::unique_ptr<Object>> roots, LoadSceneMode mode) {
    World& world = World::Instance();
    if (mode == LoadSceneMode::Single) {
        // The old scenes leave the world's list before teardown, so lookups by name or index no
        // longer find them while objects are being destroyed. They stay owned here until the end
        // of this block, which makes the reference given to unloaded handlers valid only during
        // the call.
        std::vector<std::unique_ptr<Scene>> old;
        for (auto& s : world.scenes) {
            if (s.get() != world.keptScene) {
                old.push_back(std::move(s));
            }
        }
        // Moving a scene out left a null entry behind; the lookups dereference every entry, so
        // these must go before other code runs.
        std::erase_if(world.scenes, [](const auto& s) { return !s; });
        world.activeScene = nullptr;
        for (auto& s : old) {
            world.TearDown(s->m_Roots);
            s->m_Loaded = false;
            S().unloaded.Invoke(*s);
        }
    }
    world.scenes.push_back(std::make_unique<Scene>(name, world.nextSceneHandle++));
    Scene* scene = world.scenes.back().get();
    scene->m_Loaded = true;
    // An additive scene becomes active only when there is no active scene.
    if (mode == LoadSceneMode::Single || !world.activeScene) {
        world.activeScene = scene;
    }
    // Plain pointers in file order, because ownership moves into the scene below and Awake code
    // may change the scene's root list while the loop is running.
    std::vector<Object*> raw;
    for (auto& r : roots) {
        // Sets the scene on every object of every tree before the first one goes live, so Awake
        // never meets an object of this load without its scene. The lambda takes itself as a
        // parameter in order to recurse.
        auto setScene = [&](auto& self, Object& x) -> void {
            x.m_Scene = scene;
            for (auto& c : x.m_Children) {
                self(self, *c);
            }
        };
        setScene(setScene, *r);
        raw.push_back(r.get());
        scene->m_Roots.push_back(std::move(r));
    }
    // Awake and OnEnable object by object in file order.
    for (Object* r : raw) {
        if (r->IsAlive()) {
            world.MakeLive(*r);
        }
    }
    S().loaded.Invoke(*scene, mode);
    return scene;
}

// Runs at once, past any queued loads. Activate is reached only without errors, so a bad document
// tears nothing down even in single mode.
Scene* SceneManager::LoadSceneFromJson(const std::string& name, const nlohmann::ordered_json& document,
                                       LoadSceneMode mode, const std::string& file) {
    auto result = SceneFile::BuildScene(document, file.empty() ? name : file);
    if (!result.ok()) {
        const std::string error = JoinErrors(result.errors);
        Debug::LogError("scene '" + name + "' can't be loaded:\n" + error);
        S().failed.Invoke(name, error);
        return nullptr;
    }
    return Activate(name, std::move(result.roots), mode);
}

Scene* SceneManager::CreateScene(const std::string& name) {
    return Activate(name, {}, World::Instance().activeScene ? LoadSceneMode::Additive : LoadSceneMode::Single);
}

// A scene that is not in the list, null included, is ignored. The scene is taken off the list and
// the active scene replaced before teardown, so code run by the teardown already sees the new
// state.
void SceneManager::UnloadScene(Scene* scene) {
    World& world = World::Instance();
    for (auto it = world.scenes.begin(); it != world.scenes.end(); ++it) {
        if (it->get() == scene) {
            auto owned = std::move(*it);
            world.scenes.erase(it);
            if (world.activeScene == scene) {
                world.activeScene = nullptr;
                // The loop runs to the end, so the last remaining scene wins: with A, B and C
                // loaded, unloading an active B makes C active. With only the kept scene left,
                // there is no active scene.
                for (auto& s : world.scenes) {
                    if (s.get() != world.keptScene) {
                        world.activeScene = s.get();
                    }
                }
            }
            world.TearDown(owned->m_Roots);
            owned->m_Loaded = false;
            S().unloaded.Invoke(*owned);
            return;
        }
    }
}

// Works on the front request only, so one waiting for its activation holds back all behind it. A
// request from frame 5 is built in frame 6 at the earliest and activated in frame 7, or both in
// frame 6 when immediate.
void SceneManager::Update() {
    auto& q = S().queue;
    if (q.empty()) {
        return;
    }
    // A copy of the pointer, so the operation outlives its removal from the queue.
    auto op = q.front();
    const int64_t frame = Time::frameIndex();
    if (!op->m_Built) {
        if (frame <= op->m_RequestFrame) {
            return;
        }
        const std::string relative = "Scenes/" + op->m_Name + ".json";
        op->m_File = relative;
        auto path = Paths::FindContent(relative);
        std::string error;
        SceneFile::Json doc;
        if (!path) {
            error = relative + ": scene file not found";
        } else if (!SceneFile::ReadJson(*path, doc, error)) {
            // error already names the file
        } else {
            auto result = SceneFile::BuildScene(doc, relative);
            if (!result.ok()) {
                error = JoinErrors(result.errors);
            } else {
                op->m_Roots = std::move(result.roots);
            }
        }
        if (!error.empty()) {
            // Removed before the handlers run, so they can queue another load, and IsLoading no
            // longer counts this one.
            q.pop_front();
            op->m_Failed = true;
            op->m_Done = true;
            op->m_Error = error;
            Debug::LogError("scene '" + op->m_Name + "' can't be loaded:\n" + error);
            S().failed.Invoke(op->m_Name, error);
            op->completed.Invoke(*op);
            return;
        }
        op->m_Built = true;
        op->m_BuiltFrame = frame;
        op->m_Progress = 0.9f;
        if (!op->m_Immediate) {
            return;
        }
    }
    // Holding back activation works for immediate loads too; they only skip the wait for a later
    // frame.
    if (!op->m_AllowActivation || (frame <= op->m_BuiltFrame && !op->m_Immediate)) {
        return;
    }
    q.pop_front();
    Activate(op->m_Name, std::move(op->m_Roots), op->m_Mode);
    // Set after Activate, so sceneLoaded handlers and Awake still see the operation as not done.
    op->m_Progress = 1.0f;
    op->m_Done = true;
    op->completed.Invoke(*op);
}

Scene* SceneManager::GetActiveScene() { return World::Instance().activeScene; }
void SceneManager::SetActiveScene(Scene* scene) {
    if (scene && scene->isLoaded()) {
        World::Instance().activeScene = scene;
    }
}
// The first loaded match in list order wins when names repeat; the kept scene can be found as
// well.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : World::Instance().scenes) {
        if (s->name() == name && s->isLoaded()) {
            return s.get();
        }
    }
    return nullptr;
}
int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : World::Instance().scenes) {
        n += (s.get() != World::Instance().keptScene && s->isLoaded()) ? 1 : 0;
    }
    return n;
}
// Counts the same scenes as sceneCount: with A, the kept scene and B in the list, index 1 is B. A
// negative or too large index gives null.
Scene* SceneManager::GetSceneAt(int index) {
    int n = 0;
    for (auto& s : World::Instance().scenes) {
        if (s.get() == World::Instance().keptScene || !s->isLoaded()) {
            continue;
        }
        if (n++ == index) {
            return s.get();
        }
    }
    return nullptr;
}
bool SceneManager::IsLoading() { return !S().queue.empty(); }
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene&>& SceneManager::sceneUnloaded() { return S().unloaded; }
Event<const std::string&, const std::string&>& SceneManager::sceneLoadFailed() { return S().failed; }
// Drops waiting loads without marking them done or invoking completed; event handlers and loaded
// scenes stay.
void SceneManager::Reset() { S().queue.clear(); }

} // namespace Engine
