/*
 * Drives the player by building one velocity, m_MovementDirection, from input, jumping, gravity
 * and jetpack thrust, and moving the character controller by it once per frame. Configure must run
 * first: it finds the scene objects and registers the listeners, and Update does nothing until
 * then. Each Update probes the ground before the lava and landing code that reads the hit, and
 * handles horizontal before vertical movement. Jetpack and flashlight each run a coroutine that
 * drains energy while they are on.
 */
#include "LunvarMobile/Scripts/MovementController.h"

#include <algorithm>
#include <cmath>

#include "Common/EventManager/EventManager.h"
#include "Core/Barrier/BarrierLava.h"
#include "Core/Barrier/BarrierStone.h"
#include "Core/Barrier/BunkerAreaController.h"
#include "Core/Barrier/Signals/LavaSignals.h"
#include "Core/DigEffect/Signals/OnEndDigAnimation.h"
#include "Core/Flashlight/FlashlightController.h"
#include "Core/Items/InventoryController.h"
#include "Core/Jetpack/JetpackController.h"
#include "Core/Locations/LocationMenuController.h"
#include "Core/Ore/Inventory/OreInventoryController.h"
#include "Core/Ore/OreSpawnController.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/Treasure/TreasureController.h"
#include "LunvarMobile/Scripts/MovementControllerDig.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/terrain/TerrainRuntime.h"

using Trevik::Lunvar::MovementController;

DIGSITE_TYPE(Trevik::Lunvar::MovementController, "Trevik.Lunvar.MovementController")
    .Field("m_Acceleration", &MovementController::m_Acceleration)
    .Field("m_Deceleration", &MovementController::m_Deceleration)
    .Field("m_WalkSpeed", &MovementController::m_WalkSpeed)
    .Field("m_RunSpeed", &MovementController::m_RunSpeed)
    .Field("m_CrouchSpeed", &MovementController::m_CrouchSpeed)
    .Field("m_CrouchDelay", &MovementController::m_CrouchDelay)
    .Field("m_CrouchHeight", &MovementController::m_CrouchHeight)
    .Field("m_JumpForce", &MovementController::m_JumpForce)
    .Field("m_Gravity", &MovementController::m_Gravity)
    .Field("m_LandMomentum", &MovementController::m_LandMomentum)
    .Field("m_WalkBob", &MovementController::m_WalkBob)
    .Field("m_IdleBob", &MovementController::m_IdleBob)
    .Field("m_MaxJumps", &MovementController::m_MaxJumps)
    .Field("m_JumpCooldown", &MovementController::m_JumpCooldown)
    .Field("IsMovementEnabled", &MovementController::IsMovementEnabled)
    .Field("WasMoving", &MovementController::WasMoving)
    .Field("WasDigging", &MovementController::WasDigging);

