/*
 * Turns a reward into a credit on the player's account. RewardResolver::Init asks each injected
 * collector which reward class it takes and builds a map from that class to the collector; Collect
 * then looks up the reward's runtime class in the map and passes the reward on. The gold and
 * diamond collectors check the class once more by a cast, then add the amount to their injected
 * currency controller. Init has to run before the first lookup, because an empty map accepts
 * nothing.
 */
#include "App/Core/RewardSystem/Collector/RewardCollectors.h"

#include <string>

#include "App/Core/Currency/External/DiamondCurrencyController.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/RewardSystem/Reward/Rewards.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

namespace Collector = Core::RewardSystem::Collector;

DIGSITE_TYPE(Core::RewardSystem::Collector::IRewardCollector, "Core.RewardSystem.Collector.IRewardCollector");
DIGSITE_TYPE(Core::RewardSystem::Collector::GoldCurrencyRewardCollector,
             "Core.RewardSystem.Collector.GoldCurrencyRewardCollector")
    .Implements<Collector::IRewardCollector>()
    .Marker(Tessel::MonoController())
    .Field("m_GoldCurrencyController", &Collector::GoldCurrencyRewardCollector::m_GoldCurrencyController,
           Tessel::Inject{});
DIGSITE_TYPE(Core::RewardSystem::Collector::DiamondCurrencyRewardCollector,
             "Core.RewardSystem.Collector.DiamondCurrencyRewardCollector")
    .Implements<Collector::IRewardCollector>()
    .Marker(Tessel::MonoController())
    .Field("m_DiamondCurrencyController", &Collector::DiamondCurrencyRewardCollector::m_DiamondCurrencyController,
           Tessel::Inject{});
DIGSITE_TYPE(Core::RewardSystem::Collector::RewardResolver, "Core.RewardSystem.Collector.RewardResolver")
    .Marker(Tessel::MonoController().InitMethod("Init"))
    .Field("m_RewardCollectorList", &Collector::RewardResolver::m_RewardCollectorList, Tessel::Inject{})
    .Method("Init", &Collector::RewardResolver::Init);

namespace Core::RewardSystem::Collector {

namespace {
using namespace Core::RewardSystem::Reward;

// Gives the class name for the error logs below. A class without a branch here falls through to
// "IReward", so a new reward class needs its own branch to show up by name.
std::string ClassOf(const IReward& reward) {
    if (dynamic_cast<const GoldReward*>(&reward)) {
        return "GoldReward";
    }
    if (dynamic_cast<const DiamondReward*>(&reward)) {
        return "DiamondReward";
    }
    if (dynamic_cast<const ItemReward*>(&reward)) {
        return "ItemReward";
    }
    return "IReward";
}

void WrongType(const char* collector, const IReward& reward) {
    Engine::Debug::LogError(Engine::Format("{0} try to collect wrong type of reward = {1}", collector, ClassOf(reward)));
}
} // namespace

// The cast repeats the resolver's match because Collect is public and can be called with a reward
// of another class; such a reward is logged and credits nothing.
void GoldCurrencyRewardCollector::Collect(const IReward& reward) {
    const auto* gold = dynamic_cast<const GoldReward*>(&reward);
    if (!gold) {
        WrongType("GoldCurrencyRewardCollector", reward);
        return;
    }
    if (auto* account = m_GoldCurrencyController.Get()) {
        (void)account->Add(gold->GetAmount());
    }
}

std::type_index GoldCurrencyRewardCollector::GetTypeReward() const {
    return typeid(GoldReward);
}

void DiamondCurrencyRewardCollector::Collect(const IReward& reward) {
    const auto* diamonds = dynamic_cast<const DiamondReward*>(&reward);
    if (!diamonds) {
        WrongType("DiamondCurrencyController", reward);
        return;
    }
    if (auto* account = m_DiamondCurrencyController.Get()) {
        (void)account->Add(diamonds->GetAmount());
    }
}

std::type_index DiamondCurrencyRewardCollector::GetTypeReward() const {
    return typeid(DiamondReward);
}

// Clearing first makes a second call rebuild the map from the injected list instead of adding to
// old entries. References that resolve to null are left out.
void RewardResolver::Init() {
    m_RewardCollectors.clear();
    for (const auto& collector : m_RewardCollectorList) {
        if (auto* c = collector.Get()) {
            AddCollector(c->GetTypeReward(), c);
        }
    }
}

void RewardResolver::AddCollector(std::type_index type, IRewardCollector* collector) {
    // Assignment through the index replaces an earlier entry: if two collectors report the same
    // class, the one registered last gets the rewards.
    m_RewardCollectors[type] = Engine::Ref<IRewardCollector>(collector);
}

bool RewardResolver::CanCollect(const IReward& reward) const {
    // Since IReward is polymorphic, typeid on the reference yields the object's real class, not
    // IReward. The match is exact: a class derived from a registered one would not be found. The
    // null check covers a reference that no longer resolves.
    const auto it = m_RewardCollectors.find(typeid(reward));
    return it != m_RewardCollectors.end() && it->second.Get() != nullptr;
}

bool RewardResolver::Collect(const IReward& reward) {
    const auto it = m_RewardCollectors.find(typeid(reward));
    IRewardCollector* collector = it == m_RewardCollectors.end() ? nullptr : it->second.Get();
    if (!collector) {
        Engine::Debug::LogError("[RewardResolver] no collector for the reward " + ClassOf(reward));
        return false;
    }
    // True means that the reward was handed over. The collector returns nothing, so its own
    // outcome is not part of this result.
    collector->Collect(reward);
    return true;
}

} // namespace Core::RewardSystem::Collector
