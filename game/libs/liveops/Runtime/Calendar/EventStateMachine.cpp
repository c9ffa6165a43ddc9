/*
 * Builds and runs a state machine whose states are numbered from 1 in order of submission. The
 * builders collect names, transitions, actions and config factories, and the machine's constructor
 * resolves the names to ids. UpdateState then repeats TryTransit, which asks the current state's
 * predicates in turn and moves on the first yes, until none fires or the last state is reached. A
 * state has to be submitted with BuildState before the next AddState, since a submission is filed
 * under the newest state name.
 */
#include "libs/liveops/Runtime/Calendar/EventStateMachine.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using namespace Common::OrvanLiveOps;

// These registrations supply the keys that PredicateTypeName finds for the log lines.
DIGSITE_TYPE(Common::OrvanLiveOps::ITransitionPredicate, "Common.OrvanLiveOps.ITransitionPredicate")
    .Module("Common");
DIGSITE_TYPE(Common::OrvanLiveOps::TrueTransitionPredicate, "Common.OrvanLiveOps.TrueTransitionPredicate")
    .Module("Common")
    .Implements<ITransitionPredicate>();
DIGSITE_TYPE(Common::OrvanLiveOps::FalseTransitionPredicate, "Common.OrvanLiveOps.FalseTransitionPredicate")
    .Module("Common")
    .Implements<ITransitionPredicate>();

