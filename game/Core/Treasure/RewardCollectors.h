#pragma once
// The treasure reward family's collectors: each pays one reward class into its account; the container
// offers each reward to the collectors of its type key.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace App::Core::Currency::External {
class GoldCurrencyController;
class TicketCurrencyController;
} // namespace App::Core::Currency::External
namespace Core::BigTreasure {
class BigTreasureCollectableController;
}

namespace Core::Reward {

class IReward;

class IRewardCollector {
public:
    virtual ~IRewardCollector() = default;
    // Pays the reward; a reward of another class is ignored.
    virtual void Collect(IReward& reward) = 0;
    [[nodiscard]] virtual std::string GetTypeReward() const = 0;
};

class GoldCurrencyRewardCollector final : public Engine::Component, public IRewardCollector {
public:
    void Collect(IReward& reward) override;
    [[nodiscard]] std::string GetTypeReward() const override;

    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
};

class TicketCurrencyRewardCollector final : public Engine::Component, public IRewardCollector {
public:
    void Collect(IReward& reward) override;
    [[nodiscard]] std::string GetTypeReward() const override;

    Engine::Ref<App::Core::Currency::External::TicketCurrencyController> m_TicketCurrencyController;
};

class CollectableCollector final : public Engine::Component, public IRewardCollector {
public:
    void Collect(IReward& reward) override;
    [[nodiscard]] std::string GetTypeReward() const override;

    Engine::Ref<Core::BigTreasure::BigTreasureCollectableController> m_BigTreasureCollectableController;
};

class RewardCollectorContainer final : public Engine::Component {
public:
    // Offers the reward to every collector of its type key; a reward no collector handles is skipped.
    void Collect(IReward& reward);
    // Each reward in list order.
    void Collect(const std::vector<std::shared_ptr<IReward>>& rewards);

    // The container's beans that collect rewards.
    std::vector<Engine::Ref<IRewardCollector>> m_RewardCollectors;
};

} // namespace Core::Reward
