#pragma once
// A piece of loot in the ground (an ore or a small treasure). It stays buried and frozen until a dig finds
// its check box free of terrain; then it is uncovered: it falls under physics and can be taken.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
class Collider;
class Rigidbody;
} // namespace Engine

namespace Core::Ore {

class LootView final : public Engine::Component {
public:
    // The physics layer whose contact plays the landing sound.
    static constexpr int kLandingLayer = 8;

    void Awake() override;
    // A dig reached the loot. `value` true clears the initially-buried flag; the loot is uncovered when its
    // box holds no terrain. An uncovered loot is left alone.
    void Dig(bool value);
    // Uncovers at once: takeable, falling, OnUncoverTreasure raised, the uncover callback run.
    void UncoverTreasure();
    // The box test without the buried flag.
    void CheckUncover();
    [[nodiscard]] bool IsCanCollect() const { return m_IsUncovered; }
    [[nodiscard]] bool IsBuried() const { return !m_IsUncovered; }
    void SetCanCollectAction(std::function<void()> action) { m_Action = std::move(action); }
    // Back to the template's state: buried, frozen, not takeable.
    void Reset();
    // A landing on the ground (layer 8) once uncovered plays the clip at the sound service's effects volume.
    void OnCollisionEnter(const Engine::Collision& collision) override;

    uint32_t m_TerrainLayer = 0;
    // Full size of the check box, and its centre's offset from the object in world axes.
    Engine::Vector3 m_CheckRadius{0.5f, 0.5f, 0.5f};
    Engine::Vector3 m_CheckRadiusOffsetPosition{0.0f};
    bool m_IsInitiallyBuried = true;
    bool m_IsUncovered = false;
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Ref<Engine::AudioSource> m_AudioSource;

private:
    [[nodiscard]] bool IsBoxFree();
    void SetFrozen(bool frozen);

    bool m_IsInitiallyBuriedDefault = true;
    std::array<Engine::Collider*, 2> m_Buffer{};
    std::function<void()> m_Action;
};

} // namespace Core::Ore
