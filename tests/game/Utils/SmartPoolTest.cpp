/*
 * Checks SmartPool, which hands out components made from a template and takes them back for reuse.
 * Pop takes a free item or creates one, runs the hooks the item implements and switches it on;
 * ReturnItemInPull runs the return hook, switches it off and puts it back under the pool's parent.
 * The item types below differ in the optional interfaces they implement, and these decide which
 * branch the pool takes. The fixture supplies two parents and owns the template, which has to stay
 * alive while a pool still creates items from it.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "Utils/SmartPool/SmartPool.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace PoolTests {

using namespace SceneUtils::Utils;

// Implements the listener hooks and counts their calls, so a test can tell which ones ran and how
// often. It is not IPoolActivatable, so the pool switches its game object on and off instead.
struct Item : Engine::Component,
              IPoolReturner,
              IPoolPopListener,
              IPoolBeforePopListener,
              IPoolReturnListener {
    std::function<void()> action;
    int beforePop = 0;
    int popped = 0;
    int beforeReturn = 0;
    // The pool puts its give-back action here through the setter. Callers get a reference into the
    // item, so they must copy the action if it has to outlive the item.
    const std::function<void()>& ReturnInPool() const override { return action; }
    void SetReturnInPool(std::function<void()> a) override { action = std::move(a); }
    void OnPopFromPool() override { ++popped; }
    void BeforePopFromPool() override { ++beforePop; }
    void BeforeReturnInPool() override { ++beforeReturn; }
};

// Implements no pool interface, so a pool has to manage without any hook.
struct Plain : Engine::Component {};

// Takes over its own switching: the pool calls SetActiveForPool and leaves the game object active,
// even after the return.
struct Switchable : Engine::Component, IPoolActivatable {
    bool active = true;
    int calls = 0;
    void SetActiveForPool(bool a) override {
        active = a;
        ++calls;
    }
    bool IsActiveForPool() const override { return active; }
};

// Makes items itself; `wrong` makes a component of another type.
struct Maker : Engine::Component, IPoolCreationable {
    bool wrong = false;
    int made = 0;
    Engine::Component* Create() override {
        ++made;
        Engine::Object* o = Engine::Object::Create("Made");
        if (wrong) {
            // The return type is the component base, so the compiler accepts this; the mismatch
            // with the pool's item type can only be found at run time.
            return o->AddComponent<Plain>();
        }
        return o->AddComponent<Maker>();
    }
};

} // namespace PoolTests

DIGSITE_TYPE(PoolTests::Item, "Tests.PoolItem").Module("Tests");
DIGSITE_TYPE(PoolTests::Plain, "Tests.PoolPlain").Module("Tests");
DIGSITE_TYPE(PoolTests::Switchable, "Tests.PoolSwitchable").Module("Tests");
DIGSITE_TYPE(PoolTests::Maker, "Tests.PoolMaker").Module("Tests");

namespace PoolTests {
namespace {

class SmartPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other stands at x = 10, so an item that keeps its place at the world origin gets a local
        // x of -10 under it. That tells a kept world position from a kept local one.
        app.LoadScene("S",
                      R"({"objects":[{"name":"Pool"},{"name":"Other","position":{"x":10,"y":0,"z":0}}]})");
        parent = &app.Find("Pool")->transform();
        other = &app.Find("Other")->transform();
        // A detached object belongs to this unique_ptr and not to the scene; templ is a bare
        // pointer into it.
        prototype = Engine::Object::CreateDetached("Proto");
        templ = prototype->AddComponent<Item>();
    }
    // Members are destroyed in reverse order, so with the app declared first the prototype goes
    // while the app still exists.
    Testing::HeadlessApp app;
    Engine::Transform* parent = nullptr;
    Engine::Transform* other = nullptr;
    std::unique_ptr<Engine::Object> prototype;
    Item* templ = nullptr;
};

TEST_F(SmartPoolTest, FirstTakeCreatesThenReturnedItemsAreReused) {
    SmartPool<Item> pool(templ, parent);
    EXPECT_EQ(pool.TotalCount(), 0);
    Item* item = pool.Pop();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(pool.TotalCount(), 1);
    EXPECT_EQ(pool.ActiveCount(), 0); // counts free items
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_EQ(item->transform().parent(), parent);
    EXPECT_EQ(pool.CurrentParent(), parent);
    EXPECT_EQ(pool.Template(), templ);

    pool.ReturnItemInPull(item);
    EXPECT_EQ(pool.ActiveCount(), 1);
    EXPECT_FALSE(item->gameObject().activeSelf());
    Item* again = nullptr;
    EXPECT_FALSE(pool.Pop(again)); // reused, not created
    EXPECT_EQ(again, item);
    EXPECT_EQ(pool.TotalCount(), 1);
    Item* fresh = nullptr;
    // The only item is out again, so this take has to create one; the result true reports that.
    EXPECT_TRUE(pool.Pop(fresh));
    EXPECT_NE(fresh, item);
    EXPECT_EQ(pool.TotalCount(), 2);
}

TEST_F(SmartPoolTest, HooksRunAsTheTakeAsks) {
    SmartPool<Item> pool(templ, parent);
    std::vector<Item*> created;
    std::vector<Item*> poppedEvents;
    pool.OnItemCreated.Connect([&](Item* i) { created.push_back(i); });
    pool.OnItemPop.Connect([&](Item* i) { poppedEvents.push_back(i); });
    Item* a = pool.Pop();
    EXPECT_EQ(a->beforePop, 1);
    EXPECT_EQ(a->popped, 1);
    Item* b = nullptr;
    pool.Pop(b);
    EXPECT_EQ(b->beforePop, 0); // the out form skips the before-pop hook
    EXPECT_EQ(b->popped, 1);
    // Creation is announced once for a new item, and the pop event follows for both forms of Pop.
    EXPECT_EQ(created, (std::vector<Item*>{a, b}));
    EXPECT_EQ(poppedEvents, (std::vector<Item*>{a, b}));

    // Giving back twice runs the return hook once; an item of another pool is ignored.
    pool.ReturnItemInPull(a);
    pool.ReturnItemInPull(a);
    EXPECT_EQ(a->beforeReturn, 1);
    EXPECT_EQ(pool.ActiveCount(), 1);
    SmartPool<Item> otherPool(templ, parent);
    Item* foreign = otherPool.Pop();
    pool.ReturnItemInPull(foreign);
    // Both pools share template and parent, so neither type nor place tells whose item this is;
    // the pool has to go by its own records.
    EXPECT_EQ(foreign->beforeReturn, 0);
    EXPECT_TRUE(foreign->gameObject().activeSelf());
    EXPECT_EQ(pool.ActiveCount(), 1);
}

TEST_F(SmartPoolTest, NonListenersRaiseNoPopEvent) {
    auto proto = Engine::Object::CreateDetached("PlainProto");
    SmartPool<Plain> pool(proto->AddComponent<Plain>(), parent);
    int events = 0;
    pool.OnItemPop.Connect([&](Plain*) { ++events; });
    ASSERT_NE(pool.Pop(), nullptr);
    // The event is tied to the pop listener interface, which Plain lacks, so the take succeeds
    // without it.
    EXPECT_EQ(events, 0);
}

TEST_F(SmartPoolTest, ReturnActionGivesTheItemBack) {
    auto pool = std::make_unique<SmartPool<Item>>(templ, other);
    Item* item = pool->Pop();
    // Moving the item away first gives the return something to undo.
    item->transform().SetParent(parent, true);
    ASSERT_TRUE(item->ReturnInPool());
    item->ReturnInPool()();
    EXPECT_EQ(pool->ActiveCount(), 1);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(item->transform().parent(), other); // back under the pool's parent
    // The action outliving its pool does nothing.
    Item* out = pool->Pop();
    // Taken as a copy, so the call below doesn't depend on what happens to the item's own action
    // when the pool goes.
    auto action = out->ReturnInPool();
    pool.reset();
    action();
    EXPECT_TRUE(out->gameObject().activeSelf());
}

TEST_F(SmartPoolTest, StartSizeMakesThatManyItems) {
    SmartPool<Item> pool(templ, parent, 5);
    EXPECT_EQ(pool.TotalCount(), 5);
    EXPECT_EQ(pool.ActiveCount(), 5);
    for (const auto& node : pool.Nodes()) {
        ASSERT_TRUE(node.value);
        EXPECT_TRUE(node.in_pool);
        EXPECT_FALSE(node.value->gameObject().activeSelf());
        // Filling the pool sends each new item through a full take and return, so these hooks have
        // already run once before the first real Pop.
        EXPECT_EQ(node.value->popped, 1);
        EXPECT_EQ(node.value->beforeReturn, 1);
    }
    SmartPool<Item> none(templ, parent, 0);
    EXPECT_EQ(none.TotalCount(), 0);
}

TEST_F(SmartPoolTest, PopManyValidatesOnlyNewItems) {
    SmartPool<Item> pool(templ, parent);
    int validated = 0;
    auto first = pool.Pop(3, [&](Item*) { ++validated; });
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(validated, 3);
    // ActiveElements lists the items in use, whereas ActiveCount counts the free ones; the two
    // names don't describe the same set.
    EXPECT_EQ(pool.ActiveElements(), first);
    pool.ReturnAllItems();
    EXPECT_TRUE(pool.ActiveElements().empty());
    EXPECT_EQ(pool.ActiveCount(), 3);
    auto second = pool.Pop(2, [&](Item*) { ++validated; });
    EXPECT_EQ(validated, 3);
    // Free items are reused in the order they were created, and the third stays free.
    EXPECT_EQ(second, (std::vector<Item*>{first[0], first[1]}));
}

TEST_F(SmartPoolTest, PopUnderAParentKeepsTheWorldPlacement) {
    SmartPool<Item> pool(templ, parent);
    Item* item = pool.Pop(other);
    EXPECT_EQ(item->transform().parent(), other);
    // The item was made at the world origin and keeps that place under its new parent, so its
    // local x is 0 - 10 = -10.
    EXPECT_EQ(item->transform().position(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(item->transform().localPosition(), Engine::Vector3(-10, 0, 0));
    EXPECT_EQ(item->transform().localScale(), Engine::Vector3(1, 1, 1));
    Item* out = nullptr;
    EXPECT_TRUE(pool.Pop(other, out));
    EXPECT_EQ(out->transform().parent(), other);
}

TEST_F(SmartPoolTest, DefaultTransformValidationZeroesTheLocalPlacement) {
    // A template scale other than 1 makes the check below meaningful: without the reset b would
    // not read as 1.
    templ->transform().SetLocalScale(Engine::Vector3(2, 2, 2));
    SmartPool<Item> plain(templ, other);
    Item* a = plain.Pop();
    EXPECT_EQ(a->transform().localPosition(), Engine::Vector3(-10, 0, 0));
    SmartPool<Item> pool(templ, other);
    // Returns the pool for chaining and is called before the first Pop. The item then gets a zero
    // local position and unit scale, which places it exactly on its parent at world x = 10.
    EXPECT_EQ(&pool.ActivateDefaultTransformValidation(), &pool);
    EXPECT_TRUE(pool.UseDefaultTransformValidation());
    Item* b = pool.Pop();
    EXPECT_EQ(b->transform().localPosition(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(b->transform().localScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(b->transform().position(), Engine::Vector3(10, 0, 0));
}

TEST_F(SmartPoolTest, ActivatableItemsSwitchThemselves) {
    auto proto = Engine::Object::CreateDetached("SwitchProto");
    SmartPool<Switchable> pool(proto->AddComponent<Switchable>(), parent);
    Switchable* item = pool.Pop();
    EXPECT_TRUE(item->active);
    EXPECT_EQ(item->calls, 2); // off when made, on when taken
    EXPECT_TRUE(item->gameObject().activeSelf());
    pool.ReturnItemInPull(item);
    EXPECT_FALSE(item->active);
    EXPECT_TRUE(item->gameObject().activeSelf());
}

TEST_F(SmartPoolTest, CreationableTemplateMakesTheItems) {
    auto proto = Engine::Object::CreateDetached("MakerProto");
    Maker* maker = proto->AddComponent<Maker>();
    SmartPool<Maker> pool(maker, parent);
    ASSERT_NE(pool.Pop(), nullptr);
    EXPECT_EQ(maker->made, 1);
    maker->wrong = true;
    // Puts the first item back, so the next Pop finds it and only the one after that reaches the
    // Create that makes the wrong type.
    pool.ReturnAllItems();
    ASSERT_NE(pool.Pop(), nullptr); // reused, nothing made
    EXPECT_EQ(pool.Pop(), nullptr);
    // Create did run a second time, but its component doesn't fit the pool, so Pop gives null,
    // logs an error and leaves the total at 1.
    EXPECT_EQ(maker->made, 2);
    EXPECT_EQ(pool.TotalCount(), 1);
    EXPECT_TRUE(app.log().Contains("SmartPool: Create of the template made", Engine::LogType::Error));
}

TEST_F(SmartPoolTest, ClearPoolDestroysEveryItem) {
    SmartPool<Item> pool(templ, parent);
    // A Ref can still be asked for null after its object is destroyed, where a bare pointer would
    // dangle. One item stays out and one is free, which covers both states.
    Engine::Ref<Item> taken(pool.Pop());
    Engine::Ref<Item> free(pool.Pop());
    pool.ReturnItemInPull(free.Get());
    pool.ClearPool();
    EXPECT_EQ(pool.TotalCount(), 0);
    EXPECT_EQ(pool.ActiveCount(), 0);
    // The counts are zero right after ClearPool; the objects get a frame to be destroyed before
    // the references are checked.
    app.Frames(1);
    EXPECT_TRUE(taken.IsNull());
    EXPECT_TRUE(free.IsNull());
}

TEST_F(SmartPoolTest, ItemsDestroyedElsewhereAreNeverHandedOut) {
    SmartPool<Item> pool(templ, parent);
    Item* a = pool.Pop();
    pool.ReturnItemInPull(a);
    // The free item is destroyed without telling the pool, whose entry for it is now dead. The
    // next Pop must drop that entry and create a new item, which leaves a total of 1 and not 2.
    Engine::Destroy(&a->gameObject());
    app.Frames(1);
    Item* b = pool.Pop();
    ASSERT_NE(b, nullptr);
    // The check asks whether b is alive and doesn't compare it with a, since a new item could be
    // given the same address.
    EXPECT_TRUE(Engine::Ref<Item>(b).IsNotNull());
    EXPECT_EQ(pool.TotalCount(), 1);
    EXPECT_EQ(pool.ActiveCount(), 0);
}

} // namespace
} // namespace PoolTests
