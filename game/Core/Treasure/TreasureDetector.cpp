/*
 * Each update takes the first treasure mark within range of the player's camera, turns the angle
 * between the view direction and that mark into a level from 0 to 2, and shows the level on the
 * lamps. Init checks the config and finds the view; OnUpdate does nothing while the view, config,
 * camera or treasure database is absent. Signals follow changes of level, judged against
 * m_OldLevel, and of visibility, judged by the view's own active state.
 */
#include "Core/Treasure/TreasureDetector.h"

#include <cmath>

#include <glm/glm.hpp>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Player/PlayerDatabase.h"
#include "Core/Treasure/Signals/TreasureSignals.h"
#include "Core/Treasure/TreasureController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"

using Core::Treasure::TreasureDetectorController;
using Core::Treasure::TreasureDetectorMono;

DIGSITE_TYPE(Core::Treasure::TreasureDetectorMono, "Core.Treasure.TreasureDetectorMono")
    .Field("m_On", &TreasureDetectorMono::m_On)
    .Field("m_Off", &TreasureDetectorMono::m_Off);
DIGSITE_TYPE(Core::Treasure::TreasureDetectorController, "Core.Treasure.TreasureDetectorController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0))
    .Field("m_Config", &TreasureDetectorController::m_Config, Tessel::InjectConfig{})
    .Field("m_EventManager", &TreasureDetectorController::m_EventManager, Tessel::Inject{})
    .Field("m_PlayerDatabase", &TreasureDetectorController::m_PlayerDatabase, Tessel::Inject{})
    .Field("m_TreasureDatabase", &TreasureDetectorController::m_TreasureDatabase, Tessel::Inject{});

namespace Core::Treasure {

using namespace Core::Treasure::Signals;

// Puts every pair back to unlit before lighting 0..level, so the result does not depend on what
// was lit before. With three pairs and level 1, pairs 0 and 1 end lit and pair 2 unlit.
void TreasureDetectorMono::Refresh(int32_t level) {
    for (const auto& lamp : m_Off) {
        if (auto* o = lamp.Get()) {
            o->SetActive(true);
        }
    }
    for (const auto& lamp : m_On) {
        if (auto* o = lamp.Get()) {
            o->SetActive(false);
        }
    }
    // With lists of unequal length, lamps are lit only as far as both reach; Init logs the
    // mismatch but keeps the view.
    const size_t lit = std::min(m_On.size(), m_Off.size());
    for (size_t i = 0; i < lit && static_cast<int32_t>(i) <= level; ++i) {
        if (auto* off = m_Off[i].Get()) {
            off->SetActive(false);
        }
        if (auto* on = m_On[i].Get()) {
            on->SetActive(true);
        }
    }
}

void TreasureDetectorMono::RefreshActive(bool active) {
    if (gameObject().activeSelf() != active) {
        gameObject().SetActive(active);
    }
}

bool TreasureDetectorMono::IsShown() const {
    return gameObject().activeSelf();
}

void TreasureDetectorController::Init() {
    if (m_Config) {
        if (const std::string why = m_Config->Validate(); !why.empty()) {
            Engine::Debug::LogError("[TreasureDetectorController] \"Config/Treasure/Detector\" refused: " + why);
            // Without a config OnUpdate returns early, so refused ranges are not used and the view
            // stays as it was.
            m_Config.reset();
        }
    }
    m_View = Engine::Ref<TreasureDetectorMono>(Engine::FindObjectOfType<TreasureDetectorMono>(true));
    if (m_View && (m_View->m_On.size() != m_View->m_Off.size() || m_View->m_On.size() < 3)) {
        Engine::Debug::LogError("[TreasureDetectorController] the detector needs at least 3 lamps, as many lit "
                                "as unlit");
    }
}

void TreasureDetectorController::OnUpdate() {
    TreasureDetectorMono* view = m_View.Get();
    auto* player = m_PlayerDatabase ? m_PlayerDatabase->MovementController() : nullptr;
    Engine::Camera* camera = player ? player->GetCamera() : nullptr;
    if (!view || !m_Config || !camera || !m_TreasureDatabase) {
        return;
    }
    const Engine::Transform& eye = camera->transform();
    const Engine::Vector3 origin = eye.position();
    const float range = m_Config->distance;
    const Engine::Vector3* target = nullptr;
    Engine::Vector3 found{0.0f};
    // The first match in list order wins, not the nearest. Empty refs are skipped, and a mark
    // exactly at the range counts as outside.
    for (const auto& element : m_TreasureDatabase->Elements()) {
        if (const TreasureMark* mark = element.Mark.Get()) {
            const Engine::Vector3 at = mark->transform().position();
            if (glm::distance(origin, at) < range) {
                found = at;
                target = &found;
                break;
            }
        }
    }
    if (!target) {
        // Once hidden, the view no longer passes this test, so losing the target raises the signal
        // once and not on each update.
        if (view->IsShown()) {
            if (m_EventManager) {
                m_EventManager->TriggerEvent<OnMetalDetectorAway>();
            }
            view->RefreshActive(false);
        }
        return;
    }
    const Engine::Vector3 forward = eye.forward();
    const Engine::Vector3 to = *target - origin;
    const double lengths = static_cast<double>(glm::length(forward)) * static_cast<double>(glm::length(to));
    float angle = 0;
    // With the camera on the mark itself the direction has no length. Skipping the division leaves
    // the angle at 0, as if looking straight at it.
    if (lengths >= 1e-15) {
        // Rounding can push the quotient just past 1, where acos would give NaN.
        const double cosine = std::clamp(static_cast<double>(glm::dot(forward, to)) / lengths, -1.0, 1.0);
        angle = static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
    }
    // With angle_near 30 and angle_exact 10, an angle of 5 gives 2, 10 or 20 gives 1, and 30 or
    // more gives 0.
    const int32_t level = angle < m_Config->angle_exact ? 2 : (angle < m_Config->angle_near ? 1 : 0);
    if (m_EventManager) {
        if (level > m_OldLevel) {
            m_EventManager->TriggerEvent<OnMetalDetectorUp>();
        } else if (level < m_OldLevel) {
            m_EventManager->TriggerEvent<OnMetalDetectorDown>();
        }
    }
    // A hidden view is refreshed even at an unchanged level: the first target may give level 0,
    // which equals the initial m_OldLevel, and the lamps would otherwise keep their scene state.
    if (level != m_OldLevel || !view->IsShown()) {
        view->Refresh(level);
    }
    m_OldLevel = level;
    if (!view->IsShown()) {
        if (m_EventManager) {
            m_EventManager->TriggerEvent<OnMetalDetectorOut>();
        }
        view->RefreshActive(true);
    }
}

} // namespace Core::Treasure
