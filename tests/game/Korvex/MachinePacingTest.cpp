// The machine's frame-by-frame pacing: the PreInit and PostInit passes pause after the 1st, 4th, 7th ...
// controller of each stage, the stage loop makes one attempt per frame, closed gates wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "Korvex/Scripts/MasterMachine.h"
#include "Korvex/Scripts/MasterStage.h"
#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/game/Korvex/FrameLog.h"

namespace {

using Korvex::OperationStatus;

// Measures on which frame the machine calls each controller step and compares that with computed
// or listed frames. Probes stand in for controllers and store the frame of each call relative to a
// shared start frame, which must be set before the machine runs. Most tests build stages, add
// probes, sort, start the machine's coroutine on a runner component and advance the headless app
// before reading the probes. Others call the one-shot start directly, or load a whole scene and
// compare its log. Gates, restarts, asynchronous statuses and exceptions are each provoked through
// predicates, returned statuses or hooks.
class Runner final : public Engine::Component {};

// Shared by all probes through Now(). MachineFixture::Start resets it; a test that calls FastInit
// without Start must set it itself if it compares exact frames.
long g_StartFrame = 0;
long Now() {
    return static_cast<long>(Engine::Time::frameCount()) - g_StartFrame;
}

// A value of -1 means the step has not run, so tests can tell a skipped step from one that ran on
// frame 0. A repeated step overwrites its earlier frame.
struct Steps {
    long pre = -1, init = -1, post = -1;
};

// A controller that records the frame of each step. A stage keys its entities by class, so probes that
// share a stage are of distinct classes (see P<N>).
class Probe : public Korvex::IControlEntity {
public:
    // The order list is optional and not owned. With a null list the probe records frames and
    // nothing else.
    explicit Probe(std::string name, std::vector<std::string>* order = nullptr)
        : m_Name(std::move(name)), m_Order(order) {}
    OperationStatus PreInit() override {
        steps.pre = Now();
        Note("pre");
        return OperationStatus::Success();
    }
    OperationStatus Initing() override {
        steps.init = Now();
        Note("init");
        // The hook runs after the frame and the note are stored, so a hook that throws still
        // leaves steps.init set, while initStatus is not returned.
        if (onInit) {
            onInit();
        }
        // Read at the time of the call, so a test can change the status between two attempts of
        // the same stage.
        return initStatus;
    }
    OperationStatus PostInit() override {
        steps.post = Now();
        Note("post");
        return OperationStatus::Success();
    }

