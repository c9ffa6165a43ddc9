#pragma once
// The collectors that credit the player with a reward, each for one reward class, and the resolver that
// hands a reward to the collector of its exact class.
#include <map>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace App::Core::Currency::External {
class GoldCurrencyController;
class DiamondCurrencyController;
} // namespace App::Core::Currency::External

namespace Core::RewardSystem::Reward {
class IReward;
}

namespace Core::RewardSystem::Collector {

class IRewardCollector {
public:
    virtual ~IRewardCollector() = default;
    virtual void Collect(const Reward::IReward& reward) = 0;
    [[nodiscard]] virtual std::type_index GetTypeReward() const = 0;
};

class GoldCurrencyRewardCollector final : public Engine::Component, public IRewardCollector {
public:
    void Collect(const Reward::IReward& reward) override;
    [[nodiscard]] std::type_index GetTypeReward() const override;

    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
};

class DiamondCurrencyRewardCollector final : public Engine::Component, public IRewardCollector {
public:
    void Collect(const Reward::IReward& reward) override;
    [[nodiscard]] std::type_index GetTypeReward() const override;

    Engine::Ref<App::Core::Currency::External::DiamondCurrencyController> m_DiamondCurrencyController;
};

class RewardResolver final : public Engine::Component {
public:
    // Registers every injected collector under the reward class it accepts.
    void Init();
    void AddCollector(std::type_index type, IRewardCollector* collector);
    // Whether a collector accepts the reward's exact class.
    [[nodiscard]] bool CanCollect(const Reward::IReward& reward) const;
    // Hands the reward to its collector; false (logged) when none accepts its class.
    bool Collect(const Reward::IReward& reward);

    std::vector<Engine::Ref<IRewardCollector>> m_RewardCollectorList;

private:
    std::map<std::type_index, Engine::Ref<IRewardCollector>> m_RewardCollectors;
};

} // namespace Core::RewardSystem::Collector
