// The event state machine and its builder, and the calendar event converter.
#include <memory>
#include <string>
#include <vector>

#include "LiveOpsFixture.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/Calendar/CalendarEvent.h"
#include "libs/liveops/Runtime/Calendar/EventStateMachine.h"

namespace LiveOpsTests {
// The record the converter fills from the event's parameter text. Its defaults, 0 and an empty
// title, are also what the test expects when that text can't be read.
struct EventParams {
    int32_t goal = 0;
    std::string title;
};
} // namespace LiveOpsTests

// The names given here are the JSON member names: {"goal":12,"title":"dig"} fills both fields.
// Renaming one here means changing the texts in the converter test too.
DIGSITE_TYPE(LiveOpsTests::EventParams, "LiveOpsTests.EventParams")
    .Module("Tests")
    .Field("goal", &LiveOpsTests::EventParams::goal)
    .Field("title", &LiveOpsTests::EventParams::title);

namespace {

using namespace Common::OrvanLiveOps;
using LiveOpsTests::LiveOpsTest;

// The name under which the machine logs TrueTransitionPredicate, both when it tries the predicate
// and when it has no factory for it.
constexpr const char* kTrueKey = "Common.OrvanLiveOps.TrueTransitionPredicate";

// Records its name into a shared journal when run.
class Journal final : public ITransitionStateAction {
public:
    // The journal is kept by reference, so the vector must still exist whenever a machine runs the
    // action. Several actions write to one vector, which makes its order the order of execution.
    Journal(std::vector<std::string>& journal, std::string name)
        : m_Journal(journal), m_Name(std::move(name)) {}
    void Execute() override { m_Journal.push_back(m_Name); }

private:
    std::vector<std::string>& m_Journal;
    std::string m_Name;
};

// Tests describe states and transitions in the builder, register factories, and turn it all into a
// machine with BuildMachine(). A predicate alone is not enough for a transition to fire: a factory
// must be registered under that predicate's type, in the builder or later in the machine.
class EventStateMachineTest : public LiveOpsTest {
protected:
    // Shared pointers, because one predicate object is attached to several transitions in the same
    // test.
    std::shared_ptr<ITransitionPredicate> yes = std::make_shared<TrueTransitionPredicate>();
    std::shared_ptr<ITransitionPredicate> no = std::make_shared<FalseTransitionPredicate>();
    std::shared_ptr<IConfigFactory> trueFactory = std::make_shared<TrueConfigFactory>();
    StateMachineBuilder builder;
};

// Each state's action writes its own name, so the journal shows both which actions ran and their
// order. The expected path in one update is S1 (id 1), S2 (id 2), S3 (id 3); S3 has no transition,
// and the machine ends there as completed.
TEST_F(EventStateMachineTest, OneUpdateFollowsEveryTransitionThatFiresRunningExitThenEnterActions) {
    std::vector<std::string> journal;
    builder.AddState("S1")
        .AddTransition("S2", yes)
        .AddExitStateAction(std::make_shared<Journal>(journal, "exit S1"))
        .BuildState();
    builder.AddState("S2")
        .AddTransition("S3", yes)
        .AddEnterStateAction(std::make_shared<Journal>(journal, "enter S2"))
        .AddExitStateAction(std::make_shared<Journal>(journal, "exit S2"))
        .BuildState();
    builder.AddState("S3").AddEnterStateAction(std::make_shared<Journal>(journal, "enter S3")).BuildState();
    // One registration serves both transitions, since the factory is looked up by predicate type
    // and not by transition.
    builder.AddConfigFactory(typeid(TrueTransitionPredicate), trueFactory);
    EventStateMachine machine = builder.BuildMachine();
    EXPECT_EQ(machine.GetCurrentState(), 1);
    EXPECT_TRUE(journal.empty()) << "the start state's enter actions don't run";
    machine.UpdateState();
    EXPECT_EQ(machine.GetCurrentState(), 3);
    EXPECT_EQ(machine.GetCurrentStateName(), "S3");
    EXPECT_TRUE(machine.IsCompleted());
    EXPECT_EQ(journal, (std::vector<std::string>{"exit S1", "enter S2", "exit S2", "enter S3"}));
    const long s2 = app.log().Find("transit to S2");
    // Without this check a negative position, meaning no such line, would let the comparison below
    // pass although S2 was never logged.
    ASSERT_GE(s2, 0);
    EXPECT_GT(app.log().Find("transit to S3"), s2);
    EXPECT_TRUE(app.log().Contains(std::string("from state 1 try transit ") + kTrueKey + " but it was True"));
    // Emptied so that the last check sees only the second update, which must do nothing in a state
    // without transitions.
    app.log().Clear();
    machine.UpdateState();
    EXPECT_FALSE(app.log().Contains("transit"));
}

// S1 has two ways out. The one to S2 has a factory but is false; the one to S3 is true but has no
// factory at first. The machine therefore stays in state 1 and logs a different reason for each.
TEST_F(EventStateMachineTest, APredicateWithoutFactoryNeverFiresAndAFalseOneLeavesTheState) {
    builder.AddState("S1").AddTransition("S2", no).AddTransition("S3", yes).BuildState();
    builder.AddState("S2").BuildState().AddState("S3").BuildState();
    builder.AddConfigFactory(typeid(FalseTransitionPredicate), std::make_shared<FalseConfigFactory>());
    EventStateMachine machine = builder.BuildMachine();
    machine.UpdateState();
    EXPECT_EQ(machine.GetCurrentState(), 1);
    EXPECT_TRUE(app.log().Contains(
        "from state 1 try transit Common.OrvanLiveOps.FalseTransitionPredicate but it was False"));
    EXPECT_TRUE(app.log().Contains(std::string("No factory for type ") + kTrueKey));
    EXPECT_FALSE(machine.IsCompleted());
    // A factory added later makes it fire.
    machine.AddConfigFactory(typeid(TrueTransitionPredicate), trueFactory);
    machine.UpdateState();
    // Straight from 1 to 3: the transition to S2 is still false, and being listed first it doesn't
    // block the one after it.
    EXPECT_EQ(machine.GetCurrentState(), 3);
}

// S1 and S2 lead to each other with predicates that are true each time, so one update would never
// end without the limit. No transition leads to S3, so ending there shows that the cut itself
// moves the machine to the last state.
TEST_F(EventStateMachineTest, ACycleIsCutAfterAHundredPassesIntoTheLastState) {
    builder.AddState("S1").AddTransition("S2", yes).BuildState();
    builder.AddState("S2").AddTransition("S1", yes).BuildState();
    builder.AddState("S3").BuildState();
    builder.AddConfigFactory(typeid(TrueTransitionPredicate), trueFactory);
    EventStateMachine machine = builder.BuildMachine();
    machine.UpdateState();
    EXPECT_EQ(app.log().Count("may be cycle in transitions."), 1u);
    // The text matches moves to S1 and S2 alike. The "try transit" lines are not counted, as the
    // predicate's name follows there instead of "to S".
    EXPECT_EQ(app.log().Count("transit to S"), static_cast<size_t>(EventStateMachine::kMaxPasses));
    EXPECT_EQ(machine.GetCurrentState(), 3);
    EXPECT_TRUE(machine.IsCompleted());
}

// Bad input is logged and dropped while the rest of the machine is still built: S1 loses its
// transition to "Nowhere" but keeps the one to S2, and the repeated S2 takes no id, so S3 gets 3.
TEST_F(EventStateMachineTest, BuildingRefusesUnknownTargetsDuplicateFactoriesAndDuplicateStates) {
    std::vector<std::string> journal;
    builder.AddState("S1").AddTransition("Nowhere", yes).AddTransition("S2", yes).BuildState();
    builder.AddState("S2").AddTransition("S3", yes).BuildState();
    // If this S2 replaced the first, its transition would lead back to S1 and its enter action
    // would show in the journal.
    builder.AddState("S2")
        .AddTransition("S1", yes)
        .AddEnterStateAction(std::make_shared<Journal>(journal, "second S2"))
        .BuildState();
    builder.AddState("S3").BuildState();
    builder.AddConfigFactory(typeid(TrueTransitionPredicate), trueFactory);
    builder.AddConfigFactory(typeid(TrueTransitionPredicate), std::make_shared<TrueConfigFactory>());
    // Checked before BuildMachine(), because a duplicate factory is reported as soon as it is
    // added.
    EXPECT_EQ(app.log().Count(std::string("predicate: ") + kTrueKey + "'s already added, check your code!"),
              1u);
    EventStateMachine machine = builder.BuildMachine();
    EXPECT_TRUE(app.log().Contains("state with name: Nowhere not exist! Abort creating transition",
                                   Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("state with name: S2 already exist! Skip it", Engine::LogType::Error));
    machine.UpdateState();
    // The first S2 holds: S1 -> S2 -> S3 (ids 1 to 3), and the second S2's actions never run.
    EXPECT_EQ(machine.GetCurrentState(), 3);
    EXPECT_EQ(machine.GetCurrentStateName(), "S3");
    EXPECT_TRUE(journal.empty());
    // An action for an unknown state is an error in the log; it doesn't create the state.
    machine.AddEnterStateAction("Ghost", StateActions{});
    EXPECT_TRUE(app.log().Contains("cant add onEnterStateAction to unknown = \"Ghost\" state",
                                   Engine::LogType::Error));
}

// AddState() hands out a reference to a builder that keeps what was added until BuildState() files
// it under the latest name. So each state needs its BuildState() before the next AddState(); here
// that order is broken on purpose.
TEST_F(EventStateMachineTest, BuildStateFilesUnderTheStateAddedLast) {
    EventStateBuilder& first = builder.AddState("S1");
    first.AddTransition("S2", yes);
    builder.AddState("S2");
    first.BuildState();
    builder.AddConfigFactory(typeid(TrueTransitionPredicate), trueFactory);
    EventStateMachine machine = builder.BuildMachine();
    // The only state is S2 (id 1), holding S1's transition to itself; it is also the last state.
    EXPECT_EQ(machine.GetCurrentStateName(), "S2");
    EXPECT_TRUE(machine.IsCompleted());
}

TEST_F(EventStateMachineTest, TheConverterGivesUtcDatesAndDefaultParametersWhenTheyDontParse) {
    EventsDataResponseDto dto;
    dto.m_EventId = 3;
    dto.m_CalendarId = 9;
    dto.m_EventKey = "k";
    dto.m_EventName = "Spring";
    dto.m_EventParams = R"({"goal":12,"title":"dig"})";
    dto.m_ExtParams = "opaque";
    // Times are seconds since the Unix epoch: 0 is midnight on 1970-01-01 and 86400 is exactly one
    // day later.
    dto.m_StartTime = 0;
    dto.m_EndTime = 86400;
    EventDtoToCalendarEventConverter<LiveOpsTests::EventParams> converter;
    // The parameters are JSON text inside the event and are parsed into the record, while
    // ExtParams passes through as plain text.
    const auto event = converter.Convert(dto);
    EXPECT_EQ(event.EventParams().goal, 12);
    EXPECT_EQ(event.EventParams().title, "dig");
    EXPECT_EQ(event.EventKey(), "k");
    EXPECT_EQ(event.ExtParams(), "opaque");
    EXPECT_EQ(event.StartTime().ToString("yyyy-MM-dd HH:mm:ss"), "1970-01-01 00:00:00");
    EXPECT_EQ(event.EndTime().ToString("yyyy-MM-dd HH:mm:ss"), "1970-01-02 00:00:00");
    EXPECT_EQ(event.EndTime().Kind(), Engine::DateTimeKind::Utc);
    // Text that isn't JSON, a string for a number field, and a number far too large for it. In
    // each case only the parameters fall back to their defaults; the event keeps its other values,
    // such as the name.
    for (const char* bad : {"{not json", R"({"goal":"twelve"})", R"({"goal":1e999})"}) {
        // Emptied each round, so that an error line from an earlier text can't satisfy the check
        // for this one.
        app.log().Clear();
        dto.m_EventParams = bad;
        const auto broken = converter.Convert(dto);
        EXPECT_EQ(broken.EventParams().goal, 0) << bad;
        EXPECT_TRUE(broken.EventParams().title.empty()) << bad;
        EXPECT_EQ(broken.EventName(), "Spring");
        EXPECT_TRUE(app.log().Contains("cant deserialize event params! Reason: ", Engine::LogType::Error))
            << bad;
    }
}

} // namespace
