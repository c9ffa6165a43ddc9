/*
 * Keeps the stage's entities in two lists: Add fills the collected pairs, and SortControlEntities
 * orders them and copies them to the run list the machine walks. An entity added after a sort
 * isn't run until the next sort. Each entry carries a reference to the engine object behind it,
 * which is checked before the raw entity pointer is handed out.
 */
#include "Korvex/Scripts/MasterStage.h"

#include <algorithm>

#include "Korvex/Scripts/TypeNames.h"
#include "engine/core/Log.h"

namespace Korvex {

MasterStage::MasterStage(std::string showName, std::string name, std::vector<StagePredicate> predicates,
                         StageAction action, bool isAsync)
    : m_Name(std::move(name)), m_Predicates(std::move(predicates)), m_ShowName(std::move(showName)),
      m_Action(std::move(action)), m_IsAsync(isAsync) {}

IStage& MasterStage::AddControlEntity(IControlEntity* controlEntity, int32_t order) {
    if (!controlEntity) {
        return *this;
    }
    // A proxy passed by raw pointer takes its key from its own entity name and its liveness from
    // the wrapped controller, but the stage doesn't own it.
    if (auto* proxy = dynamic_cast<IProxyEntity*>(controlEntity)) {
        Add(controlEntity, proxy->GetEntity(), proxy->GetEntityName(), order);
    } else {
        Add(controlEntity, controlEntity, Detail::FullClassName(typeid(*controlEntity)), order);
    }
    return *this;
}

IStage& MasterStage::AddControlEntity(std::unique_ptr<IProxyEntity> proxy, int32_t order) {
    if (!proxy) {
        return *this;
    }
    const size_t before = m_OrderedPairs.size();
    Add(proxy.get(), proxy->GetEntity(), proxy->GetEntityName(), order);
    // A longer list is the sign that Add accepted the key. A refused proxy is destroyed with the
    // parameter, and no entry points to it.
    if (m_OrderedPairs.size() != before) {
        m_Proxies.push_back(std::move(proxy));
    }
    return *this;
}

void MasterStage::Add(IControlEntity* entity, IControlEntity* controller, const std::string& key,
                      int32_t order) {
    if (m_ControlEntities.count(key)) {
        Engine::Debug::LogError("ControlEntity with name: " + key + " already exists in stage");
        return;
    }
    m_ControlEntities.emplace(key, entity);
    Member m;
    m.order = order;
    m.entity = entity;
    // A controller that is no engine object, or a proxy that wraps nothing, stays untracked and
    // always counts as alive.
    if (auto* object = dynamic_cast<Engine::EngineObject*>(controller)) {
        m.owner = Engine::Ref<Engine::EngineObject>(object);
        m.tracked = true;
    }
    m_OrderedPairs.push_back(std::move(m));
}

std::vector<IControlEntity*> MasterStage::GetControlEntities() const {
    std::vector<IControlEntity*> out;
    out.reserve(m_OrderedControlEntities.size());
    for (const auto& m : m_OrderedControlEntities) {
        if (m.Alive()) {
            out.push_back(m.entity);
        }
    }
    return out;
}

std::vector<std::pair<int32_t, IControlEntity*>> MasterStage::GetControlEntitiesWithOrder() const {
    std::vector<std::pair<int32_t, IControlEntity*>> out;
    out.reserve(m_OrderedPairs.size());
    for (const auto& m : m_OrderedPairs) {
        if (m.Alive()) {
            out.emplace_back(m.order, m.entity);
        }
    }
    return out;
}

// A stage without predicates is open, while an empty function counts as closed. The first failure
// ends the check, so later predicates aren't called in that attempt.
bool MasterStage::IsPredicatesComplete() const {
    for (const auto& predicate : m_Predicates) {
        if (!predicate || !predicate()) {
            return false;
        }
    }
    return true;
}

void MasterStage::SortControlEntities(const std::string& /*name*/) {
    // Stable, so controllers of equal order keep their collection order and every run is the same.
    std::stable_sort(m_OrderedPairs.begin(), m_OrderedPairs.end(),
                     [](const Member& a, const Member& b) { return a.order < b.order; });
    // Copied, not moved, because the pairs are still needed for later additions, the next sort and
    // GetControlEntitiesWithOrder.
    m_OrderedControlEntities = m_OrderedPairs;
}

void MasterStage::OnCompleteStage() {
    if (m_Action) {
        m_Action();
    }
}

IControlEntity* MasterStage::GetRunEntity(size_t index) const {
    if (index >= m_OrderedControlEntities.size()) {
        return nullptr;
    }
    const Member& m = m_OrderedControlEntities[index];
    // A destroyed entry keeps its index, so the positions stay steady for a pass that pauses
    // between frames.
    return m.Alive() ? m.entity : nullptr;
}

} // namespace Korvex
