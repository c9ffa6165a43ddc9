/*
 * Creates the compass from its asset and keeps its needle and depth text in step with the camera.
 * The controller preloads the asset in PreInit, instantiates it in Initing and hands it to the
 * views that have none. Each view also looks for a camera and a compass of its own in Start, then
 * does its work in Update, which idles until both exist.
 */
#include "Core/Compass/CompassController.h"

#include <cmath>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

using Core::Compass::Compass;
using Core::Compass::CompassController;
using Core::Compass::CompassView;

DIGSITE_TYPE(Core::Compass::Compass, "Core.Compass.Compass")
    .Field("CompassTransform", &Compass::CompassTransform);
DIGSITE_TYPE(Core::Compass::CompassView, "Core.Compass.CompassView")
    .Field("m_TMPText", &CompassView::m_TMPText)
    .Field("m_XOffset", &CompassView::m_XOffset)
    .Field("m_YOffset", &CompassView::m_YOffset)
    .Field("m_PlayerCamera", &CompassView::m_PlayerCamera)
    .Field("m_Compass", &CompassView::m_Compass);
DIGSITE_TYPE(Core::Compass::CompassController, "Core.Compass.CompassController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(500))
    .Field("m_AssetLoaderController", &CompassController::m_AssetLoaderController, Tessel::Inject{});

namespace Core::Compass {

void Compass::RotateCompass(const Engine::Quaternion& rotation) {
    if (auto* needle = CompassTransform.Get()) {
        needle->transform().SetRotation(rotation);
    }
}

void CompassView::Start() {
    // References that are already set win; the lookups only fill the gaps. A compass that does not
    // exist yet is supplied later through SetCompass.
    if (!m_PlayerCamera) {
        m_PlayerCamera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
    }
    if (!m_Compass) {
        m_Compass = Engine::Ref<Compass>(Engine::FindObjectOfType<Compass>(true));
    }
}

std::string CompassView::DepthText(float height) {
    // Heights beyond any world stay printable instead of overflowing the cast.
    const double h = std::isfinite(height) ? std::trunc(static_cast<double>(height)) : 0.0;
    return Engine::Format("{0}m", static_cast<long long>(std::fmax(-1e15, std::fmin(1e15, h))));
}

void CompassView::Update() {
    auto* camera = m_PlayerCamera.Get();
    auto* compass = m_Compass.Get();
    if (!camera || !compass) {
        return;
    }
    const Engine::Transform& view = camera->transform();
    const float height = view.position().y;
    // The cast truncates the same way as DepthText, so this number changes exactly when the text
    // would. The clamp comes first because casting a float outside the range of long long is
    // undefined.
    const long long metres =
        std::isfinite(height) ? static_cast<long long>(std::fmax(-1e15f, std::fmin(1e15f, height))) : 0;
    // m_ShownMetres starts at LLONG_MIN, which the clamped height cannot reach, so the first pass
    // always writes the text. Moving from 12.1 to 12.9 rebuilds nothing; reaching 13.0 does.
    if (metres != m_ShownMetres) {
        m_ShownMetres = metres;
        if (auto* text = m_TMPText.Get()) {
            text->SetText(DepthText(height));
        }
    }
    if (auto* needle = compass->CompassTransform.Get()) {
        const Engine::Vector3 angles = view.eulerAngles();
        // The offsets cross over: m_YOffset is added to the pitch around x and m_XOffset to the
        // yaw around y. A yaw of 90 with m_XOffset 15 turns the needle to 105. Roll is fixed at 0,
        // so tilting the camera sideways does not tilt the needle.
        needle->transform().SetEulerAngles({angles.x + m_YOffset, angles.y + m_XOffset, 0});
    }
}

Korvex::OperationStatus CompassController::PreInit() {
    // Asked for, never run: the compass ships with the game and is read when the stage starts.
    if (m_AssetLoaderController) {
        (void)m_AssetLoaderController->Preload(m_CompassKey);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus CompassController::Initing() {
    Compass* compass = nullptr;
    if (m_AssetLoaderController) {
        // Held in front of the player's eye, where the HUD's read-out is.
        Engine::Camera* camera = Engine::Camera::main();
        // Without a main camera the compass is created with no parent.
        compass = m_AssetLoaderController->InstantiateSync<Compass>(m_CompassKey,
                                                                    camera ? &camera->transform() : nullptr);
    }
    if (!compass) {
        Engine::Debug::LogError("[CompassController] no compass from \"" + m_CompassKey + "\"");
        // A missing compass is logged but still reported as success, so it does not fail the
        // stage; views left without a compass simply return early from Update.
        return Korvex::OperationStatus::Success();
    }
    m_Compass = Engine::Ref<Compass>(compass);
    for (auto* view : Engine::FindObjectsOfType<CompassView>(true)) {
        // A view that already has a compass keeps it.
        if (!view->m_Compass) {
            view->SetCompass(compass);
        }
    }
    return Korvex::OperationStatus::Success();
}

} // namespace Core::Compass