namespace Common::OrvanLiveOps {

namespace {
// Shared by the builder and the machine, so both treat a repeated type alike: the factory already
// stored stays and the new one is dropped.
void AddFactory(ConfigFactories& factories, std::type_index type, std::shared_ptr<IConfigFactory> factory) {
    if (factories.contains(type)) {
        Engine::Debug::LogError(
            Engine::Format("predicate: {0}'s already added, check your code!", PredicateTypeName(type)));
        return;
    }
    factories.emplace(type, std::move(factory));
}
} // namespace

// Falls back to a fixed text for a type without registration, so logging works for such predicates
// too.
std::string PredicateTypeName(std::type_index type) {
    if (const auto* info = Engine::Reflect::Registry::Instance().Find(type)) {
        return info->key;
    }
    return "unregistered predicate";
}

EventStateMachine::EventStateMachine(const std::vector<PairStringPredicateTransitions>& tree,
                                     ConfigFactories factories, const StateActionsByName& enterActions,
                                     const StateActionsByName& exitActions)
    : m_ConfigFactories(std::move(factories)) {
    // Pointers into tree, which outlives the constructor, to the accepted states only; the second
    // pass therefore skips the transitions of refused duplicates.
    std::vector<const PairStringPredicateTransitions*> states;
    for (const PairStringPredicateTransitions& pair : tree) {
        if (m_NameStateToId.contains(pair.Key())) {
            Engine::Debug::LogError("state with name: " + pair.Key() + " already exist! Skip it");
            continue;
        }
        // Refused names use up no id: keys A, A, B give A = 1 and B = 2.
        const int id = static_cast<int>(states.size()) + 1;
        m_NameStateToId.emplace(pair.Key(), id);
        m_IdToState.emplace(id, pair.Key());
        // Creates an empty list even for a state without transitions, so the at() in TryTransit
        // finds an entry for each known state.
        m_PredicateTransitionsMap[id];
        states.push_back(&pair);
    }
    // A second pass, because a transition may point to a state that comes later in the tree and
    // has its id only now.
    for (const PairStringPredicateTransitions* pair : states) {
        const int from = m_NameStateToId.at(pair->Key());
        for (const auto& transition : pair->PredicateTransitions()) {
            const auto target = m_NameStateToId.find(transition.IdTo());
            if (target == m_NameStateToId.end()) {
                Engine::Debug::LogError("state with name: " + transition.IdTo() +
                                        " not exist! Abort creating transition");
                continue;
            }
            const auto source = m_NameStateToId.find(transition.IdFrom());
            const int sourceId = source == m_NameStateToId.end() ? from : source->second;
            // Filed under the state that owns the list; sourceId is stored in the transition but
            // does not choose the list.
            m_PredicateTransitionsMap[from].emplace_back(sourceId, target->second, transition.Predicate());
        }
    }
    m_CurrentState = 1;
    // With an empty tree this is 0 while the current state is 1, so IsCompleted is false and
    // UpdateState returns at its first check.
    m_LastState = static_cast<int>(states.size());
    // Actions come after the ids are assigned, since SetActions looks each state up by name.
    for (const auto& [name, actions] : enterActions) {
        AddEnterStateAction(name, actions);
    }
    for (const auto& [name, actions] : exitActions) {
        AddExitStateAction(name, actions);
    }
}

void EventStateMachine::SetActions(std::map<int, StateActions>& target, const std::string& stateName,
                                   std::optional<StateActions> actions, const char* what) {
    const auto it = m_NameStateToId.find(stateName);
    if (it == m_NameStateToId.end()) {
        Engine::Debug::LogError(std::string("cant add ") + what + " to unknown = \"" + stateName +
                                "\" state");
        return;
    }
    // Replaces the whole list instead of appending to it; nullopt leaves the state with an empty
    // list.
    target[it->second] = actions ? std::move(*actions) : StateActions{};
}

void EventStateMachine::AddEnterStateAction(const std::string& stateName,
                                            std::optional<StateActions> actions) {
    SetActions(m_OnEnterStateActions, stateName, std::move(actions), "onEnterStateAction");
}

void EventStateMachine::AddExitStateAction(const std::string& stateName,
                                           std::optional<StateActions> actions) {
    SetActions(m_OnExitStateActions, stateName, std::move(actions), "onExitStateAction");
}

void EventStateMachine::AddConfigFactory(std::type_index predicateType,
                                         std::shared_ptr<IConfigFactory> factory) {
    AddFactory(m_ConfigFactories, predicateType, std::move(factory));
}

std::string EventStateMachine::GetCurrentStateName() const {
    const auto it = m_IdToState.find(m_CurrentState);
    return it == m_IdToState.end() ? std::string() : it->second;
}

void EventStateMachine::RunActions(const std::map<int, StateActions>& actions, int state) {
    const auto it = actions.find(state);
    if (it == actions.end()) {
        return;
    }
    // A copy: an action may add actions.
    const StateActions list = it->second;
    for (const auto& action : list) {
        if (action) {
            action->Execute();
        }
    }
}

// Order of the transitions decides: with a refusing predicate first and two accepting ones after
// it, the second transition is taken and the third is not asked.
bool EventStateMachine::TryTransit() {
    const auto& transitions = m_PredicateTransitionsMap.at(m_CurrentState);
    for (const PredicateTransition<int>& transition : transitions) {
        if (!transition.Predicate()) {
            continue;
        }
        // typeid on a reference to a polymorphic object gives its dynamic type, the key under
        // which factories are registered. Applied to the shared_ptr, it would name the pointer
        // type instead.
        const ITransitionPredicate& predicate = *transition.Predicate();
        const std::type_index type = typeid(predicate);
        const auto factory = m_ConfigFactories.find(type);
        // A missing or null factory skips this transition only; later ones still get their turn.
        if (factory == m_ConfigFactories.end() || !factory->second) {
            Engine::Debug::Log(Engine::Format("No factory for type {0}", PredicateTypeName(type)));
            continue;
        }
        const std::unique_ptr<ITransitionConfig> config = factory->second->Create();
        // A null config counts as a refusal, and the predicate is not called.
        const bool answer = config && transition.Predicate()->IsTransit(*config);
        Engine::Debug::Log(Engine::Format("from state {0} try transit {1} but it was {2}", m_CurrentState,
                                          PredicateTypeName(type), answer ? "True" : "False"));
        if (answer) {
            // Exit actions run while GetCurrentState still gives the old state, enter actions once
            // it gives the new one.
            RunActions(m_OnExitStateActions, m_CurrentState);
            m_CurrentState = transition.IdTo();
            RunActions(m_OnEnterStateActions, m_CurrentState);
            Engine::Debug::Log("transit to " + GetCurrentStateName());
            return true;
        }
    }
    return false;
}

void EventStateMachine::UpdateState() {
    if (!m_PredicateTransitionsMap.contains(m_CurrentState)) {
        Engine::Debug::Log(Engine::Format("No transition for state {0}", m_CurrentState));
        return;
    }
    // Counts passes within this call only; the next UpdateState starts again from 0.
    int passes = 0;
    bool transited = true;
    // The last state is final, so its own transitions are not tried. With S1 to S2 and a true
    // predicate, one pass moves 1 to 2, then 2 < 2 ends the loop.
    while (transited && m_CurrentState < m_LastState) {
        if (!m_PredicateTransitionsMap.contains(m_CurrentState)) {
            Engine::Debug::Log(
                Engine::Format("you forgot create transition from this state: {0}", m_CurrentState));
            return;
        }
        transited = TryTransit();
        if (++passes >= kMaxPasses) {
            Engine::Debug::Log("may be cycle in transitions.");
            // For states 1 and 2 that lead to each other and a last state 3, the hundredth pass
            // ends here with state 3. This jump runs no exit or enter actions.
            m_CurrentState = m_LastState;
            return;
        }
    }
}

EventStateBuilder& EventStateBuilder::AddTransition(const std::string& stateTo,
                                                    std::shared_ptr<ITransitionPredicate> predicate) {
    m_PredicateTransitions.emplace_back(m_EventName, stateTo, std::move(predicate));
    return *this;
}

EventStateBuilder& EventStateBuilder::AddEnterStateAction(std::shared_ptr<ITransitionStateAction> action) {
    // The optional stays empty until the first action arrives, which keeps "no actions given"
    // apart from a list.
    if (!m_OnEnterStateActions) {
        m_OnEnterStateActions.emplace().reserve(2);
    }
    m_OnEnterStateActions->push_back(std::move(action));
    return *this;
}

EventStateBuilder& EventStateBuilder::AddExitStateAction(std::shared_ptr<ITransitionStateAction> action) {
    if (!m_OnExitStateActions) {
        m_OnExitStateActions.emplace().reserve(2);
    }
    m_OnExitStateActions->push_back(std::move(action));
    return *this;
}

StateMachineBuilder& EventStateBuilder::BuildState() {
    return m_StateMachineBuilder.SubmitEventState(*this);
}

// The builder is held by unique_ptr, so the returned reference stays valid when later calls make
// the vector grow.
EventStateBuilder& StateMachineBuilder::AddState(const std::string& name) {
    m_EventStates.emplace_back(name);
    m_StateBuilders.push_back(std::make_unique<EventStateBuilder>(*this, name));
    return *m_StateBuilders.back();
}

StateMachineBuilder& StateMachineBuilder::SubmitEventState(const EventStateBuilder& stateBuilder) {
    if (m_EventStates.empty()) {
        Engine::Debug::LogError("no state was added, check your code!");
        return *this;
    }
    const std::string& name = m_EventStates.back().Name();
    // Copies the transitions, so calls on the state builder after BuildState don't reach the tree.
    // A repeated name is added here as well and refused in the machine's constructor.
    m_TransitionTree.emplace_back(name, stateBuilder.GetPredicateTransitions());
    // The first submission of a name keeps its actions; the machine refuses the second state.
    m_OnEnterStateActions.emplace(name, stateBuilder.OnEnterStateActions());
    m_OnExitStateActions.emplace(name, stateBuilder.OnExitStateActions());
    return *this;
}

StateMachineBuilder& StateMachineBuilder::AddConfigFactory(std::type_index predicateType,
                                                           std::shared_ptr<IConfigFactory> factory) {
    AddFactory(m_ConfigFactories, predicateType, std::move(factory));
    return *this;
}

// Hands over copies of the collections, so the builder can build again. Machines built from it
// have their own current state but share the predicates, actions and factories through shared_ptr.
EventStateMachine StateMachineBuilder::BuildMachine() const {
    return EventStateMachine(m_TransitionTree, m_ConfigFactories, m_OnEnterStateActions,
                             m_OnExitStateActions);
}

} // namespace Common::OrvanLiveOps
