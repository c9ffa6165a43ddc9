/*
 * Drives LifecycleController with small components that record what is called on them. PostInit is
 * the turning point: it collects the participants active in the scene, prepares all of them, then
 * subscribes all of them, and from then on each frame and physics step reaches them. Order is read
 * from a shared call list, and update counts from the components themselves. The end of the scene
 * gives the matching unsubscribe calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Tech/Lifecycle/LifecycleController.h"
#include "HeadlessApp.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using namespace Core::Tech::Lifecycle;

// One list for all participants, since the order between objects is what matters. It outlives a
// test, so SetUp has to empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Takes part in every phase. The one-time hooks write to the shared list, while the repeated ones
// just count, which keeps the list short enough to compare whole.
class Participant : public Engine::Component,
                    public Interfaces::IPreparable,
                    public Interfaces::ISubscribable,
                    public Interfaces::IUpdatable,
                    public Interfaces::IFixedUpdatable {
public:
    std::string id;
    int updates = 0;
    int fixedUpdates = 0;
    void OnPrepare() override { Calls().push_back(id + ".prepare"); }
    void OnSubscribe() override { Calls().push_back(id + ".subscribe"); }
    void OnUnsubscribe() override { Calls().push_back(id + ".unsubscribe"); }
    void OnUpdate() override { ++updates; }
    void OnFixedUpdate() override { ++fixedUpdates; }
};

// Takes updates and nothing else, and writes nothing to the call list.
class Updater : public Engine::Component, public Interfaces::IUpdatable {
public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
protected:
    // One physics step per frame.
    LifecycleTest() : app(0.02) {}
    void SetUp() override {
        Calls().clear();
        app.LoadScene("CoreScene", R"({"objects": []})");
    }
    // The id is set after AddComponent returns, so it is still empty while the component is being
    // added. That is early enough for the hooks, which run at PostInit.
    Participant* Add(const std::string& id, Engine::Object* parent = nullptr) {
        auto* p = Engine::Object::Create(id, parent)->AddComponent<Participant>();
        p->id = id;
        return p;
    }
    Testing::HeadlessApp app;
};

TEST_F(LifecycleTest, ParticipantsArePreparedThenSubscribedThenDrivenEveryFrameAndStep) {
    Participant* a = Add("A");
    Participant* child = Add("A1", &a->gameObject());
    Participant* b = Add("B");
    auto* lifecycle = Engine::Object::Create("Lifecycle")->AddComponent<LifecycleController>();
    app.Frames(3);
    // Neither counter can fall, so a sum of zero proves both are zero.
    EXPECT_EQ(a->updates + a->fixedUpdates, 0) << "nothing is called before PostInit";
    EXPECT_TRUE(lifecycle->PostInit().IsSuccess);
    // Shows two rules at once: a child comes right after its parent and before the next root
    // object, and the prepare phase ends for everybody before the first subscribe.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.prepare", "A1.prepare", "B.prepare", "A.subscribe",
                                                 "A1.subscribe", "B.subscribe"}));
    app.Frames(5);
    for (Participant* p : {a, child, b}) {
        EXPECT_EQ(p->updates, 5);
        // With a frame of 0.02 seconds and one physics step per frame, five frames give five of
        // each; the three frames before PostInit add nothing.
        EXPECT_EQ(p->fixedUpdates, 5);
    }
    EXPECT_FLOAT_EQ(lifecycle->DeltaTime(), 0.02f);
}

TEST_F(LifecycleTest, OnlyWhatIsActiveAtPostInitIsEverCalled) {
    Participant* hidden = Add("Hidden");
    hidden->gameObject().SetActive(false);
    Engine::Object* root = Engine::Object::Create("Root");
    // The parent stays active here, so this covers a child switched off by itself, next to the
    // root object that is off above.
    Participant* hiddenChild = Add("HiddenChild", root);
    hiddenChild->gameObject().SetActive(false);
    auto* lifecycle = Engine::Object::Create("Lifecycle")->AddComponent<LifecycleController>();
    (void)lifecycle->PostInit();
    // Both are switched on after PostInit, when the participants have already been chosen, so the
    // following frames must pass them by.
    hidden->gameObject().SetActive(true);
    hiddenChild->gameObject().SetActive(true);
    auto* late = Engine::Object::Create("Late")->AddComponent<Updater>();
    app.Frames(4);
    EXPECT_EQ(hidden->updates, 0);
    EXPECT_EQ(hiddenChild->updates, 0);
    EXPECT_EQ(late->updates, 0) << "nothing registers after PostInit";
    EXPECT_TRUE(Calls().empty());
}

TEST_F(LifecycleTest, TheEndOfTheSceneUnsubscribesEveryParticipantOnce) {
    Add("A");
    Participant* gone = Add("Gone");
    Add("B");
    auto* lifecycle = Engine::Object::Create("Lifecycle")->AddComponent<LifecycleController>();
    (void)lifecycle->PostInit();
    // The frame after Destroy lets the removal finish. Clearing the list then drops the prepare
    // and subscribe entries, so what follows comes from the scene change.
    Engine::Destroy(&gone->gameObject());
    app.Frames(1);
    Calls().clear();
    // Loading another scene ends the one with the participants, which is what triggers the
    // unsubscribing.
    app.LoadScene("Next", R"({"objects": []})");
    app.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.unsubscribe", "B.unsubscribe"}))
        << "a participant destroyed earlier is passed over";
}

TEST_F(LifecycleTest, AControllerDestroyedBeforePostInitCallsNobody) {
    Add("A");
    auto* lifecycle = Engine::Object::Create("Lifecycle")->AddComponent<LifecycleController>();
    Engine::Destroy(&lifecycle->gameObject());
    // Gives the destruction time to run; it must not unsubscribe participants that were never
    // subscribed.
    app.Frames(2);
    EXPECT_TRUE(Calls().empty());
}

} // namespace
