/*
 * Checks pools of scene objects, from creation through lending and returning to destruction. A
 * controller keeps pools by id under a root that survives scene loads, and each pool hands out
 * active copies of a template and queues the returned ones for reuse. A component on each copy
 * leads back to its pool, so a copy can return itself. Many checks run a frame first, so that
 * destroyed objects are gone before the hierarchy is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolController.h"
#include "Core/Pool/PoolIdentifier.h"
#include "HeadlessApp.h"
#include "engine/assets/Asset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using Core::Pool::Pool;
using Core::Pool::PoolController;
using Core::Pool::PoolIdentifier;

// Effect serves as a template that lives in the scene and is lost with it, in contrast to the
// detached one made in SetUp. Its child shows whether copies take the whole subtree, and Holder is
// a parent outside the pool root.
constexpr const char* kScene = R"({"name": "CoreScene", "objects": [
    {"name": "Effect", "active": false, "children": [{"name": "Sparks"}]},
    {"name": "Holder"}]})";

// Lists direct children only, in their order under the parent and with repeated names kept, so one
// comparison checks count, naming and order.
std::vector<std::string> Names(const Engine::Object& parent) {
    std::vector<std::string> out;
    for (const auto& child : parent.children()) {
        out.push_back(child->name());
    }
    return out;
}

struct PoolScene : ::testing::Test {
    void SetUp() override {
        app.LoadScene("CoreScene", kScene);
        pools.Init();
        // The template object is called Gold while the pool id is OreGold, so names of copies such
        // as Gold_0 cannot be mistaken for the name of the holder.
        prefab = std::make_shared<Engine::Assets::TemplateAsset>("OreGold", "Gold",
                                                                 Engine::Object::CreateDetached("Gold"));
    }
    // Declared first and so destroyed last: the pools and the template below hold engine objects
    // and go before the app.
    Testing::HeadlessApp app;
    PoolController pools;
    std::shared_ptr<Engine::Assets::TemplateAsset> prefab;
};

TEST_F(PoolScene, NewPoolHoldsIdleNamedCopiesUnderItsHolderBelowTheKeptRoot) {
    auto pool = pools.CreatePool("OreGold", prefab, 3);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->PoolId(), "OreGold");
    EXPECT_EQ(pool->InactiveCount(), 3u);

    Engine::Object* holder = app.Find("PoolRoot/OreGold");
    ASSERT_NE(holder, nullptr) << "the holder is named after the pool id";
    // Living in this scene is what lets the pools last when another scene is loaded.
    EXPECT_EQ(pools.RootTransform()->gameObject().scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(Names(*holder), (std::vector<std::string>{"Gold_0", "Gold_1", "Gold_2"}));
    for (const auto& copy : holder->children()) {
        EXPECT_FALSE(copy->activeSelf());
        auto* identifier = copy->GetComponent<PoolIdentifier>();
        ASSERT_NE(identifier, nullptr);
        // This link is what ReturnToPool follows when a copy is handed back without the pool at
        // hand.
        EXPECT_EQ(identifier->GetPool(), pool);
    }
}

TEST_F(PoolScene, GetHandsOutTheOldestActiveAndGrowsWhenDry) {
    auto pool = pools.CreatePool("OreGold", prefab, 2);
    Engine::Object* first = pool->Get();
    Engine::Object* second = pool->Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->name(), "Gold_0");
    EXPECT_EQ(second->name(), "Gold_1");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pool->InactiveCount(), 0u);

    // A dry pool makes a copy named with the idle count at that moment, so names repeat.
    Engine::Object* third = pool->Get();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, first);
    EXPECT_EQ(third->name(), "Gold_0");
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(pool->InactiveCount(), 0u);

    // Returned in the opposite order to how they were taken: a queue gives second next, while a
    // stack would give first.
    pool->Return(second);
    pool->Return(first);
    EXPECT_EQ(pool->Get(), second) << "idle copies leave in the order they came back";
}

TEST_F(PoolScene, ReturnSwitchesOffMovesHomeAndQueuesOnce) {
    auto pool = pools.CreatePool("OreGold", prefab, 1);
    Engine::Object* copy = pool->Get();
    Engine::Object* elsewhere = app.Find("Holder");
    // Users may move a copy under another object, so Return has to bring it back to the holder and
    // not just switch it off.
    copy->transform().SetParent(&elsewhere->transform());

    pool->Return(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), app.Find("PoolRoot/OreGold"));
    EXPECT_EQ(pool->InactiveCount(), 1u);

    // A second return must not queue the copy twice: two owners would get the same object.
    pool->Return(copy);
    EXPECT_EQ(pool->InactiveCount(), 1u);
    EXPECT_TRUE(app.log().Contains("already idle", Engine::LogType::Warning));
    // Null is accepted and leaves the queue as it was.
    pool->Return(nullptr);
    EXPECT_EQ(pool->InactiveCount(), 1u);

    Engine::Object* again = pool->Get();
    EXPECT_EQ(again, copy);
    // Returning through the component must have the same effect as calling Return on the pool.
    again->GetComponent<PoolIdentifier>()->ReturnToPool();
    EXPECT_FALSE(again->activeSelf());
    EXPECT_EQ(pool->InactiveCount(), 1u);
}

TEST_F(PoolScene, ClearDestroysOnlyIdleCopies) {
    auto pool = pools.CreatePool("OreGold", prefab, 3);
    // A Ref can be asked later whether its object still exists, which a raw pointer to a destroyed
    // object cannot.
    Engine::Ref<Engine::Object> inUse = pool->Get();
    pool->Clear();
    EXPECT_EQ(pool->InactiveCount(), 0u);
    app.Frames(1);
    EXPECT_TRUE(inUse);
    // Gold_0 was taken first, so only Gold_1 and Gold_2 were idle when the pool was cleared.
    EXPECT_EQ(Names(*app.Find("PoolRoot/OreGold")), (std::vector<std::string>{"Gold_0"}));
}

TEST_F(PoolScene, DuplicateIdWarnsAndReturnsTheExistingPool) {
    auto pool = pools.CreatePool("OreGold", prefab, 2);
    auto again = pools.CreatePool("OreGold", prefab, 5);
    EXPECT_EQ(again, pool);
    EXPECT_EQ(pool->InactiveCount(), 2u) << "the existing pool is not refilled";
    EXPECT_EQ(app.log().Count("Pool with ID 'OreGold' already exists. Returning existing pool."), 1u);
    EXPECT_EQ(pools.GetPool("OreGold"), pool);

    // Looking up an unknown id gives null and a warning; it does not create a pool.
    EXPECT_EQ(pools.GetPool("OreSilver"), nullptr);
    EXPECT_TRUE(app.log().Contains("Pool with ID 'OreSilver' not found.", Engine::LogType::Warning));
}

TEST_F(PoolScene, PoolsAndTheirIdleCopiesOutliveTheCoreScene) {
    auto pool = pools.CreatePool("OreGold", prefab, 2);
    Engine::Ref<Engine::Object> taken = pool->Get();
    prefab.reset(); // only the pool holds the loaded template now

    app.LoadScene("CoreScene", kScene); // the next core-scene start of the same run
    app.Frames(1);
    EXPECT_TRUE(taken) << "copies in use live under the root too";
    // A missing template is refused even though the id exists. The duplicate warning is counted
    // once further down, which shows that this call did not log it.
    auto again = pools.CreatePool("OreGold", nullptr, 5);
    EXPECT_EQ(again, nullptr) << "no template, no pool";
    auto next = std::make_shared<Engine::Assets::TemplateAsset>("OreGold", "Gold",
                                                                Engine::Object::CreateDetached("Gold"));
    again = pools.CreatePool("OreGold", next, 5);
    EXPECT_EQ(again, pool);
    EXPECT_EQ(app.log().Count("Pool with ID 'OreGold' already exists. Returning existing pool."), 1u);
    // Two copies were made and one was taken before the reload, so one idle copy remains; the
    // requested 5 is ignored.
    EXPECT_EQ(again->InactiveCount(), 1u);
    ASSERT_NE(again->Get(), nullptr);
    // The line above took the last idle copy, so this call must build a new one from the template
    // that the test released earlier.
    Engine::Object* grown = again->Get();
    ASSERT_NE(grown, nullptr) << "the pool kept its first template alive";
    EXPECT_EQ(grown->parent(), app.Find("PoolRoot/OreGold"));
}

TEST_F(PoolScene, TemplateFromAnUnloadedSceneMakesNoMoreCopies) {
    Engine::Object* effect = app.Find("Effect");
    Engine::Object* holder = app.Find("Holder");
    // A template passed as a scene object is not kept alive by the pool, unlike the shared asset
    // used in the other tests.
    auto pool = pools.CreatePool("ShovelDigEffect", *effect, 1, &holder->transform());
    EXPECT_EQ(Names(*holder), (std::vector<std::string>{"Effect_0"}));
    EXPECT_EQ(app.Find("PoolRoot/ShovelDigEffect"), nullptr) << "a given parent replaces the holder";
    ASSERT_NE(app.Find("Holder/Effect_0/Sparks"), nullptr) << "copies carry the template's children";

    app.LoadScene("Other", R"({"name": "Other", "objects": []})");
    app.Frames(1);
    // The idle copy stood under Holder and went with the old scene, and so did the template. Get
    // can neither reuse nor build a copy, so it returns null and logs an error.
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_TRUE(app.log().Contains("the template of pool 'ShovelDigEffect' is gone", Engine::LogType::Error));
}

TEST_F(PoolScene, DestroyedPoolLeavesItsCopiesInUseHarmless) {
    auto pool = pools.CreatePool("OreGold", prefab, 2);
    pools.CreatePool("OreIron", prefab, 1);
    Engine::Ref<Engine::Object> inUse = pool->Get();
    // The test's own shared pointer is dropped first, since it would keep the pool object alive
    // past DestroyPool.
    pool.reset();
    pools.DestroyPool("OreGold");
    app.Frames(1);
    EXPECT_EQ(app.Find("PoolRoot/OreGold"), nullptr);
    EXPECT_FALSE(inUse) << "the holder went, and the copies with it";
    EXPECT_FALSE(pools.HasPool("OreGold"));
    EXPECT_TRUE(pools.HasPool("OreIron"));
    pools.DestroyPool("OreGold"); // twice is harmless

    auto iron = pools.GetPool("OreIron");
    Engine::Object* copy = iron->Get();
    iron.reset();
    pools.ClearAllPools();
    // Must come before the next frame: the copy goes with its holder, and the raw pointer would
    // dangle after that.
    copy->GetComponent<PoolIdentifier>()->ReturnToPool(); // its pool is gone: nothing happens
    app.Frames(1);
    EXPECT_FALSE(pools.HasPool("OreIron"));
    EXPECT_TRUE(pools.RootTransform()->gameObject().children().empty());
}

} // namespace
