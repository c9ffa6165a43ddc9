/*
 * Checks how the destroyer picks between two ways of getting rid of an object: one with a pool
 * component is handed to that component's return action, any other is destroyed by the engine.
 * Engine destruction waits for the end of the frame, so the tests hold a Ref, step one frame and
 * then look at whether the object is still there.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Common/Plugins/EngineObjectTools.h"
#include "Common/Spawner/ObjectDestroyer.h"
#include "HeadlessApp.h"
#include "Utils/SmartPool/PoolItemHooks.h"
#include "engine/core/World.h"

namespace {

// Stands in for a pool item. Until SetReturnInPool is called the action is an empty std::function,
// which is the state the orphan test relies on.
struct Pooled : Engine::Component, SceneUtils::Utils::IPoolReturner {
    std::function<void()> action;
    const std::function<void()>& ReturnInPool() const override { return action; }
    void SetReturnInPool(std::function<void()> a) override { action = std::move(a); }
};

struct Plain : Engine::Component {};

class Destroyer : public ::testing::Test {
protected:
    void SetUp() override { app.LoadScene("S", R"({"objects":[]})"); }
    Testing::HeadlessApp app;
    Common::Spawner::ObjectDestroyer destroyer;
};

TEST_F(Destroyer, PooledObjectsGoBackThroughTheirAction) {
    Engine::Object* object = Engine::Object::Create("Item");
    auto* pooled = object->AddComponent<Pooled>();
    int returned = 0;
    pooled->SetReturnInPool([&] { ++returned; });
    Engine::Ref<Engine::Object> ref(object);
    destroyer.Destroy(object);
    app.Frames(1);
    EXPECT_EQ(returned, 1);
    // The action takes the place of destruction, so the object outlives the frame.
    EXPECT_TRUE(ref.IsNotNull());
}

TEST_F(Destroyer, PooledObjectWithoutActionStaysActiveWithoutAWord) {
    Engine::Object* object = Engine::Object::Create("Orphan");
    object->AddComponent<Pooled>();
    Engine::Ref<Engine::Object> ref(object);
    // Emptied first, so the check at the end sees only what Destroy and the frame after it have
    // logged.
    app.log().Clear();
    destroyer.Destroy(object);
    app.Frames(1);
    ASSERT_TRUE(ref.IsNotNull());
    // An empty action is not called, as that would throw std::bad_function_call. The object is not
    // destroyed either and simply stays as it was.
    EXPECT_TRUE(ref->activeSelf());
    EXPECT_TRUE(app.log().Messages().empty());
}

TEST_F(Destroyer, OtherObjectsAreDestroyedAtTheEndOfTheFrame) {
    Engine::Object* object = Engine::Object::Create("Rock");
    object->AddComponent<Plain>();
    Engine::Ref<Engine::Object> ref(object);
    destroyer.Destroy(object);
    // Still alive in the same frame: code running after Destroy can use the object until the frame
    // ends.
    EXPECT_TRUE(Common::Plugins::EngineObjectTools::IsNotNull(ref));
    app.Frames(1);
    EXPECT_TRUE(Common::Plugins::EngineObjectTools::IsNull(ref));
    destroyer.Destroy(nullptr); // nothing to do
}

TEST_F(Destroyer, DestroyComponentKeepsTheObject) {
    Engine::Object* object = Engine::Object::Create("Lamp");
    auto* plain = object->AddComponent<Plain>();
    // Separate Refs for component and owner show which of the two went.
    Engine::Ref<Plain> component(plain);
    Engine::Ref<Engine::Object> ref(object);
    destroyer.DestroyComponent(plain);
    app.Frames(1);
    EXPECT_TRUE(component.IsNull());
    EXPECT_TRUE(ref.IsNotNull());
    EXPECT_EQ(ref->GetComponent<Plain>(), nullptr);
}

TEST(EngineObjectTools, NoneAndDestroyedCountAsNull) {
    using Common::Plugins::EngineObjectTools;
    // The cast gives the null a pointer type, so this checks the raw pointer while the next line
    // checks an empty Ref.
    EXPECT_TRUE(EngineObjectTools::IsNull(static_cast<const Engine::EngineObject*>(nullptr)));
    EXPECT_TRUE(EngineObjectTools::IsNull(Engine::Ref<Engine::Object>()));
    Testing::HeadlessApp app;
    app.LoadScene("S", R"({"objects":[]})");
    Engine::Object* object = Engine::Object::Create("X");
    EXPECT_TRUE(EngineObjectTools::IsNotNull(object));
    Engine::Ref<Engine::Object> ref(object);
    Engine::Destroy(object);
    app.Frames(1);
    EXPECT_TRUE(EngineObjectTools::IsNull(ref));
}

} // namespace
