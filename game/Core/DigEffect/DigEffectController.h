#pragma once
// Plays the pooled dust effect where the last dig was, each time the dig animation ends, and hands the
// effect back to its pool two seconds later.
#include <memory>
#include <string>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Pool {
class Pool;
class PoolController;
} // namespace Core::Pool

namespace Core::DigEffect {

class DigEffectController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr float kEffectSeconds = 2;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void OnDestroy() override;

    // Remembers where the next effect plays (every shovel and drill carve hands its point over).
    void CreateDigEffect(const Engine::Vector3& point, const Engine::Quaternion& rotation);
    void OnEndDigAnimation();

    [[nodiscard]] std::shared_ptr<Core::Pool::Pool> EffectPool() const { return m_ShovelEffectPool.lock(); }
    [[nodiscard]] const Engine::Vector3& Point() const { return m_Point; }

    Engine::Ref<Engine::Object> m_ShovelEffectPrefab;
    int32_t m_InitialPoolSize = 10;
    Core::Pool::PoolController* m_PoolController = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    Engine::Routine ReturnLater(Engine::Ref<Engine::Object> instance);

    std::string m_ShovelEffectPoolId = "ShovelDigEffect";
    std::weak_ptr<Core::Pool::Pool> m_ShovelEffectPool;
    Engine::Vector3 m_Point{0.0f};
    Engine::Quaternion m_Rotation{1, 0, 0, 0};
    bool m_Subscribed = false;
};

} // namespace Core::DigEffect
