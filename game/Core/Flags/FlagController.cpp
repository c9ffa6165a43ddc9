/*
 * Places flags on terrain and keeps the list of standing ones in step with the save. Start-up runs
 * as a coroutine: it finds the camera, loads the save, preloads the models, rebuilds the current
 * location's flags and only then opens the button and the key. Both inputs lead to the SpawnFlag
 * without arguments, which picks place, model and id, has the four-argument SpawnFlag make the
 * object, then records it. Rebuilding uses the four-argument form directly, so a saved flag isn't
 * recorded twice. A falling FlagView calls Remove, which takes its entry out of the same list.
 */
#include "Core/Flags/FlagController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/Spawner/ObjectDestroyer.h"
#include "Core/Flags/FlagView.h"
#include "Core/HudViews/HudViews.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/Items/SurfaceRotation.h"
#include "Core/Locations/LocationsController.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Type.h"

using Core::Flags::FlagConfig;
using Core::Flags::FlagController;
using Core::Flags::FlagPositionInfo;
using Core::Flags::FlagSave;

DIGSITE_TYPE(Core::Flags::FlagConfig, "Core.Flags.FlagConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/FlagConfig"))
    .Field("prefabs_keys", &FlagConfig::prefabs_keys);
DIGSITE_TYPE(Core::Flags::FlagPositionInfo, "Core.Flags.FlagPositionInfo")
    .Field("id", &FlagPositionInfo::id)
    .Field("rotation", &FlagPositionInfo::rotation)
    .Field("position", &FlagPositionInfo::position)
    .Field("prefabKey", &FlagPositionInfo::prefabKey)
    .Field("location_id", &FlagPositionInfo::location_id);
