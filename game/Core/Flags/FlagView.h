#pragma once
// A placed flag: it stands while its support box holds terrain; when the terrain is dug away it falls,
// leaves the save at once and is gone a few seconds later.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class BoxCollider;
class Collider;
} // namespace Engine
namespace Common::Spawner {
class ObjectDestroyer;
}

namespace Core::Flags {

class FlagController;

class FlagView final : public Engine::Component {
public:
    static constexpr float kRemoveDelay = 3;

    void Awake() override;
    void Update() override;

    void Init(std::shared_ptr<Common::Spawner::ObjectDestroyer> destroyer, Engine::Ref<FlagController> controller,
              int32_t id);
    void DestroyIt();
    [[nodiscard]] bool IsFalling() const { return m_IsPhysics; }
    [[nodiscard]] bool IsDestroying() const { return m_IsDestroying; }

    Engine::Vector3 m_CheckRadiusOffsetPosition{0.0f};
    Engine::Vector3 m_CheckRadius{0.5f, 0.5f, 0.5f};
    int32_t Id = 0;

private:
    void Fall();

    std::array<Engine::Collider*, 2> m_Buffer{};
    uint32_t m_TerrainLayer = 0;
    Engine::Ref<Engine::BoxCollider> m_BoxCollider;
    bool m_IsInit = false;
    // The last support check: where the box stood and the physics stamp read after it. The terrain under
    // a standing flag rarely changes, so the check is made again only when the terrain near the box (or
    // the flag itself) moved since.
    bool m_IsChecked = false;
    uint64_t m_CheckStamp = 0;
    Engine::Vector3 m_CheckedCenter{0.0f};
    Engine::Vector3 m_CheckedHalf{0.0f};
    Engine::Quaternion m_CheckedRotation{1, 0, 0, 0};
    bool m_IsPhysics = false;
    bool m_IsDestroying = false;
    std::shared_ptr<Common::Spawner::ObjectDestroyer> m_ObjectDestroyer;
    Engine::Ref<FlagController> m_FlagController;
};

} // namespace Core::Flags
