/*
 * Drives objects and components through a headless app and checks when their lifecycle calls
 * happen. A test builds objects directly or loads a scene from JSON, steps a number of frames, and
 * then looks for "id.Call@frame" entries in the log that the probes share. The first frame run is
 * frame 0, and work done between frames carries the number of the last frame run. Handles are
 * checked beside the log, since they must go null when their object is destroyed.
 */
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "Probe.h"
#include "engine/core/AliveCallback.h"
#include "engine/core/Demangle.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

// Registration is what lets the scene JSON name "Tests.Probe" and fill m_Id. m_LogUpdates isn't
// registered, so the tests set it through AddProbe instead.
DIGSITE_TYPE(Tests::Probe, "Tests.Probe").Module("Tests").Field("m_Id", &Tests::Probe::m_Id);

namespace {

using Engine::Object;
using Engine::Ref;
using Tests::Calls;
using Tests::Probe;

class LifecycleTest : public ::testing::Test {
protected:
    // The log outlives each test, so it is emptied here. The app member is built before SetUp
    // runs, so anything logged during its construction is dropped as well.
    void SetUp() override { Calls().calls.clear(); }
    Testing::HeadlessApp app;
};

// The id is assigned after AddComponent returns. Any lifecycle call made inside AddComponent is
// therefore logged under the default id "probe", so look for the given id only in later calls.
Probe* AddProbe(Object* o, const std::string& id, bool logUpdates = false) {
    auto* p = o->AddComponent<Probe>();
    p->m_Id = id;
    p->m_LogUpdates = logUpdates;
    return p;
}

// The exact list fixes the order: a1 gets Awake and OnEnable before a2 gets Awake, and A is
// finished before B begins. The scene is loaded after frame 0, so these entries carry 0 while
// Start waits for frame 1.
TEST_F(LifecycleTest, SceneActivationCallsAwakeAndEnablePerObjectThenStartBeforeFirstUpdate) {
    app.Frames(1); // frame 0
    app.LoadScene("S", R"({"objects":[
        {"name":"A","components":[{"type":"Tests.Probe","fields":{"m_Id":"a1"}},
                                  {"type":"Tests.Probe","fields":{"m_Id":"a2"}}],
         "children":[{"name":"Off","active":false,"components":[{"type":"Tests.Probe","fields":{"m_Id":"off"}}]}]},
        {"name":"B","components":[{"type":"Tests.Probe","fields":{"m_Id":"b"}}]}]})");
    const std::vector<std::string> expected = {"a1.Awake@0", "a1.OnEnable@0", "a2.Awake@0", "a2.OnEnable@0",
                                               "b.Awake@0", "b.OnEnable@0"};
    EXPECT_EQ(Calls().calls, expected);
    app.Frames(1);
    EXPECT_TRUE(Calls().Has("a1.Start@1"));
    EXPECT_TRUE(Calls().Has("b.Start@1"));
    EXPECT_FALSE(Calls().Has("off.Awake@1"));

    // An inactive object's components wake when it is first activated.
    app.Find("A/Off")->SetActive(true);
    EXPECT_TRUE(Calls().Has("off.Awake@1"));
    EXPECT_TRUE(Calls().Has("off.OnEnable@1"));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndOnlyOnce) {
    Object* o = Object::Create("O");
    AddProbe(o, "p", true);
    app.Frames(3);
    std::vector<std::string> updates;
    for (const auto& c : Calls().calls) {
        // Awake and OnEnable entries are filtered out, so the comparison covers just Start and the
        // updates. A component added before the first frame gets both Start and its first Update
        // in frame 0.
        if (c.find("Start") != std::string::npos || c.find("Update") != std::string::npos) {
            updates.push_back(c);
        }
    }
    const std::vector<std::string> expected = {"p.Start@0", "p.Update@0", "p.Update@1", "p.Update@2"};
    EXPECT_EQ(updates, expected);
}