DIGSITE_TYPE(Core::Flags::FlagSave, "Core.Flags.FlagSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("flag_positions", &FlagSave::flag_positions);
DIGSITE_TYPE(Core::Flags::FlagController, "Core.Flags.FlagController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(2100))
    .Field("m_SaveLoadController", &FlagController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_AssetLoader", &FlagController::m_AssetLoader, Tessel::Inject{})
    .Field("m_MainWindowController", &FlagController::m_MainWindowController, Tessel::Inject{})
    .Field("m_FlagConfig", &FlagController::m_FlagConfig, Tessel::InjectConfig{})
    .Field("m_LocationsController", &FlagController::m_LocationsController, Tessel::Inject{});

namespace Core::Flags {

namespace {
bool Finite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// A quaternion of four zeros describes no rotation, so it is refused along with NaN and infinity.
bool Finite(const Engine::Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           (q.w != 0 || q.x != 0 || q.y != 0 || q.z != 0);
}
} // namespace

FlagController::FlagController() = default;
FlagController::~FlagController() = default;

// Success is returned without waiting for the preloads; IsStarted() tells when the coroutine has
// reached its end.
Korvex::OperationStatus FlagController::Initing() {
    StartCoroutine(Init());
    return Korvex::OperationStatus::Success();
}

Engine::Routine FlagController::Init() {
    // Until this line has run the mask is 0, so the layer test in SpawnFlag() turns down every
    // hit.
    m_Layers = Engine::Layers::GetMask({"Terrain"});
    m_PrefabNumber = 0;
    m_MovementController = Engine::Ref<Trevik::Lunvar::MovementController>(
        Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
    m_CameraLook = Engine::Ref<Trevik::CameraLook>(Engine::FindObjectOfType<Trevik::CameraLook>(true));
    // One destroyer is shared by all flags this controller makes; each view holds its own
    // reference to it.
    m_ObjectDestroyer = std::make_shared<Common::Spawner::ObjectDestroyer>();
    // A record that is already set is kept; without a save controller m_FlagSave stays null and no
    // flag is placed or rebuilt.
    if (!m_FlagSave && m_SaveLoadController) {
        m_FlagSave = m_SaveLoadController->Load<FlagSave>();
    }
    // Start-up goes on after this error: GetFlagPrefabKey() then returns an empty key, which
    // IsKnownKey() rejects.
    if (m_FlagConfig && m_FlagConfig->prefabs_keys.empty()) {
        Engine::Debug::LogError("[FlagController] \"Config/FlagConfig\" has no \"prefabs_keys\": no flag can be placed");
    }
    if (m_FlagConfig && m_AssetLoader) {
        // The loop is suspended at each co_await, so it walks its own copy and can't be upset by a
        // change to the config in between.
        const std::vector<std::string> keys = m_FlagConfig->prefabs_keys;
        for (const auto& key : keys) {
            // The result does not matter: a key that can't be preloaded is left to the loader.
            auto preload = m_AssetLoader->PreloadAsync(ResourceManager::Runtime::StringKeyEvaluator(key));
            (void)co_await preload;
        }
    }
    // This comes after the preloads because the flags are instantiated synchronously.
    if (m_FlagSave && !m_FlagSave->flag_positions.empty()) {
        LoadSavedFlags();
    }
    if (auto* block = m_MainWindowController ? m_MainWindowController->GetPlayerInputBlock() : nullptr;
        block && block->Flag) {
        // The listener can outlive this component, so it holds a Ref and checks it rather than
        // capturing a bare this.
        Engine::Ref<FlagController> self(this);
        block->Flag->AddClickListener([self] {
            if (self) {
                self->SpawnFlag();
            }
        });
    }
    // Set last, so that the Q key can't add a flag before the saved ones are back and have been
    // counted by GetNewId().
    m_IsStarted = true;
}

void FlagController::Update() {
    if (m_IsStarted && Engine::Input::GetKeyDown('q')) {
        SpawnFlag();
    }
}

// Without a config no key is known, and so no flag can be made.
bool FlagController::IsKnownKey(const std::string& key) const {
    return m_FlagConfig && std::find(m_FlagConfig->prefabs_keys.begin(), m_FlagConfig->prefabs_keys.end(), key) !=
                               m_FlagConfig->prefabs_keys.end();
}

std::string FlagController::GetFlagPrefabKey() {
    if (!m_FlagConfig || m_FlagConfig->prefabs_keys.empty()) {
        return {};
    }
    const auto count = static_cast<int32_t>(m_FlagConfig->prefabs_keys.size());
    // Brings the index back to the first model should it no longer fit the list.
    if (m_PrefabNumber < 0 || m_PrefabNumber >= count) {
        m_PrefabNumber = 0;
    }
    std::string key = m_FlagConfig->prefabs_keys[static_cast<size_t>(m_PrefabNumber)];
    // With three models the index runs 0, 1, 2, 0, so the fourth flag looks like the first. The
    // index isn't saved; Init() starts it at 0.
    m_PrefabNumber = (m_PrefabNumber + 1) % count;
    return key;
}

// Looks at the flags of all locations, not just the current one. Standing ids 0, 1 and 4 give 5;
// the gap at 2 is left alone.
int32_t FlagController::GetNewId() const {
    if (!m_FlagSave || m_FlagSave->flag_positions.empty()) {
        return 0;
    }
    // One past the largest id standing, so a fall removes only its own entry.
    int32_t largest = std::numeric_limits<int32_t>::min();
    for (const auto& info : m_FlagSave->flag_positions) {
        largest = std::max(largest, info.id);
    }
    // Only negative ids are standing, for example -3, so numbering starts at 0.
    if (largest < 0) {
        return 0;
    }
    if (largest < std::numeric_limits<int32_t>::max()) {
        return largest + 1;
    }
    // A save that reached the largest id: the smallest id no standing flag carries.
    for (int32_t id = 0;; ++id) {
        const bool used = std::any_of(m_FlagSave->flag_positions.begin(), m_FlagSave->flag_positions.end(),
                                      [id](const FlagPositionInfo& info) { return info.id == id; });
        if (!used) {
            return id;
        }
    }
}

void FlagController::SpawnFlag() {
    // The camera may not have existed when Init() looked for it, so the search is repeated when
    // needed.
    if (!m_CameraLook) {
        m_CameraLook = Engine::Ref<Trevik::CameraLook>(Engine::FindObjectOfType<Trevik::CameraLook>(true));
    }
    if (!m_CameraLook || !m_FlagSave) {
        return;
    }
    Engine::RaycastHit hit;
    // No layer mask is handed to the raycast, so the terrain test is made on the hit itself: a hit
    // on anything else places nothing.
    if (!Engine::Physics::Raycast(m_CameraLook->GetCameraPosition(), m_CameraLook->GetRotation(), hit,
                                  kPlaceDistance)) {
        return;
    }
    // Layer n is bit n of the mask. The & 31 keeps the shift below 32, beyond which it is
    // undefined for a 32-bit value.
    if ((m_Layers & (1u << static_cast<uint32_t>(hit.layer & 31))) == 0) {
        return;
    }
    const Engine::Quaternion rotation = Core::Items::UpToNormal(hit.normal);
    const std::string key = GetFlagPrefabKey();
    const int32_t id = GetNewId();
    FlagView* view = SpawnFlag(hit.point, rotation, id, key);
    if (!view) {
        return;
    }
    // Recorded only once the object exists, so a refused flag leaves no entry. The place is read
    // back from the object, so the save holds where it really stands.
    m_FlagSave->flag_positions.emplace_back(id, view->transform().position(), view->transform().rotation(),
                                            key, LocationId());
}

// Makes the object and leaves the save untouched. Returns null when the key, the place or the
// loader rules the flag out, and callers have to check for that.
FlagView* FlagController::SpawnFlag(const Engine::Vector3& position, const Engine::Quaternion& rotation, int32_t id,
                                    const std::string& key) {
    // Only the configured models are made: a tampered save can't bring in any other asset.
    if (!IsKnownKey(key)) {
        Engine::Debug::LogError("[FlagController] flag " + std::to_string(id) + " has the model key \"" + key +
                                "\", which \"Config/FlagConfig\" does not list: skipped");
        return nullptr;
    }
    if (!Finite(position) || !Finite(rotation)) {
        Engine::Debug::LogError("[FlagController] flag " + std::to_string(id) +
                                " has a position or rotation that is not finite: skipped");
        return nullptr;
    }
    if (!m_AssetLoader) {
        return nullptr;
    }
    // A rotation of another length is scaled to 1 first: (2, 0, 0, 0) becomes (1, 0, 0, 0).
    auto* view = m_AssetLoader->InstantiateSync<FlagView>(ResourceManager::Runtime::StringKeyEvaluator(key), position,
                                                          glm::normalize(rotation));
    if (view) {
        // FlagView does no support check before Init, so a flag made without this call would never
        // fall.
        view->Init(m_ObjectDestroyer, Engine::Ref<FlagController>(this), id);
    }
    return view;
}

void FlagController::Remove(const FlagView& view) {
    if (!m_FlagSave) {
        return;
    }
    auto& list = m_FlagSave->flag_positions;
    const int32_t location = LocationId();
    // Id and location both have to match, so an entry with the same id in another location stays.
    // If nothing matches, the list is left as it is.
    const auto at = std::find_if(list.begin(), list.end(), [&view, location](const FlagPositionInfo& info) {
        return info.id == view.Id && info.location_id == location;
    });
    if (at != list.end()) {
        list.erase(at);
    }
}

void FlagController::LoadSavedFlags() {
    if (!m_FlagSave) {
        return;
    }
    // The other locations' flags stay in the save for when the player is there.
    const int32_t location = LocationId();
    // A copy is walked, so the loop doesn't depend on the live list, from which Remove() erases.
    const std::vector<FlagPositionInfo> saved = m_FlagSave->flag_positions;
    for (const auto& info : saved) {
        if (info.location_id == location) {
            (void)SpawnFlag(info.position, info.rotation, info.id, info.prefabKey);
        }
    }
}

// The fallback of 1 equals the default location_id of FlagPositionInfo, so entries without a
// location still match.
int32_t FlagController::LocationId() const {
    return m_LocationsController ? m_LocationsController->CurrentLocation() : 1;
}

} // namespace Core::Flags