    Steps steps;
    OperationStatus initStatus = OperationStatus::Success();
    std::function<void()> onInit;

private:
    void Note(const char* step) {
        if (m_Order) {
            m_Order->push_back(m_Name + " " + step);
        }
    }
    std::string m_Name;
    std::vector<std::string>* m_Order;
};

template <int N> class P final : public Probe {
public:
    using Probe::Probe;
};

// Turns a runtime number into a compile-time class. The fold compares n with each N in the
// sequence and the one match creates the probe: n = 2 gives a P<2> named "p2". A number outside
// the sequence matches nothing and returns null.
template <int... N> std::unique_ptr<Probe> MakeProbe(int n, std::integer_sequence<int, N...>) {
    std::unique_ptr<Probe> out;
    ((n == N ? (out = std::make_unique<P<N>>("p" + std::to_string(N)), 0) : 0), ...);
    return out;
}
std::unique_ptr<Probe> MakeProbe(int n) {
    // Covers 0 to 15. The largest stage in the cases below has 13 controllers; a stage of more
    // than 16 needs a longer sequence, or its later probes would be null.
    return MakeProbe(n, std::make_integer_sequence<int, 16>{});
}

// Writes the end frame only after Init has run to completion, so a halted or failed run leaves the
// caller's -1 in place. The machine and the target of `end` must outlive the coroutine.
Engine::Routine RunToEnd(Korvex::IMachine* machine, long* end) {
    co_await machine->Init();
    *end = Now();
}

// A gate that stays closed for its first `waits` attempts.
Korvex::StagePredicate ClosedFor(int waits, std::shared_ptr<int> attempts = std::make_shared<int>(0)) {
    // The count is compared before it is incremented: with waits = 2 the attempts see 0, 1 and 2
    // and return false, false, true. Copies of the predicate share one counter through the shared
    // pointer, and the default argument is evaluated on each call, so separate gates never share a
    // count.
    return [waits, attempts] { return (*attempts)++ >= waits; };
}

// Supplies the app and a component to run coroutines on. Tests keep their machines as locals, so a
// coroutine that is still pending has to be stopped before its machine is destroyed if more frames
// are to follow.
struct MachineFixture : ::testing::Test {
    Testing::HeadlessApp app;
    Runner* runner = nullptr;
    void SetUp() override {
        app.Frames(1);
        runner = Engine::Object::Create("Runner")->AddComponent<Runner>();
    }
    void Start(Engine::Routine routine) {
        // Taken before the coroutine starts, so steps that run during the start itself count as
        // frame 0.
        g_StartFrame = static_cast<long>(Engine::Time::frameCount());
        runner->StartCoroutine(std::move(routine));
    }
};

// Rounds n / 3 up for n of zero or more, which is the number of pauses that n controllers cause
// when the pass pauses after the 1st, 4th, 7th and so on: 0 gives 0, 1 to 3 give 1, 4 gives 2.
long Ceil3(long n) {
    return (n + 2) / 3;
}

// The two lists run in parallel, one entry per stage: its number of controllers and the number of
// attempts its gate stays closed. They must have the same length, since the test indexes both with
// the stage number.
struct PacingCase {
    std::vector<int> sizes;
    std::vector<int> waits;
};

class ClosedFormTest : public MachineFixture, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(ClosedFormTest, EveryStepRunsOnTheFrameTheClosedFormGives) {
    const PacingCase& c = GetParam();
    Korvex::MasterMachine machine;
    std::vector<std::vector<std::unique_ptr<Probe>>> probes(c.sizes.size());
    for (size_t s = 0; s < c.sizes.size(); ++s) {
        auto stage =
            std::make_unique<Korvex::MasterStage>(std::string("Show").append(std::to_string(s)),
                                                  std::string("S").append(std::to_string(s)),
                                                  std::vector<Korvex::StagePredicate>{ClosedFor(c.waits[s])});
        for (int j = 0; j < c.sizes[s]; ++j) {
            // The vector keeps ownership and the stage gets a raw pointer, so the probes must stay
            // alive while the machine runs.
            probes[s].push_back(MakeProbe(j));
            stage->AddControlEntity(probes[s].back().get(), j);
        }
        machine.AddStage(std::move(stage));
    }
    machine.SortControllersOnEachStage();
    long end = -1;
    Start(RunToEnd(&machine, &end));
    // Far more than any case needs: the longest, with six stages, ends on frame 26.
    app.Frames(200);

