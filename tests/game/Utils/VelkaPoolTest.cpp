/*
 * Checks a pool that copies a template component, hands the copies out and takes them back. Pop
 * switches an item on and calls its pop hooks; the item goes back through the pool or through the
 * action stored in it. Piece counts its hook calls, so the tests can compare them with the pool's
 * own counts.
 */
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "Utils/VelkaPoolSystem/VelkaPool.h"
#include "engine/reflect/Type.h"

namespace VelkaPoolTests {

using namespace Utils::VelkaPoolSystem;

struct Piece : Engine::Component, IVelkaPoolPopListener, IVelkaPoolReturner {
    // Set through SetReturnInPool and handed out by ReturnInPool, so an item can be given back
    // without knowing its pool.
    std::function<void()> action;
    int beforePop = 0;
    int popped = 0;
    int beforeReturn = 0;
    int afterReturn = 0;
    void BeforePop() override { ++beforePop; }
    void OnPopFromPool() override { ++popped; }
    const std::function<void()>& ReturnInPool() const override { return action; }
    void SetReturnInPool(std::function<void()> a) override { action = std::move(a); }
    void BeforeReturn() override { ++beforeReturn; }
    void AfterReturn() override { ++afterReturn; }
};

} // namespace VelkaPoolTests

// The type is registered at global scope, which is why Piece lives in a named namespace and not in
// the unnamed one below.
DIGSITE_TYPE(VelkaPoolTests::Piece, "Tests.VelkaPiece").Module("Tests");

namespace VelkaPoolTests {
namespace {

class VelkaPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.LoadScene("S", R"({"objects":[{"name":"Pool"}]})");
        parent = &app.Find("Pool")->transform();
        // The template is not part of the scene; the fixture owns it, and templ points into it.
        // Members are destroyed in reverse order, so it goes before the app.
        prototype = Engine::Object::CreateDetached("Proto");
        templ = prototype->AddComponent<Piece>();
    }
    Testing::HeadlessApp app;
    Engine::Transform* parent = nullptr;
    std::unique_ptr<Engine::Object> prototype;
    Piece* templ = nullptr;
};

TEST_F(VelkaPoolTest, MakesItsItemsSwitchedOffUnderTheParent) {
    VelkaPool<Piece> pool(templ, parent, 3);
    EXPECT_EQ(pool.TotalSize(), 3);
    EXPECT_EQ(parent->childCount(), 3u);
    for (const auto& node : pool.Nodes()) {
        EXPECT_FALSE(node->gameObject().activeSelf());
        EXPECT_EQ(node->transform().parent(), parent);
    }
    EXPECT_EQ(pool.OutPoolCount(), 0);
    // This count is one below the number of free items: three free give 2, and an empty pool gives
    // -1.
    EXPECT_EQ(pool.InPoolLeftCount(), 2);
    EXPECT_EQ(pool.Parent(), parent);
}

TEST_F(VelkaPoolTest, TakesGrowByTheStrategyAndNeverRepeatAnItem) {
    // Two items serve the first two takes. The third finds none free and adds ten, so the total
    // becomes 12.
    VelkaPool<Piece> pool(templ, parent, 2, std::make_unique<AddTenEnsureCapacityCount>());
    std::set<Piece*> out;
    for (int i = 0; i < 3; ++i) {
        Piece* p = pool.Pop();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->gameObject().activeSelf());
        EXPECT_EQ(p->beforePop, 1);
        EXPECT_EQ(p->popped, 1);
        EXPECT_TRUE(out.insert(p).second) << "handed out twice";
    }
    EXPECT_EQ(pool.TotalSize(), 12);
    EXPECT_EQ(pool.OutPoolCount(), 3);

    // Giving one back twice frees it once: the next two takes are different items.
    Piece* back = *out.begin();
    back->ReturnInPool()();
    back->ReturnInPool()();
    // The hooks run on each return, even a repeated one, but the number out drops only once, from
    // 3 to 2.
    EXPECT_EQ(back->beforeReturn, 2);
    EXPECT_EQ(back->afterReturn, 2);
    EXPECT_FALSE(back->gameObject().activeSelf());
    EXPECT_EQ(pool.OutPoolCount(), 2);
    Piece* first = pool.Pop();
    Piece* second = pool.Pop();
    // The returned item is reused first. A second return that freed it again would hand it out
    // twice here.
    EXPECT_EQ(first, back);
    EXPECT_NE(second, back);
    EXPECT_EQ(pool.OutPoolCount(), 4);
}

TEST_F(VelkaPoolTest, GrowsOneAtATimeByDefault) {
    // Starting from nothing, each take that finds no free item adds one, so two takes give a total
    // of 2.
    VelkaPool<Piece> pool(templ, parent, 0);
    EXPECT_EQ(pool.InPoolLeftCount(), -1);
    Piece* a = pool.Pop();
    Piece* b = pool.Pop();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.TotalSize(), 2);
    pool.ReturnInPool(a);
    pool.ReturnInPool(a);
    EXPECT_EQ(pool.OutPoolCount(), 1);
    // The free item is used before the pool grows, so the total stays at 2.
    EXPECT_EQ(pool.Pop(), a);
    EXPECT_EQ(pool.TotalSize(), 2);
}

} // namespace
} // namespace VelkaPoolTests