TEST_F(LifecycleTest, DisabledComponentWakesButGetsNoEnableOrStartUntilEnabled) {
    app.LoadScene("S", R"({"objects":[{"name":"O","components":[
        {"type":"Tests.Probe","enabled":false,"fields":{"m_Id":"p"}}]}]})");
    app.Frames(2);
    auto* p = app.Find("O")->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Calls().Has("p.Awake@0"));
    EXPECT_FALSE(Calls().Has("p.OnEnable@0"));
    EXPECT_FALSE(p->IsStarted());
    // Frames 0 and 1 have run, so OnEnable is logged at once with 1. Start isn't called here; it
    // waits for the next frame, number 2.
    p->SetEnabled(true);
    EXPECT_TRUE(Calls().Has("p.OnEnable@1"));
    app.Frames(1);
    EXPECT_TRUE(Calls().Has("p.Start@2"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesGoStale) {
    Object* parent = Object::Create("P");
    Object* child = Object::Create("C", parent);
    AddProbe(parent, "parent");
    AddProbe(child, "child");
    app.Frames(1);
    Ref<Object> pr(parent), cr(child);
    // Destroy is asked for between frames 0 and 1, so the handle still resolves. Frame 1 then runs
    // and tears down parent and child together, which is why both entries carry 1.
    Engine::Destroy(parent);
    EXPECT_TRUE(pr.IsNotNull()) << "still alive until the end of the frame";
    app.Frames(1);
    EXPECT_TRUE(pr.IsNull());
    EXPECT_TRUE(cr.IsNull());
    EXPECT_TRUE(Calls().Has("parent.OnDisable@1"));
    EXPECT_TRUE(Calls().Has("child.OnDestroy@1"));
    EXPECT_EQ(app.Find("P"), nullptr);
}

TEST_F(LifecycleTest, TransformHandleFollowsItsObject) {
    Object* o = Object::Create("O");
    // The transform is reached through its object and is not destroyed on its own here, yet a
    // handle to it must go null along with the object.
    Ref<Engine::Transform> t(&o->transform());
    EXPECT_EQ(t.Get(), &o->transform());
    Engine::DestroyImmediate(o);
    EXPECT_TRUE(t.IsNull());
}

// B may take the slot that A has just freed. The old handle must still read as null, while a new
// handle to B resolves to B.
TEST_F(LifecycleTest, StaleHandleNeverRevivesWhenItsSlotIsReused) {
    Object* a = Object::Create("A");
    Ref<Object> ra(a);
    Engine::DestroyImmediate(a);
    Object* b = Object::Create("B");
    EXPECT_TRUE(ra.IsNull());
    EXPECT_EQ(Ref<Object>(b).Get(), b);
}

TEST_F(LifecycleTest, WhileAliveCallbackReachesItsObjectOnlyUntilItIsDestroyed) {
    Object* o = Object::Create("O");
    // The result takes the same argument as SetActive and forwards it while the object lives, so
    // the first two calls take effect immediately.
    auto setActive = Engine::WhileAlive(o, &Object::SetActive);
    setActive(false);
    EXPECT_FALSE(o->activeSelf());
    setActive(true);
    EXPECT_TRUE(o->activeSelf());
    Engine::DestroyImmediate(o);
    // A late answer (an ad, a dialog) after the object is gone does nothing.
    setActive(false);
    // The slot taken by a new object is not the old object's.
    Object* next = Object::Create("Next");
    // The new object starts active, so a stale call that reached it through a reused slot would
    // switch it off and fail the check below.
    setActive(false);
    EXPECT_TRUE(next->activeSelf());
}

// Text that can't be demangled comes back unchanged, so a caller always has something to print.
TEST(DemangleTest, ReadsCompilerNamesAndKeepsUnreadableOnes) {
    EXPECT_EQ(Engine::Demangle(typeid(Engine::Object)), "Engine::Object");
    EXPECT_EQ(Engine::Demangle(typeid(int)), "int");
    EXPECT_EQ(Engine::Demangle("not a mangled name"), "not a mangled name");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Object* o = Object::Create("O");
    Ref<Object> r(o);
    // The delay is 0.5 s. At 0.4 s the object must still be there and at 0.6 s it must be gone,
    // which leaves 0.1 s on either side for the rounding to whole frames.
    Engine::Destroy(o, 0.5f);
    app.Seconds(0.4);
    EXPECT_TRUE(r.IsNotNull());
    app.Seconds(0.2);
    EXPECT_TRUE(r.IsNull());
}

TEST_F(LifecycleTest, SceneUnloadIsTwoPhaseAndKeptObjectsSurvive) {
    app.LoadScene("One", R"({"objects":[{"name":"X","components":[{"type":"Tests.Probe","fields":{"m_Id":"x"}}]},
                                        {"name":"Keep","components":[{"type":"Tests.Probe","fields":{"m_Id":"keep"}}]}]})");
    // Marking has to come before the second load, because that load is what tears down scene One.
    // No frame is stepped in between, so x.OnDestroy carries 0.
    Engine::DontDestroyOnLoad(app.Find("Keep"));
    // During OnDestroy of every object, the other objects still exist (two-phase teardown).
    app.LoadScene("Two", R"({"objects":[{"name":"Y"}]})");
    EXPECT_TRUE(Calls().Has("x.OnDestroy@0"));
    EXPECT_FALSE(Calls().Has("keep.OnDestroy@0"));
    ASSERT_NE(app.Find("Keep"), nullptr);
    EXPECT_EQ(app.Find("X"), nullptr);
    EXPECT_NE(app.Find("Y"), nullptr);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeOnce) {
    Object* p = Object::Create("P");
    Object* c = Object::Create("C", p);
    Object* off = Object::Create("Off", p);
    AddProbe(c, "c");
    // This child is switched off before its probe is added. Its state doesn't change when the
    // parent goes off and on again, so it must get no OnDisable and must stay inactive afterwards.
    off->SetActive(false);
    AddProbe(off, "off");
    app.Frames(1);
    p->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_TRUE(Calls().Has("c.OnDisable@0"));
    EXPECT_FALSE(Calls().Has("off.OnDisable@0"));
    p->SetActive(true);
    EXPECT_TRUE(Calls().Has("c.OnEnable@0"));
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(LifecycleTest, TransformParentingKeepsWorldPoseAndFindsByPath) {
    Object* a = Object::Create("A");
    Object* b = Object::Create("B");
    a->transform().SetPosition({10, 0, 0});
    b->transform().SetPosition({1, 2, 3});
    // Keeping the world pose rewrites the local one: with A at x = 10 and B at x = 1, the local x
    // becomes 1 - 10 = -9. Passing false below keeps the local value instead, so B then stands at
    // world x = -9.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(b->transform().localPosition().x, -9, 1e-5);
    b->transform().SetParent(nullptr, false);
    EXPECT_NEAR(b->transform().position().x, -9, 1e-5);
    b->transform().SetParent(&a->transform(), false);
    EXPECT_EQ(a->transform().Find("B"), &b->transform());
    EXPECT_EQ(b->transform().GetPath(), "A/B");
    EXPECT_EQ(app.Find("A/B"), b);
    // A parent can't become its own descendant's child.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesInactiveOnlyWhenAsked) {
    Object* a = Object::Create("A");
    Object* b = Object::Create("B");
    AddProbe(a, "a");
    AddProbe(b, "b");
    b->SetActive(false);
    // By default the search skips the inactive object B and finds one probe; passing true counts
    // both.
    EXPECT_EQ(Engine::FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<Probe>(true).size(), 2u);
}

} // namespace