    // Frames taken by one full PreInit or PostInit pass. Sizes {3, 4} give 1 + 2 = 3.
    long p = 0;
    for (int k : c.sizes) {
        p += Ceil3(k);
    }
    const long stages = static_cast<long>(c.sizes.size());
    long totalWaits = 0;
    for (int w : c.waits) {
        totalWaits += w;
    }
    // `before` counts the pauses of the earlier stages within one pass. `waitsSoFar` includes the
    // current stage, because its own closed attempts come before its run.
    long before = 0, waitsSoFar = 0;
    for (size_t s = 0; s < c.sizes.size(); ++s) {
        waitsSoFar += c.waits[s];
        for (int j = 0; j < c.sizes[s]; ++j) {
            const Steps& st = probes[s][static_cast<size_t>(j)]->steps;
            SCOPED_TRACE(Engine::Format("stage {0} controller {1}", s, j));
            // The j controllers ahead in the stage cause Ceil3(j) pauses, so controller 0 shares
            // the frame of the stage's start, 1 to 3 come one frame later and 4 comes two later.
            EXPECT_EQ(st.pre, before + Ceil3(j));
            // There is no term in j, since all controllers of a stage init on one frame. Sizes {3,
            // 4} with waits {2, 5} give 3 + 0 + 2 = 5 for the first stage and 3 + 1 + 7 = 11 for
            // the second.
            EXPECT_EQ(st.init, p + static_cast<long>(s) + waitsSoFar);
            // PostInit begins after the whole stage loop and then paces like PreInit. In the same
            // case it begins on frame 3 + 2 + 7 = 12, and controller 1 of the second stage follows
            // on 12 + 1 + 1 = 14.
            EXPECT_EQ(st.post, p + stages + totalWaits + before + Ceil3(j));
        }
        before += Ceil3(c.sizes[s]);
    }
    // Two paced passes, one frame per stage and one per closed attempt: 2 * 3 + 2 + 7 = 15 for
    // that case.
    EXPECT_EQ(end, 2 * p + stages + totalWaits);
}

// The cases cover a single controller, a stage that pauses twice, empty stages at the front and in
// the middle, a long stage among short ones, and gates that wait in one or in both stages.
INSTANTIATE_TEST_SUITE_P(Stages, ClosedFormTest,
                         ::testing::Values(PacingCase{{1}, {0}}, PacingCase{{5}, {0}},
                                           PacingCase{{0, 2}, {0, 0}},
                                           PacingCase{{2, 3, 2, 1, 13, 1}, {0, 0, 0, 0, 0, 0}},
                                           PacingCase{{1, 0, 7}, {0, 0, 4}}, PacingCase{{3, 4}, {2, 5}}));

TEST_F(MachineFixture, TheTestSceneRunsFrameByFrameAsListed) {
    // Connected before the scene loads, so the messages of the placement and of the first frame
    // are captured too.
    Testing::FrameLog log;
    app.LoadScene("KorvexSample", R"({"name": "KorvexSample", "objects": [
        {"name": "C3", "components": [{"type": "Controller3", "fields": {"m_NumContoller": 3}}]},
        {"name": "C1", "components": [{"type": "Controller1", "fields": {"m_NumContoller": 1}}]},
        {"name": "C2", "components": [{"type": "Controller2", "fields": {"m_NumContoller": 2}}]},
        {"name": "C6", "components": [{"type": "Controller6", "fields": {"m_NumContoller": 6}}]},
        {"name": "C4", "components": [{"type": "Controller4", "fields": {"m_NumContoller": 4}}]},
        {"name": "C5", "components": [{"type": "Controller5", "fields": {"m_NumContoller": 5}}]},
        {"name": "U", "components": [{"type": "UnorderedController", "fields": {"m_NumContoller": 7}}]},
        {"name": "X", "components": [{"type": "UnstagedUnorderContreoller", "fields": {"m_NumContoller": 8}}]},
        {"name": "Starter", "components": [{"type": "TestSceneStarter"}]}]})");
    app.Frames(12);
    // Each stage of three pauses after its first controller, so its other two share a frame with
    // the first controller of the next stage. The passes take 1 + 1 + 1 = 3 frames, which puts the
    // stage loop on frames 3 to 5 and PostInit from frame 6. Controller 7 has no steps because its
    // stage was not found, while the unstaged controller 8 runs in the last stage.
    const std::vector<std::string> expected = {
        "0: for controlEntity: UnorderedController couldn't be found stage. Check it please!",
        "0: controllEntity: UnstagedUnorderContreoller marked as UNSTAGED. Is it really what you want?",
        "0: preload stage: Phase1",
        "0: preinit Controller 1",
        "1: preinit Controller 2",
        "1: preinit Controller 3",
        "1: preload stage: Phase2",
        "1: preinit Controller 4",
        "2: preinit Controller 5",
        "2: preinit Controller 6",
        "2: preload stage: Unorderable",
        "2: preinit Controller 8",
        "3: init stage: Phase1",
        "3: init Controller 1",
        "3: init Controller 2",
        "3: init Controller 3",
        "4: init stage: Phase2",
        "4: init Controller 4",
        "4: init Controller 5",
        "4: init Controller 6",
        "5: init stage: Unorderable",
        "5: init Controller 8",
        "6: postInit stage: Phase1",
        "6: postinit Controller 1",
        "7: postinit Controller 2",
        "7: postinit Controller 3",
        "7: postInit stage: Phase2",
        "7: postinit Controller 4",
        "8: postinit Controller 5",
        "8: postinit Controller 6",
        "8: postInit stage: Unorderable",
        "8: postinit Controller 8"};
    EXPECT_EQ(log.Tagged(), expected);
}