namespace Trevik::Lunvar {

namespace {
using Bus = TemplateEvents::EventManager;
using namespace Lunvar_Mobile::Scripts::Signals;

// Moves `value` towards `target` by at most `step`, never past it.
float MoveTowards(float value, float target, float step) {
    if (std::fabs(target - value) <= step) {
        return target;
    }
    return value + (target > value ? step : -step);
}

// An empty reference results when the scene holds no such object, which is why users of these
// references test them first.
template <typename T> Engine::Ref<T> FindInScene(bool includeInactive) {
    return Engine::Ref<T>(Engine::FindObjectOfType<T>(includeInactive));
}
} // namespace

MovementController::MovementController() = default;
MovementController::~MovementController() = default;

void MovementController::Configure() {
    m_IsConfigure = true;
    m_CharacterController = Engine::Ref<Engine::CharacterController>(GetComponent<Engine::CharacterController>());
    m_Camera = Engine::Ref<Engine::Camera>(GetComponentInChildren<Engine::Camera>(true));
    m_CameraObject = m_Camera ? Engine::Ref<Engine::Object>(&m_Camera->gameObject()) : Engine::Ref<Engine::Object>();
    m_OreSpawnController = FindInScene<Core::Ore::OreSpawnController>(true);
    m_TreasureController = FindInScene<Core::Treasure::TreasureController>(true);
    m_JetpackController = FindInScene<Core::Jetpack::JetpackController>(true);
    m_FlashlightController = FindInScene<Core::Flashlight::FlashlightController>(true);
    m_OreInventoryController = FindInScene<Core::Ore::Inventory::OreInventoryController>(true);
    m_LocationMenuController = FindInScene<Core::Locations::LocationMenuController>(false);
    m_BunkerAreaController = FindInScene<Core::Barrier::BunkerAreaController>(false);
    m_OriginalScale = transform().localScale();
    // Kept as the full value that Handle_InputMovement restores m_LandMomentum to after it has
    // been lowered.
    m_OriginalLandMomentum = m_LandMomentum;
    // The listener is registered under this, the same key OnDestroy uses to remove it.
    Bus::Listen<Core::PlayerDead::OnPlayerDead>(this, [this] { OnPlayerDead(); });
    // Derives the curve duration and the first speed; without it UpdateBobValue would work with a
    // duration of 0.
    m_WalkBob.SetUp();
    m_IdleBob.SetUp();
    m_TerrainRuntime = FindInScene<Engine::TerrainRuntime>(true);
    for (auto* light : Engine::FindObjectsOfType<Engine::Light>(true)) {
        // Found by object name, so renaming that object in the scene leaves UpdateSun without a
        // light to change.
        if (light->gameObject().name() == "Directional Light") {
            m_DirectionalLight = Engine::Ref<Engine::Light>(light);
            break;
        }
    }
    m_Inventory = FindInScene<Core::Items::InventoryController>(true);
    if (m_Inventory) {
        // The inventory gets the terrain found above, so the lookup has to come before this call.
        m_Inventory->SetTerrainRuntimeAndMovementController(m_TerrainRuntime, Engine::Ref<MovementController>(this));
    }
    m_IgnoringLayerMask = Engine::Layers::GetMask({"Barrier"});
    m_TreasureLayer = Engine::Layers::GetMask({"Treasure"});
    Bus::Listen<Core::DigEffect::OnEndDigAnimation>(this, [this] { OnEndDigAnimation(); });
    BindLinks();
}

// The slope limit goes straight to the character controller, so a call before Configure has found
// it sets the other values but leaves the slope unchanged.
void MovementController::Apply(float walkingSpeed, float acceleration, float deceleration, float slopeLimit,
                               bool headMovement) {
    m_WalkSpeed = walkingSpeed;
    m_Acceleration = acceleration;
    m_Deceleration = deceleration;
    if (m_CharacterController) {
        m_CharacterController->SetSlopeLimit(slopeLimit);
    }
    m_HeadMovementEnable = headMovement;
}

void MovementController::OnDestroy() {
    // The bus may already be gone when the game quits; its listeners of a gone component are dropped anyway.
    if (!Bus::Registered()) {
        return;
    }
    Bus::StopListen<Core::PlayerDead::OnPlayerDead>(this);
    Bus::StopListen<Core::DigEffect::OnEndDigAnimation>(this);
}

Engine::CharacterController* MovementController::CharacterController() const {
    return m_CharacterController.Get();
}

Engine::Camera* MovementController::GetCamera() const {
    return m_Camera.Get();
}

Engine::Vector2 MovementController::Input_Movement() const {
    if (!m_Links.JoystickInput) {
        return {0.0f, 0.0f};
    }
    const Engine::Vector2 v = m_Links.JoystickInput();
    // One NaN or infinite axis discards the whole vector, because it would otherwise stay in the
    // velocity across frames.
    return std::isfinite(v.x) && std::isfinite(v.y) ? v : Engine::Vector2(0.0f);
}

float MovementController::m_speed() const {
    // Crouch wins over sprint when both are held. Both return their speed even without stick
    // input; walking needs a non-zero stick.
    if (Input_Crouch) {
        return m_CrouchSpeed;
    }
    if (Input_Sprint) {
        return m_RunSpeed;
    }
    return glm::length(Input_Movement()) == 0.0f ? 0.0f : m_WalkSpeed;
}

// Horizontal speed as the character controller reports it, not the requested velocity, so vertical
// motion doesn't count.
float MovementController::m_MovementVelocity() const {
    if (!m_CharacterController) {
        return 0;
    }
    const auto& v = m_CharacterController->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

void MovementController::Update() {
    if (!m_IsConfigure) {
        return;
    }
    const float dt = Engine::Time::deltaTime();
    UpdateSun();
    // Must come before UpdateLava and Handle_AirMovement, which both read IsBottomsHit and
    // RaycastBottom for this frame.
    ProbeGround();
    UpdateLava();
    Handle_InputMovement(dt);
    Handle_AirMovement(dt);
    if (m_HeadMovementEnable) {
        UpdateWalkBob(dt);
    }
    // Refreshes m_Raycast before the tap callback runs, so the stored hit belongs to this frame.
    CheckRaycast();
    if (m_Links.IsTapped && m_Links.IsTapped() && m_Links.InteractiveTap) {
        m_Links.InteractiveTap();
    }
    if (m_CharacterController) {
        // m_MovementDirection is in units per second; the frame time turns it into this frame's
        // distance.
        m_CharacterController->Move(m_MovementDirection * dt);
    }
    if (m_CameraObject) {
        auto& camera = m_CameraObject->transform();
        // m_HeadMovement is a change of offset, so it is added to the current local position and
        // cleared below. Keeping it would apply the same change again next frame.
        camera.SetLocalPosition(camera.localPosition() + m_HeadMovement);
    }
    m_HeadMovement = Engine::Vector3(0.0f);
}

void MovementController::UpdateSun() {
    if (!m_DirectionalLight) {
        return;
    }
    // min(|10 / y|, 0.32); at y = 0 the quotient is unbounded, so the light is full.
    const float y = transform().position().y;
    // The light stays at 0.32 up to 31.25 units from height zero in either direction, then fades:
    // at y = -100 it is 0.1.
    const float intensity = y == 0.0f ? 0.32f : std::min(std::fabs(10.0f / y), 0.32f);
    m_DirectionalLight->SetIntensity(std::isfinite(intensity) ? intensity : 0.32f);
}

float MovementController::GroundProbeLength() const {
    // A capsule resting on a slope touches it beside its feet: straight below them the ground lies lower by
    // radius x (1 / cos(slope) - 1). The probe reaches that far below the feet on the steepest slope the
    // capsule walks, and the skin's width further.
    const auto* capsule = m_CharacterController.Get();
    // Without a capsule the ray just covers the one unit from its raised origin down to the feet.
    if (!capsule) {
        return 1.0f;
    }
    // The clamp bounds the slope before the division by its cosine, which would grow without limit
    // near 90 degrees.
    const float limit = glm::radians(std::clamp(capsule->slopeLimit(), 0.0f, kSteepestProbedSlope));
    // For a radius of 0.5 and a 45 degree slope the first part is about 0.21, to which the skin
    // width is added.
    const float below = capsule->radius() * (1.0f / std::cos(limit) - 1.0f) + capsule->skinWidth();
    return std::isfinite(below) && below > 0.0f ? 1.0f + below : 1.0f;
}

void MovementController::ProbeGround() {
    // Starting one unit up keeps the origin from lying on or in the ground surface;
    // GroundProbeLength includes that unit.
    const Engine::Vector3 origin = transform().position() + Engine::Vector3(0, 1, 0);
    // Cleared first, so nothing of an earlier frame's hit can remain after a miss.
    RaycastBottom = Engine::RaycastHit{};
    IsBottomsHit =
        Engine::Physics::Raycast(origin, Engine::Vector3(0, -1, 0), RaycastBottom, GroundProbeLength());
}

void MovementController::UpdateLava() {
    Core::Barrier::BarrierLava* lava =
        IsBottomsHit && RaycastBottom.gameObject ? RaycastBottom.gameObject->GetComponent<Core::Barrier::BarrierLava>()
                                                 : nullptr;
    // OnEnter runs once, because the stored reference blocks this branch until it is reset.
    if (!m_BarrierLava && lava) {
        m_BarrierLava = Engine::Ref<Core::Barrier::BarrierLava>(lava);
        lava->OnEnter();
        return;
    }
    // OnExit is called when the probe hits nothing, such as when the player jumps or lifts off the
    // lava.
    if (m_BarrierLava && !IsBottomsHit) {
        m_BarrierLava->OnExit();
        m_BarrierLava.Reset();
        return;
    }
    // Triggered on each frame that gets here with terrain below, not just on the change, so
    // listeners receive it repeatedly.
    if (IsBottomsHit && RaycastBottom.layer == Engine::Layers::Terrain) {
        Bus::Trigger<Core::Barrier::OnLavaExit>();
    }
}

void MovementController::Handle_InputMovement(float dt) {
    const Engine::Vector2 input = Input_Movement();
    // Latches on the first real stick movement; this method does not clear it again.
    if (!WasMoving && glm::length(input) > 0.01f) {
        WasMoving = true;
    }
    const auto& t = transform();
    Engine::Vector3 target = (t.forward() * input.y + t.right() * input.x) * m_speed();
    // Sprint with a centred stick runs straight ahead. The small threshold stands in for zero
    // length.
    if (Input_Sprint && (target.x * target.x + target.z * target.z) < 1e-10f) {
        target = t.forward() * m_speed();
    }
    if (!IsMovementEnabled || (input == Engine::Vector2(0.0f) && !Input_Sprint)) {
        // Each axis slows on its own: at deceleration 10 and dt 0.02, an x of 3 becomes 2.8, and
        // neither axis overshoots zero.
        m_MovementDirection.x = MoveTowards(m_MovementDirection.x, 0, m_Deceleration * dt);
        m_MovementDirection.z = MoveTowards(m_MovementDirection.z, 0, m_Deceleration * dt);
    } else {
        m_MovementDirection.x = MoveTowards(m_MovementDirection.x, target.x, m_Acceleration * dt);
        m_MovementDirection.z = MoveTowards(m_MovementDirection.z, target.z, m_Acceleration * dt);
    }
    if (m_LandMomentum != m_OriginalLandMomentum && m_OriginalLandMomentum > 0) {
        // Momentum recovers by one unit per second. With an original of 2, a value lowered to 0.5
        // becomes 0.52 after 0.02 s, and k is 0.26. At the full value the branch is skipped and
        // speed is no longer scaled.
        m_LandMomentum = std::clamp(m_LandMomentum + dt, 0.0f, m_OriginalLandMomentum);
        const float k = m_LandMomentum / m_OriginalLandMomentum;
        m_MovementDirection.x *= k;
        m_MovementDirection.z *= k;
    }
    if (m_IsJetpackEnabled) {
        // Sideways speed may not exceed vertical speed under thrust. Handle_AirMovement runs
        // later, so y here is still the value from the previous frame.
        const float limit = std::fabs(m_MovementDirection.y);
        m_MovementDirection.x = std::clamp(m_MovementDirection.x, -limit, limit);
        m_MovementDirection.z = std::clamp(m_MovementDirection.z, -limit, limit);
    }
}

void MovementController::Handle_AirMovement(float dt) {
    const float now = Engine::Time::time();
    if (m_IsJetpackEnabled) {
        // Without a jetpack controller the fallback gives speed 0 and keeps thrusting, so the
        // player hovers until the jetpack is switched off.
        const Core::Jetpack::JetpackThrust thrust =
            m_JetpackController ? m_JetpackController->CalculateVerticalSpeed(true, transform().position().y)
                                : Core::Jetpack::JetpackThrust{0, true};
        const float speed = thrust.speed;
        const bool keep = thrust.keepThrusting;
        // Ends any fall in progress, so a later one is measured from where the thrust stopped and
        // not from the earlier ledge.
        m_IsFloating = false;
        m_MovementDirection.y = speed;
        // When the controller ends the thrust, clearing this flag also makes the drain coroutine
        // leave its loop.
        m_IsJetpackEnabled = keep;
        if (keep) {
            Bus::Trigger<OnUseJetpack>();
        }
        // Gravity, jumping and landing are all skipped while thrusting.
        return;
    }
    const bool grounded = m_CharacterController && m_CharacterController->isGrounded();
    const bool cooled = now - m_LastJumpTime >= m_JumpCooldown;
    if (grounded) {
        if (m_IsFloating) {
            m_IsFloating = false;
            // Measured from where floating began, not from the highest point: leaving at y = 12
            // and landing at y = 4 gives 8, however high the jump went.
            const float fall = m_StartFloatingPosition.y - transform().position().y;
            if (fall >= kFallThreshold) {
                // Landing on a stone barrier reports the same distance through a different event,
                // so listeners can treat the two apart.
                const bool barrier = IsBottomsHit && RaycastBottom.gameObject &&
                                     RaycastBottom.gameObject->GetComponent<Core::Barrier::BarrierStone>();
                if (barrier) {
                    Bus::Trigger<OnFloatingBarrierEnd, float>(fall);
                } else {
                    Bus::Trigger<OnFloatingEnd, float>(fall);
                }
            }
            // Raised after any airborne spell, including those below kFallThreshold.
            Bus::Trigger<OnLanding>();
        }
        m_JumpCount = 0;
        // Replaces the vertical speed gathered while falling; a jump in the same frame overrides
        // it below.
        m_MovementDirection.y = m_StickToGround;
        if (Input_Jump && m_MaxJumps > 0 && cooled) {
            m_MovementDirection.y = m_JumpForce;
            // The ground jump uses up one of m_MaxJumps, so a maximum of 2 leaves one jump in the
            // air.
            m_JumpCount = 1;
            m_LastJumpTime = now;
        }
        return;
    }
    // Recorded on the first airborne frame only; updating it later would shorten the measured
    // fall.
    if (!m_IsFloating) {
        m_IsFloating = true;
        m_StartFloatingPosition = transform().position();
    }
    // Drops the upward speed at a ceiling, so the player starts to fall instead of hanging there
    // until gravity has used it up. The equality needs Above to be the sole flag.
    if (m_CharacterController && m_CharacterController->collisionFlags() == Engine::CollisionFlags::Above) {
        m_MovementDirection.y = 0;
    }
    // Air jumps share the cooldown with ground jumps and have 80% of the force: 4 for an
    // m_JumpForce of 5. Walking off a ledge leaves m_JumpCount at 0, so all m_MaxJumps are still
    // available.
    if (Input_Jump && m_JumpCount < m_MaxJumps && cooled) {
        m_MovementDirection.y = m_JumpForce * 0.8f;
        ++m_JumpCount;
        m_LastJumpTime = now;
    }
    m_MovementDirection.y -= m_Gravity * dt;
}

void MovementController::UpdateWalkBob(float dt) {
    // The second condition lets a bob already under way finish after the player stops, so the
    // camera isn't left off centre.
    if ((m_MovementVelocity() > 0 && !m_IsFloating) || !m_WalkBob.BackToOriginalPosition) {
        // When standing still the measured speed is 0 and the cycle would freeze, so the walk
        // speed carries it to its end.
        const float speed = m_MovementVelocity() > 0 ? m_MovementVelocity() : m_WalkSpeed;
        m_HeadMovement += m_WalkBob.UpdateBobValue(speed, m_WalkBob.BobRange, dt);
    }
}

void MovementController::CheckRaycast() {
    if (m_Links.GetRaycast) {
        Engine::RaycastHit hit;
        m_GetRaycast = m_Links.GetRaycast(hit);
        m_Raycast = hit;
    } else {
        // Without a link the old hit is cleared too, so no stale target stays readable.
        m_GetRaycast = false;
        m_Raycast = Engine::RaycastHit{};
    }
}

void MovementController::ToggleJetpack() {
    SetJetpack(!m_IsJetpackEnabled);
}

void MovementController::SetJetpack(bool held) {
    if (m_JetpackRoutineStarted) {
        // A routine left from a thrust that ended by itself, or the one of this thrust.
        StopCoroutine(m_JetpackCoroutine);
        m_JetpackRoutineStarted = false;
    }
    // Set before the coroutine starts, because the coroutine tests this flag to decide whether to
    // go on.
    m_IsJetpackEnabled = held;
    if (held) {
        m_JetpackCoroutine = StartCoroutine(DrainCoroutine(true));
        m_JetpackRoutineStarted = true;
    }
}

void MovementController::ToggleFlashlight() {
    if (!m_FlashlightController) {
        return;
    }
    m_FlashlightController->Toggle();
    // Stops the earlier drain before another may start; quick toggling could otherwise leave two
    // draining at once.
    StopCoroutine(m_FlashlightCoroutine);
    if (m_FlashlightController->m_FlagActive) {
        m_FlashlightCoroutine = StartCoroutine(DrainCoroutine(false));
    }
}

// One loop serves both devices, chosen by the argument. It waits a frame before the first charge
// and tests the device's flag each round, so switching off ends it without a further charge.
Engine::Routine MovementController::DrainCoroutine(bool jetpack) {
    co_await Engine::NextFrame{};
    while (isActiveAndEnabled()) {
        if (jetpack ? !m_IsJetpackEnabled
                    : (!m_FlashlightController || !m_FlashlightController->m_FlagActive)) {
            break;
        }
        float cost = 0;
        if (jetpack && m_JetpackController) {
            cost = m_JetpackController->GetEnergy();
        } else if (!jetpack && m_FlashlightController) {
            cost = m_FlashlightController->GetEnergy();
        }
        if (m_Links.TryDecreaseValue) {
            (void)m_Links.TryDecreaseValue(cost * Engine::Time::deltaTime());
        }
        co_await Engine::NextFrame{};
    }
}

void MovementController::Bomb() {
    if (m_Inventory) {
        m_Inventory->Bomb();
    }
}

void MovementController::Lamp() {
    if (m_Inventory) {
        m_Inventory->Lamp();
    }
}

void MovementController::ChangeTool() {
    if (m_Inventory) {
        m_Inventory->NextTool();
    }
}

void MovementController::OnPlayerDead() {
    m_IsJetpackEnabled = false;
    // Toggle would turn on a light that is off, so it is called for an active one only.
    if (m_FlashlightController && m_FlashlightController->m_FlagActive) {
        m_FlashlightController->Toggle();
        StopCoroutine(m_FlashlightCoroutine);
    }
    if (m_JetpackRoutineStarted) {
        StopCoroutine(m_JetpackCoroutine);
        m_JetpackRoutineStarted = false;
    }
}

} // namespace Trevik::Lunvar
