#pragma once
// The player: walks the capsule by the joystick, jumps, falls and lands, dims the sun with depth, bobs the
// camera, and is the one entry of every dig. The digs live in MovementControllerDig.cpp.
#include <cstdint>
#include <functional>
#include <memory>

#include "LunvarMobile/Scripts/Bobbing.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/terrain/TerrainTypes.h"

namespace Engine {
class Camera;
class CharacterController;
class Light;
class TerrainRuntime;
} // namespace Engine
namespace Core::Ore {
class OreSpawnController;
}
namespace Core::Ore::Inventory {
class OreInventoryController;
}
namespace Core::Treasure {
class TreasureController;
}
namespace Core::Barrier {
class BarrierLava;
class BunkerAreaController;
} // namespace Core::Barrier
namespace Core::Items {
class InventoryController;
}
namespace Core::Jetpack {
class JetpackController;
}
namespace Core::Flashlight {
class FlashlightController;
}
namespace Core::Locations {
class LocationMenuController;
}
namespace Core::Shovel {
class ShovelController;
}
namespace Core::Battery {
class BatteryController;
}

namespace Trevik::Lunvar {

// What the player asks of the tools, the battery, the look and the aim. Configure binds them to the
// scene's controllers; each answers a neutral value while its controller is missing.
struct PlayerLinks {
    std::function<int32_t()> GetMethod;
    std::function<float()> GetRange;
    std::function<float()> GetFrequency;
    std::function<float()> GetEnergy;
    std::function<bool(float)> TryDecreaseValue;
    std::function<float()> BatteryValue;
    std::function<void(const Engine::Vector3&, const Engine::Quaternion&)> CreateDigEffect;
    // The camera's forward direction.
    std::function<Engine::Vector3()> LookDirection;
    // The joystick's (Horizontal, Vertical).
    std::function<Engine::Vector2()> JoystickInput;
    // This frame's camera ray: whether it hit an aim layer, and the hit.
    std::function<bool(Engine::RaycastHit&)> GetRaycast;
    // The look component saw a tap this frame; the tap action then runs.
    std::function<bool()> IsTapped;
    std::function<void()> InteractiveTap;
};

class MovementController final : public Engine::Component {
public:
    MovementController();
    ~MovementController() override;

    // Start-up, called by the input controller: finds what the player uses.
    void Configure();
    // The walking settings of "Config/Player/Input".
    void Apply(float walkingSpeed, float acceleration, float deceleration, float slopeLimit, bool headMovement);
    void Update() override;
    void OnDestroy() override;

    // --- digs ---
    void Dig(const Engine::Vector3& point, bool isDigOre = true);
    // The animated carve: runs when the dig animation state is left.
    void Dig(const Engine::Vector3& point, int32_t textureNumber, Engine::Terrain::BrushKind brushType,
             Engine::Terrain::ActionKind actionType, float range, float opacity = 1, bool isDigForward = true);
    void OnEndDigAnimation();
    void DigNotAsync(const Engine::Vector3& point, int32_t textureNumber, Engine::Terrain::BrushKind brushType,
                     Engine::Terrain::ActionKind actionType, float range, float opacity = 1,
                     bool isDigForward = true);
    [[nodiscard]] static int32_t GetTextureNumber(const Engine::Vector3& point);
    void HeadDig(const Engine::Vector3& point, float opacity, float radius);
    void Boom(const Engine::Vector3& point, float opacity, float radius);
    void MineDig(const Engine::Vector3& point, float opacity, float radius);
    // Returns how many rays were cast.
    int CastRays(const Engine::Vector3& point, float radius, bool isMine = false);
    [[nodiscard]] std::vector<Engine::Vector3> GetRandomDownwardDirections(bool isMine) const;
    void ApplyExplosionToExcavationCheckers(const Engine::Vector3& point, float radius, bool isIgnore = true);
    void StopDrill();

    // --- buttons ---
    void ToggleJumping() { Input_Jump = !Input_Jump; }
    // The jump button's press (true) and release (false).
    void SetJumping(bool held) { Input_Jump = held; }
    void ToggleJetpack();
    // The jetpack button's press (true: thrust and its battery drain start) and release (false: both
    // stop). A jetpack that switched itself off at its height stays off until the next press.
    void SetJetpack(bool held);
    [[nodiscard]] bool IsJetpackEnabled() const { return m_IsJetpackEnabled; }
    void ToggleFlashlight();
    void Bomb();
    void Lamp();
    void ChangeTool();
    void OnPlayerDead();

    // --- state ---
    [[nodiscard]] Engine::Vector2 Input_Movement() const;
    [[nodiscard]] float m_speed() const;
    [[nodiscard]] float m_MovementVelocity() const;
    [[nodiscard]] bool IsWalking() const { return m_MovementVelocity() > 0; }
    [[nodiscard]] bool IsFloating() const { return m_IsFloating; }
    [[nodiscard]] bool IsConfigured() const { return m_IsConfigure; }
    [[nodiscard]] bool IsDrillEnabled() const { return m_IsDrillEnabled; }
    // The shovel's cooldown is over.
    [[nodiscard]] bool IsShovelEnabled() const;
    [[nodiscard]] bool HasPendingCarve() const { return static_cast<bool>(m_Action); }
    [[nodiscard]] const Engine::Vector3& MovementDirection() const { return m_MovementDirection; }
    [[nodiscard]] Engine::CharacterController* CharacterController() const;
    [[nodiscard]] Engine::Camera* GetCamera() const;
    [[nodiscard]] Trevik::Utility::Bobbing& WalkBob() { return m_WalkBob; }
    [[nodiscard]] PlayerLinks& Links() { return m_Links; }
    [[nodiscard]] size_t PendingHeadDigs() const { return m_PendingHeadDigs; }