TEST_F(MachineFixture, AClosedGateIsLoggedOnItsFirstThreeAttemptsAndRunsWhenItOpens) {
    Testing::FrameLog log;
    Korvex::MasterMachine machine;
    // Both probes can be plain Probe objects because they go into different stages.
    Probe a("a"), b("b");
    machine.AddStage(std::make_unique<Korvex::MasterStage>(
        "Gated", "G", std::vector<Korvex::StagePredicate>{ClosedFor(10)}));
    machine.AddStage(
        std::make_unique<Korvex::MasterStage>("Next", "N", std::vector<Korvex::StagePredicate>{}));
    machine.GetStage("G")->AddControlEntity(&a, 0);
    machine.GetStage("N")->AddControlEntity(&b, 0);
    machine.SortControllersOnEachStage();
    Start(machine.Init());
    app.Frames(30);
    // Eleven attempts are made, yet the stage line and the wait line appear three times each.
    EXPECT_EQ(log.Count("init stage: Gated"), 3u);
    EXPECT_EQ(log.Count("Wait complete predicate"), 3u);
    // P = 2 frames of PreInit; ten closed attempts, then the run on the eleventh.
    EXPECT_EQ(a.steps.init, 2 + 10);
    // A stage that runs still uses up its frame, so the next stage is attempted one frame later.
    EXPECT_EQ(b.steps.init, 2 + 10 + 1);
    // The counter starts again at the next stage that runs.
    EXPECT_EQ(log.Count("init stage: Next"), 1u);
}

