/*
 * Pays rewards out by matching type keys. The container compares the reward's Type() with the
 * GetTypeReward() of its collectors and passes the reward to those that match; they cast it to
 * their own class and forward its amount or id to an injected controller. Gold and ticket amounts
 * come from Reward(), which settles the amount at its first call, so the sum paid is the one the
 * treasure window has already shown.
 */
#include "Core/Treasure/RewardCollectors.h"

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "Core/BigTreasure/BigTreasureCollectableController.h"
#include "Core/Treasure/TreasureRewards.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

using namespace Core::Reward;

DIGSITE_TYPE(Core::Reward::IRewardCollector, "Core.Reward.IRewardCollector");
DIGSITE_TYPE(Core::Reward::GoldCurrencyRewardCollector, "Core.Reward.GoldCurrencyRewardCollector")
    .Implements<Core::Reward::IRewardCollector>()
    .Marker(Tessel::MonoController())
    .Field("m_GoldCurrencyController", &GoldCurrencyRewardCollector::m_GoldCurrencyController, Tessel::Inject{});
DIGSITE_TYPE(Core::Reward::TicketCurrencyRewardCollector, "Core.Reward.TicketCurrencyRewardCollector")
    .Implements<Core::Reward::IRewardCollector>()
    .Marker(Tessel::MonoController())
    .Field("m_TicketCurrencyController", &TicketCurrencyRewardCollector::m_TicketCurrencyController,
           Tessel::Inject{});
DIGSITE_TYPE(Core::Reward::CollectableCollector, "Core.Reward.CollectableCollector")
    .Implements<Core::Reward::IRewardCollector>()
    .Marker(Tessel::MonoController())
    .Field("m_BigTreasureCollectableController", &CollectableCollector::m_BigTreasureCollectableController,
           Tessel::Inject{});
DIGSITE_TYPE(Core::Reward::RewardCollectorContainer, "Core.Reward.RewardCollectorContainer")
    .Marker(Tessel::MonoController())
    .Field("m_RewardCollectors", &RewardCollectorContainer::m_RewardCollectors, Tessel::Inject{});

namespace Core::Reward {

void GoldCurrencyRewardCollector::Collect(IReward& reward) {
    auto* gold = dynamic_cast<GoldReward*>(&reward);
    // Without a controller nothing is paid or logged, and Reward() isn't called, so an amount not
    // drawn yet stays undrawn.
    if (gold && m_GoldCurrencyController) {
        (void)m_GoldCurrencyController->Add(gold->Reward());
    }
}

std::string GoldCurrencyRewardCollector::GetTypeReward() const {
    // Has to equal what a gold reward's Type() returns, or the container won't pass gold to this
    // collector.
    return GoldReward::TypeKey;
}

void TicketCurrencyRewardCollector::Collect(IReward& reward) {
    auto* ticket = dynamic_cast<TicketReward*>(&reward);
    if (ticket && m_TicketCurrencyController) {
        (void)m_TicketCurrencyController->Add(ticket->Reward());
    }
}

std::string TicketCurrencyRewardCollector::GetTypeReward() const {
    return TicketReward::TypeKey;
}

void CollectableCollector::Collect(IReward& reward) {
    // A trophy has no amount to draw; its id alone tells the controller what was found.
    auto* trophy = dynamic_cast<CollectableReward*>(&reward);
    if (trophy && m_BigTreasureCollectableController) {
        m_BigTreasureCollectableController->Collect(trophy->id);
    }
}

std::string CollectableCollector::GetTypeReward() const {
    return CollectableReward::TypeKey;
}

void RewardCollectorContainer::Collect(IReward& reward) {
    const std::string type = reward.Type();
    // The loop doesn't stop at a match, so two collectors with the same type key would both pay
    // the same reward.
    for (const auto& ref : m_RewardCollectors) {
        IRewardCollector* collector = ref.Get();
        if (collector && collector->GetTypeReward() == type) {
            collector->Collect(reward);
        }
    }
}

void RewardCollectorContainer::Collect(const std::vector<std::shared_ptr<IReward>>& rewards) {
    for (const auto& reward : rewards) {
        // An empty pointer is passed over and the rewards after it are still paid.
        if (reward) {
            Collect(*reward);
        }
    }
}

} // namespace Core::Reward