    bool IsBottomsHit = false;
    Engine::RaycastHit RaycastBottom;
    bool Input_Sprint = false;
    bool Input_Jump = false;
    bool Input_Crouch = false;
    bool WasMoving = false;
    bool WasDigging = false;
    bool IsMovementEnabled = true;

    float m_Acceleration = 1;
    float m_Deceleration = 20;
    float m_WalkSpeed = 1;
    float m_RunSpeed = 3;
    float m_CrouchSpeed = 0.5f;
    float m_CrouchDelay = 0.5f;
    float m_CrouchHeight = 1;
    float m_JumpForce = 1;
    float m_Gravity = 10;
    float m_LandMomentum = 2;
    Trevik::Utility::Bobbing m_WalkBob;
    Trevik::Utility::Bobbing m_IdleBob;
    int32_t m_MaxJumps = 2;
    float m_JumpCooldown = 0.4f;
    bool m_HeadMovementEnable = true;

    Engine::Ref<Engine::TerrainRuntime> m_TerrainRuntime;
    Engine::Ref<Engine::Light> m_DirectionalLight;
    Engine::Ref<Core::Ore::OreSpawnController> m_OreSpawnController;
    Engine::Ref<Core::Treasure::TreasureController> m_TreasureController;
    Engine::Ref<Core::Jetpack::JetpackController> m_JetpackController;
    Engine::Ref<Core::Flashlight::FlashlightController> m_FlashlightController;
    Engine::Ref<Core::Ore::Inventory::OreInventoryController> m_OreInventoryController;
    Engine::Ref<Core::Locations::LocationMenuController> m_LocationMenuController;
    Engine::Ref<Core::Barrier::BunkerAreaController> m_BunkerAreaController;
    Engine::Ref<Core::Items::InventoryController> m_Inventory;
    Engine::Ref<Core::Shovel::ShovelController> m_ShovelController;
    Engine::Ref<Core::Battery::BatteryController> m_BatteryController;

private:
    struct PendingCarve;
    static constexpr float m_StickToGround = -1;
    static constexpr float kFallThreshold = 4;
    // Slope limits above this still probe as far as this slope needs (the reach grows without bound).
    static constexpr float kSteepestProbedSlope = 80;

    void BindLinks();
    void UpdateSun();
    void ProbeGround();
    // From one unit above the feet down to the ground under a capsule standing on any walkable slope.
    [[nodiscard]] float GroundProbeLength() const;
    void UpdateLava();
    void Handle_InputMovement(float dt);
    void Handle_AirMovement(float dt);
    void UpdateWalkBob(float dt);
    void CheckRaycast();
    void RunCarve(PendingCarve& carve);
    Engine::Vector3 Look() const;
    Engine::Terrain::ActionKind ActionFor(const Engine::Vector3& point) const;
    void StartShovelCooldown();
    Engine::Routine DrillCoroutine();
    Engine::Routine DrainCoroutine(bool jetpack);

    PlayerLinks m_Links;
    Engine::Ref<Engine::CharacterController> m_CharacterController;
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Object> m_CameraObject;
    Engine::Vector3 m_MovementDirection{0.0f};
    Engine::Vector3 m_HeadMovement{0.0f};
    Engine::Vector3 m_OriginalScale{1.0f};
    Engine::Vector3 m_StartFloatingPosition{0.0f};
    float m_OriginalLandMomentum = 2;
    float m_LastJumpTime = -1;
    int32_t m_JumpCount = 0;
    bool m_IsFloating = false;
    bool m_IsJetpackEnabled = false;
    bool m_IsConfigure = false;
    bool m_isShovelEnabled = true;
    double m_ShovelReadyTime = 0;
    bool m_IsDrillEnabled = false;
    bool m_GetRaycast = false;
    Engine::RaycastHit m_Raycast;
    uint32_t m_TreasureLayer = 0;
    uint32_t m_IgnoringLayerMask = 0;
    float m_Energy = 0;
    Engine::Ref<Core::Barrier::BarrierLava> m_BarrierLava;
    Engine::Coroutine m_JetpackCoroutine;
    Engine::Coroutine m_FlashlightCoroutine;
    bool m_JetpackRoutineStarted = false;
    // The last animated carve, kept so that a later exit of the dig state can't replay it.
    std::unique_ptr<PendingCarve> m_Action;
    // Head digs queued and not yet applied, by spot; a new one at a queued spot is dropped.
    std::vector<Engine::Vector3> m_HeadDigSpots;
    size_t m_PendingHeadDigs = 0;
    int m_ShovelCooldowns = 0;
};

} // namespace Trevik::Lunvar