TEST_F(MachineFixture, AGateStopsAtItsFirstFalsePredicate) {
    Korvex::MasterMachine machine;
    int secondCalls = 0;
    bool open = false;
    machine.AddStage(
        std::make_unique<Korvex::MasterStage>("Gated", "G",
                                              std::vector<Korvex::StagePredicate>{[&] { return open; },
                                                                                  [&] {
                                                                                      ++secondCalls;
                                                                                      return true;
                                                                                  }}));
    Start(machine.Init());
    // A stage without controllers costs no PreInit pauses, so these frames go to attempts at the
    // closed gate.
    app.Frames(3);
    EXPECT_EQ(secondCalls, 0);
    open = true;
    app.Frames(1);
    // The opening attempt evaluates the second predicate once, and the stage is not attempted
    // again after it.
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(MachineFixture, ControllersRunByOrderWhateverTheirInsertionOrder) {
    Korvex::MasterMachine machine;
    std::vector<std::string> order;
    // The class numbers and the insertion order both differ from the expected order, so only the
    // order values can produce the result.
    P<1> last("last", &order);
    P<2> first("first", &order);
    P<3> middle("middle", &order);
    P<4> tieA("tieA", &order);
    P<5> tieB("tieB", &order);
    auto stage = std::make_unique<Korvex::MasterStage>("S", "S", std::vector<Korvex::StagePredicate>{});
    stage->AddControlEntity(&last, 1000000000)
        .AddControlEntity(&tieA, 0)
        .AddControlEntity(&first, -10000)
        .AddControlEntity(&tieB, 0);
    stage->AddControlEntity(&middle, 5);
    machine.AddStage(std::move(stage));
    machine.SortControllersOnEachStage();
    machine.FastInit();
    ASSERT_EQ(order.size(), 15u);
    // Five controllers with three steps each make 15 notes. FastInit finishes one pass over all
    // controllers before the next, so entries 5 to 9 are the inits.
    const std::vector<std::string> inits(order.begin() + 5, order.begin() + 10);
    // tieA and tieB both have order 0 and keep the order in which they were added.
    EXPECT_EQ(inits,
              (std::vector<std::string>{"first init", "tieA init", "tieB init", "middle init", "last init"}));
}

TEST_F(MachineFixture, AnAsyncStatusMarksTheStageAndTheStageGoesOn) {
    Korvex::MasterMachine machine;
    P<1> async("async");
    P<2> after("after");
    // The second flag marks the status as asynchronous, which the stage then reports through
    // IsAsync.
    async.initStatus = OperationStatus(true, true, false);
    machine.AddStage(std::make_unique<Korvex::MasterStage>("S", "S", std::vector<Korvex::StagePredicate>{}));
    machine.GetStage("S")->AddControlEntity(&async, 0).AddControlEntity(&after, 1);
    machine.SortControllersOnEachStage();
    Start(machine.Init());
    app.Frames(10);
    EXPECT_TRUE(machine.GetStage("S")->IsAsync());
    // Init does not pause for an asynchronous status; the next controller runs on the same frame.
    EXPECT_EQ(after.steps.init, async.steps.init);
    EXPECT_GE(after.steps.post, 0);
}

TEST_F(MachineFixture, ARestartRequestHaltsEverythingAfterIt) {
    // The halt is tried with and without a following stage, because a last stage has nothing after
    // it to hold back except PostInit and the end of the run.
    for (const bool inLastStage : {false, true}) {
        SCOPED_TRACE(inLastStage ? "halt in the last stage" : "halt in the first stage");
        Korvex::MasterMachine machine;
        bool completed = false;
        P<1> halting("halting");
        P<2> skipped("skipped");
        P<3> later("later");
        // The third flag asks for a restart and halts the machine.
        halting.initStatus = OperationStatus(true, false, true);
        machine.AddStage(std::make_unique<Korvex::MasterStage>(
            "A", "A", std::vector<Korvex::StagePredicate>{}, [&] { completed = true; }));
        if (!inLastStage) {
            machine.AddStage(
                std::make_unique<Korvex::MasterStage>("B", "B", std::vector<Korvex::StagePredicate>{}));
            machine.GetStage("B")->AddControlEntity(&later, 0);
        }
        machine.GetStage("A")->AddControlEntity(&halting, 0).AddControlEntity(&skipped, 1);
        machine.SortControllersOnEachStage();
        long end = -1;
        Start(RunToEnd(&machine, &end));
        app.Frames(20);
        EXPECT_TRUE(machine.IsStopped());
        EXPECT_EQ(skipped.steps.init, -1);
        EXPECT_FALSE(completed);
        EXPECT_EQ(later.steps.init, -1);
        EXPECT_EQ(halting.steps.post, -1);
        // The coroutine has not finished: a halted machine keeps waiting instead of returning.
        EXPECT_EQ(end, -1);
        runner->StopAllCoroutines(); // the machine goes with this iteration
    }
}

TEST_F(MachineFixture, RestartReattemptsTheHaltedStageAndThenGoesOn) {
    Testing::FrameLog log;
    Korvex::MasterMachine machine;
    P<1> halting("halting");
    P<2> second("second");
    P<3> next("next");
    halting.initStatus = OperationStatus(true, false, true);
    int nextRuns = 0;
    next.onInit = [&] { ++nextRuns; };
    machine.AddStage(std::make_unique<Korvex::MasterStage>("A", "A", std::vector<Korvex::StagePredicate>{}));
    machine.AddStage(std::make_unique<Korvex::MasterStage>("B", "B", std::vector<Korvex::StagePredicate>{}));
    machine.GetStage("A")->AddControlEntity(&halting, 0).AddControlEntity(&second, 1);
    machine.GetStage("B")->AddControlEntity(&next, 0);
    machine.SortControllersOnEachStage();
    long end = -1;
    Start(RunToEnd(&machine, &end));
    // PreInit takes one frame per stage, so the halt falls on frame 2, well within these six.
    app.Frames(6);
    ASSERT_TRUE(machine.IsStopped());
    // Changed before the restart, otherwise the repeated attempt would halt the machine again.
    halting.initStatus = OperationStatus::Success();
    const long restartedAt = Now();
    machine.RestartPreviousStage();
    app.Frames(10);
    EXPECT_TRUE(log.Count("restarted") == 1);
    // The restart takes effect on the next frame and runs stage A from its first controller, so
    // `halting` is called a second time and `second` for the first time.
    EXPECT_EQ(halting.steps.init, restartedAt + 1);
    EXPECT_EQ(second.steps.init, restartedAt + 1);
    EXPECT_EQ(next.steps.init, restartedAt + 2);
    EXPECT_EQ(nextRuns, 1);
    EXPECT_GE(end, 0);
}

TEST_F(MachineFixture, FastInitRunsInOneCallAndStopsAtAClosedGate) {
    Korvex::MasterMachine machine;
    Probe a("a"), b("b");
    bool open = true;
    machine.AddStage(std::make_unique<Korvex::MasterStage>("A", "A", std::vector<Korvex::StagePredicate>{}));
    machine.AddStage(std::make_unique<Korvex::MasterStage>(
        "B", "B", std::vector<Korvex::StagePredicate>{[&] { return open; }}));
    machine.GetStage("A")->AddControlEntity(&a, 0);
    machine.GetStage("B")->AddControlEntity(&b, 0);
    machine.SortControllersOnEachStage();
    // FastInit does not go through Start, so the zero frame is set by hand.
    g_StartFrame = static_cast<long>(Engine::Time::frameCount());
    machine.FastInit();
    EXPECT_EQ(a.steps.post, 0);
    EXPECT_EQ(b.steps.post, 0);

    Korvex::MasterMachine waiting;
    Probe c("c"), d("d");
    // The gate lambdas read this variable by reference at each attempt, so the second machine
    // meets a closed gate.
    open = false;
    waiting.AddStage(std::make_unique<Korvex::MasterStage>("A", "A", std::vector<Korvex::StagePredicate>{}));
    waiting.AddStage(std::make_unique<Korvex::MasterStage>(
        "B", "B", std::vector<Korvex::StagePredicate>{[&] { return open; }}));
    waiting.GetStage("A")->AddControlEntity(&c, 0);
    waiting.GetStage("B")->AddControlEntity(&d, 0);
    waiting.SortControllersOnEachStage();
    waiting.FastInit();
    EXPECT_EQ(c.steps.init, 0);
    EXPECT_EQ(d.steps.init, -1);
    // The closed gate ends the whole call: the stages before it have done their init, but the
    // PostInit pass is not reached even for them.
    EXPECT_EQ(c.steps.post, -1);
}

TEST_F(MachineFixture, AsyncInitPausesOnlyAfterAsynchronousStagesAndRetriesAWaitingFirstStage) {
    Korvex::MasterMachine machine;
    Probe a("a"), b("b"), c("c");
    b.initStatus = OperationStatus(true, true, false);
    // Closed on frames 0 and 1, so stage A runs on frame 2.
    machine.AddStage(
        std::make_unique<Korvex::MasterStage>("A", "A", std::vector<Korvex::StagePredicate>{ClosedFor(2)}));
    machine.AddStage(std::make_unique<Korvex::MasterStage>("B", "B", std::vector<Korvex::StagePredicate>{}));
    machine.AddStage(std::make_unique<Korvex::MasterStage>("C", "C", std::vector<Korvex::StagePredicate>{}));
    machine.GetStage("A")->AddControlEntity(&a, 0);
    machine.GetStage("B")->AddControlEntity(&b, 0);
    machine.GetStage("C")->AddControlEntity(&c, 0);
    machine.SortControllersOnEachStage();
    Start(machine.AsyncInit());
    app.Frames(10);
    EXPECT_EQ(a.steps.pre, 0);
    // PreInit has no pauses here, unlike in Init: the last stage is also done on frame 0.
    EXPECT_EQ(c.steps.pre, 0);
    EXPECT_EQ(a.steps.init, 2);
    EXPECT_EQ(b.steps.init, 2);
    // A is synchronous, so B follows on the same frame 2. B is asynchronous, so C waits one frame,
    // and PostInit then runs without a further pause.
    EXPECT_EQ(c.steps.init, 3);
    EXPECT_EQ(c.steps.post, 3);
}

TEST_F(MachineFixture, AStepThatThrowsEndsTheRunAndIsLogged) {
    Korvex::MasterMachine machine;
    P<1> throwing("throwing");
    P<2> after("after");
    // Thrown from inside Initing, so the exception passes through the stage and the machine's
    // coroutine before it is logged.
    throwing.onInit = [] { throw std::runtime_error("broken controller"); };
    machine.AddStage(std::make_unique<Korvex::MasterStage>("A", "A", std::vector<Korvex::StagePredicate>{}));
    machine.GetStage("A")->AddControlEntity(&throwing, 0).AddControlEntity(&after, 1);
    machine.SortControllersOnEachStage();
    Start(machine.Init());
    app.Frames(10);
    EXPECT_TRUE(app.log().Contains("broken controller", Engine::LogType::Exception));
    EXPECT_EQ(after.steps.init, -1);
    EXPECT_EQ(throwing.steps.post, -1);
}

TEST_F(MachineFixture, AnEmptyStageLogsItsLinesAndCostsOneAttempt) {
    Testing::FrameLog log;
    Korvex::MasterMachine machine;
    bool completed = false;
    Probe after("after");
    machine.AddStage(std::make_unique<Korvex::MasterStage>(
        "Empty", "E", std::vector<Korvex::StagePredicate>{}, [&] { completed = true; }));
    machine.AddStage(
        std::make_unique<Korvex::MasterStage>("Next", "N", std::vector<Korvex::StagePredicate>{}));
    machine.GetStage("N")->AddControlEntity(&after, 0);
    machine.SortControllersOnEachStage();
    Start(machine.Init());
    app.Frames(10);
    EXPECT_EQ(log.FrameOf("preload stage: Empty"), 0);
    // The empty stage adds no pause, so the next stage's controller still gets PreInit on frame 0.
    EXPECT_EQ(after.steps.pre, 0);
    EXPECT_EQ(log.FrameOf("init stage: Empty"), 1);
    // The completion callback runs even though the stage has no controllers.
    EXPECT_TRUE(completed);
    // PreInit takes one frame for `after`, then the empty stage uses frame 1 for its attempt.
    EXPECT_EQ(after.steps.init, 2);
}

} // namespace
