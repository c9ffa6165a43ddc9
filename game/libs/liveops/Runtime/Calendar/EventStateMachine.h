#pragma once
// A small event state machine: states advance along transitions guarded by predicates, each predicate asked
// with a config made by the factory registered for the predicate's type. Built with StateMachineBuilder:
//
//   StateMachineBuilder builder;
//   builder.AddState("S1").AddTransition("S2", truePredicate).BuildState()
//          .AddState("S2").BuildState()
//          .AddConfigFactory(typeid(TrueTransitionPredicate), std::make_shared<TrueConfigFactory>());
//   EventStateMachine machine = builder.BuildMachine();
//   machine.UpdateState();
//
// States get ids 1, 2, 3, ... in the order they were submitted; the first is the start, the last the final
// one. Predicates are named in the log by their registered type key.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Common::OrvanLiveOps {

class ITransitionConfig {
public:
    virtual ~ITransitionConfig() = default;
};
class TrueTransitionConfig final : public ITransitionConfig {};
class FalseTransitionConfig final : public ITransitionConfig {};

class IConfigFactory {
public:
    virtual ~IConfigFactory() = default;
    [[nodiscard]] virtual std::unique_ptr<ITransitionConfig> Create() = 0;
};
class TrueConfigFactory final : public IConfigFactory {
public:
    [[nodiscard]] std::unique_ptr<ITransitionConfig> Create() override {
        return std::make_unique<TrueTransitionConfig>();
    }
};
class FalseConfigFactory final : public IConfigFactory {
public:
    [[nodiscard]] std::unique_ptr<ITransitionConfig> Create() override {
        return std::make_unique<FalseTransitionConfig>();
    }
};

class ITransitionPredicate {
public:
    virtual ~ITransitionPredicate() = default;
    [[nodiscard]] virtual bool IsTransit(const ITransitionConfig& config) = 0;
};
class TrueTransitionPredicate final : public ITransitionPredicate {
public:
    [[nodiscard]] bool IsTransit(const ITransitionConfig&) override { return true; }
};
class FalseTransitionPredicate final : public ITransitionPredicate {
public:
    [[nodiscard]] bool IsTransit(const ITransitionConfig&) override { return false; }
};

class ITransitionStateAction {
public:
    virtual ~ITransitionStateAction() = default;
    virtual void Execute() = 0;
};

class IEventState {
public:
    virtual ~IEventState() = default;
};
class EventState final : public IEventState {
public:
    explicit EventState(std::string name) : m_Name(std::move(name)) {}
    [[nodiscard]] const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
};

template <typename T> class PredicateTransition {
public:
    PredicateTransition(T idFrom, T idTo, std::shared_ptr<ITransitionPredicate> predicate)
        : m_IdFrom(std::move(idFrom)), m_IdTo(std::move(idTo)), m_Predicate(std::move(predicate)) {}
    [[nodiscard]] const T& IdFrom() const { return m_IdFrom; }
    [[nodiscard]] const T& IdTo() const { return m_IdTo; }
    [[nodiscard]] const std::shared_ptr<ITransitionPredicate>& Predicate() const { return m_Predicate; }

private:
    T m_IdFrom;
    T m_IdTo;
    std::shared_ptr<ITransitionPredicate> m_Predicate;
};

class PairStringPredicateTransitions {
public:
    PairStringPredicateTransitions(std::string key, std::vector<PredicateTransition<std::string>> transitions)
        : m_Key(std::move(key)), m_PredicateTransitions(std::move(transitions)) {}
    [[nodiscard]] const std::string& Key() const { return m_Key; }
    [[nodiscard]] const std::vector<PredicateTransition<std::string>>& PredicateTransitions() const {
        return m_PredicateTransitions;
    }

private:
    std::string m_Key;
    std::vector<PredicateTransition<std::string>> m_PredicateTransitions;
};

using StateActions = std::vector<std::shared_ptr<ITransitionStateAction>>;
using ConfigFactories = std::map<std::type_index, std::shared_ptr<IConfigFactory>>;
// By state name; none where a state was submitted without actions of that kind.
using StateActionsByName = std::map<std::string, std::optional<StateActions>>;

class IEventStateMachine {
public:
    virtual ~IEventStateMachine() = default;
    virtual void UpdateState() = 0;
    [[nodiscard]] virtual bool IsCompleted() const = 0;
    [[nodiscard]] virtual int GetCurrentState() const = 0;
};

