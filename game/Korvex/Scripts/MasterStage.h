#pragma once
// The stage of the start-up machine: membership by entity key, (order, entity) pairs sorted by order,
// the gate (predicates, evaluated in order and afresh on every attempt) and a completion action.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Korvex/Scripts/IStage.h"
#include "engine/core/Ref.h"

namespace Korvex {

using StagePredicate = std::function<bool()>;
using StageAction = std::function<void()>;

class MasterStage final : public IStage {
public:
    MasterStage(std::string showName, std::string name, std::vector<StagePredicate> predicates,
                StageAction action = {}, bool isAsync = false);

    IStage& AddControlEntity(IControlEntity* controlEntity, int32_t order) override;
    IStage& AddControlEntity(std::unique_ptr<IProxyEntity> proxy, int32_t order) override;
    [[nodiscard]] std::vector<IControlEntity*> GetControlEntities() const override;
    [[nodiscard]] std::vector<std::pair<int32_t, IControlEntity*>>
    GetControlEntitiesWithOrder() const override;
    [[nodiscard]] const std::string& GetName() const override { return m_Name; }
    [[nodiscard]] const std::string& GetShowName() const override { return m_ShowName; }
    [[nodiscard]] bool IsPredicatesComplete() const override;
    void SortControlEntities(const std::string& name) override;
    void OnCompleteStage() override;
    [[nodiscard]] bool IsAsync() const override { return m_IsAsync; }
    void SetAsync(bool value) override { m_IsAsync = value; }
    [[nodiscard]] size_t RunCount() const override { return m_OrderedControlEntities.size(); }
    [[nodiscard]] IControlEntity* GetRunEntity(size_t index) const override;

private:
    // An entity with the liveness of the engine object behind it (the controller, or the one a proxy wraps).
    struct Member {
        int32_t order = 0;
        IControlEntity* entity = nullptr;
        Engine::Ref<Engine::EngineObject> owner;
        bool tracked = false;
        [[nodiscard]] bool Alive() const { return !tracked || owner.IsNotNull(); }
    };
    void Add(IControlEntity* entity, IControlEntity* controller, const std::string& key, int32_t order);

    std::unordered_map<std::string, IControlEntity*> m_ControlEntities;
    std::vector<Member> m_OrderedControlEntities;
    std::vector<Member> m_OrderedPairs;
    std::string m_Name;
    std::vector<StagePredicate> m_Predicates;
    std::string m_ShowName;
    StageAction m_Action;
    bool m_IsAsync = false;
    std::vector<std::unique_ptr<IProxyEntity>> m_Proxies;
};

} // namespace Korvex