class EventStateMachine final : public IEventStateMachine {
public:
    // A second state of a name already given is refused with an error line (its transitions with it); a
    // transition to a name that is no state is dropped with an error line.
    EventStateMachine(const std::vector<PairStringPredicateTransitions>& tree, ConfigFactories factories,
                      const StateActionsByName& enterActions, const StateActionsByName& exitActions);

    void AddEnterStateAction(const std::string& stateName, std::optional<StateActions> actions);
    void AddExitStateAction(const std::string& stateName, std::optional<StateActions> actions);
    // Logs "predicate: {0}'s already added, check your code!" and keeps the first for a type given twice.
    void AddConfigFactory(std::type_index predicateType, std::shared_ptr<IConfigFactory> factory);
    // Follows as many transitions as fire, cutting a cycle after 100 passes (into the last state).
    void UpdateState() override;
    [[nodiscard]] bool IsCompleted() const override { return m_CurrentState == m_LastState; }
    [[nodiscard]] int GetCurrentState() const override { return m_CurrentState; }
    // "" for an id without a state.
    [[nodiscard]] std::string GetCurrentStateName() const;

    static constexpr int kMaxPasses = 100;

private:
    // One pass: the first transition that fires; false when none did.
    bool TryTransit();
    void RunActions(const std::map<int, StateActions>& actions, int state);
    void SetActions(std::map<int, StateActions>& target, const std::string& stateName,
                    std::optional<StateActions> actions, const char* what);

    int m_CurrentState = 1;
    int m_LastState = 0;
    std::map<std::string, int> m_NameStateToId;
    std::map<int, std::string> m_IdToState;
    ConfigFactories m_ConfigFactories;
    std::map<int, StateActions> m_OnEnterStateActions;
    std::map<int, StateActions> m_OnExitStateActions;
    std::map<int, std::vector<PredicateTransition<int>>> m_PredicateTransitionsMap;
};

class StateMachineBuilder;

class EventStateBuilder {
public:
    EventStateBuilder(StateMachineBuilder& stateMachineBuilder, std::string eventName)
        : m_StateMachineBuilder(stateMachineBuilder), m_EventName(std::move(eventName)) {}

    EventStateBuilder& AddTransition(const std::string& stateTo,
                                     std::shared_ptr<ITransitionPredicate> predicate);
    EventStateBuilder& AddEnterStateAction(std::shared_ptr<ITransitionStateAction> action);
    EventStateBuilder& AddExitStateAction(std::shared_ptr<ITransitionStateAction> action);
    // Submits this state to the machine builder (filed under the state added last) and returns it.
    StateMachineBuilder& BuildState();
    [[nodiscard]] const std::vector<PredicateTransition<std::string>>& GetPredicateTransitions() const {
        return m_PredicateTransitions;
    }
    [[nodiscard]] const std::optional<StateActions>& OnEnterStateActions() const {
        return m_OnEnterStateActions;
    }
    [[nodiscard]] const std::optional<StateActions>& OnExitStateActions() const {
        return m_OnExitStateActions;
    }

private:
    std::vector<PredicateTransition<std::string>> m_PredicateTransitions;
    std::optional<StateActions> m_OnEnterStateActions;
    std::optional<StateActions> m_OnExitStateActions;
    StateMachineBuilder& m_StateMachineBuilder;
    std::string m_EventName;
};

class StateMachineBuilder {
public:
    StateMachineBuilder() = default;
    StateMachineBuilder(const StateMachineBuilder&) = delete;
    StateMachineBuilder& operator=(const StateMachineBuilder&) = delete;

    // A new state; its builder lives as long as this builder.
    EventStateBuilder& AddState(const std::string& name);
    StateMachineBuilder& SubmitEventState(const EventStateBuilder& stateBuilder);
    StateMachineBuilder& AddConfigFactory(std::type_index predicateType,
                                          std::shared_ptr<IConfigFactory> factory);
    [[nodiscard]] EventStateMachine BuildMachine() const;

private:
    std::vector<PairStringPredicateTransitions> m_TransitionTree;
    ConfigFactories m_ConfigFactories;
    StateActionsByName m_OnEnterStateActions;
    StateActionsByName m_OnExitStateActions;
    std::vector<EventState> m_EventStates;
    std::vector<std::unique_ptr<EventStateBuilder>> m_StateBuilders;
};

// The predicate's registered type key, for the log.
[[nodiscard]] std::string PredicateTypeName(std::type_index type);

} // namespace Common::OrvanLiveOps
