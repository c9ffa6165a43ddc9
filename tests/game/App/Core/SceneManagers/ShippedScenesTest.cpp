// The shipped scene files stage the controllers that the start-up tables name, at their orders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "App/Core/SceneManagers/CoreScene/CoreSceneManager.h"
#include "App/Core/SceneManagers/MetaScene/MetaSceneManager.h"
#include "App/Core/SceneManagers/StartScene/StartSceneManager.h"
#include "App/Meta/Offers/NoAdsOfferController.h"
#include "HeadlessApp.h"
#include "Korvex/Scripts/IMachine.h"
#include "Korvex/Scripts/IProxyEntity.h"
#include "Korvex/Scripts/IStage.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "tests/game/Korvex/FrameLog.h"

namespace {

using Placed = std::vector<std::pair<std::string, int32_t>>;

// The class keys and orders of what the machine placed on the stage `name`.
Placed StageOf(const Korvex::IMachine* machine, const std::string& name) {
    // A null machine or an unknown stage gives an empty list, so a caller sees OrderOf's -1 in a
    // failed expectation instead of a crash.
    Placed out;
    if (!machine) {
        return out;
    }
    const Korvex::IStage* stage = machine->GetStage(name);
    if (!stage) {
        return out;
    }
    for (const auto& [order, entity] : stage->GetControlEntitiesWithOrder()) {
        // typeid on the dereferenced pointer gives the concrete class, not the interface. A class
        // that is not registered falls back to its C++ type name, so it is still listed.
        const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(*entity));
        out.emplace_back(type ? type->key : std::string(typeid(*entity).name()), order);
    }
    return out;
}

// Compares by prefix and returns the first match, so a key that begins several class names would
// give the order of whichever comes first. Orders can be negative, so -1 alone doesn't prove
// absence; Has answers that.
int32_t OrderOf(const Placed& placed, const std::string& key) {
    for (const auto& [name, order] : placed) {
        if (name.rfind(key, 0) == 0) {
            return order;
        }
    }
    return -1;
}
bool Has(const Placed& placed, const std::string& key) {
    for (const auto& entry : placed) {
        if (entry.first.rfind(key, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Adds no scene content of its own, so the scene files that ship are the ones loaded.
struct ShippedScenes : ::testing::Test {
    Testing::HeadlessApp app;
    bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
        // The predicate is called again after the loop, even when it has just returned true, so it
        // should have no side effects.
        for (int i = 0; i < limit && !done(); ++i) {
            app.Frames(1);
        }
        return done();
    }
};

constexpr const char* kCoroutines = "Utils.VelkaTimerSystem.External.TimerManagers.TimerCoroutineManager";
constexpr const char* kUpdates = "Utils.VelkaTimerSystem.External.TimerManagers.TimerUpdateManager";

// One run through all three scenes with a single frame log. Each manager is looked up after its
// scene has loaded, and its machine is read while that scene is still there.
TEST_F(ShippedScenes, EachSceneStagesItsTimerManagersAndTheStartEndsWithTheLocations) {
    Testing::FrameLog log;
    Engine::SceneManager::LoadSceneAsync("StartScene");
    ASSERT_TRUE(RunUntil([&] { return log.FrameOf("init stage: Start final stage") >= 0; }));
    auto* start = Engine::FindObjectOfType<Core::SceneManagers::StartScene::StartSceneManager>();
    ASSERT_NE(start, nullptr);
    // The highest order in these checks; higher orders run later, so the locations come at the end
    // of the stage. The value still fits int32_t, whose maximum is 2147483647.
    EXPECT_EQ(OrderOf(StageOf(start->Machine(), "StartFinalPhase"), "Core.Locations.LocationsController"),
              1000000000);

    // The first run goes on to the meta scene.
    ASSERT_TRUE(RunUntil([&] { return log.FrameOf("postInit stage: Meta init stage") >= 0; }));
    auto* meta = Engine::FindObjectOfType<Core::SceneManagers::MetaScene::MetaSceneManager>();
    ASSERT_NE(meta, nullptr);
    const Placed metaInit = StageOf(meta->Machine(), "MetaSceneInitPhase");
    EXPECT_EQ(OrderOf(metaInit, kCoroutines), -90);
    EXPECT_EQ(OrderOf(metaInit, kUpdates), -80);
    // The offers and the live-ops checks start in the init stage, the offer system after the offers; the
    // stage after it opens the windows they queued.
    for (const auto& [type, order] :
         std::vector<std::pair<std::string, int>>{{"Meta.LiveOpsTest.MetaCalendarTestController", 30},
                                                  {"Meta.LiveOpsTest.MetaLiveopsTestController", 30},
                                                  {"Meta.Offers.NewSomeOfferController", 52},
                                                  {"Meta.Offers.NoAdsPlusOfferController", 53},
                                                  {"Meta.Offers.OfferSystemController", 120}}) {
        EXPECT_EQ(OrderOf(metaInit, type), order) << type;
    }
    // The no-ads offer starts through the proxy that makes its window.
    bool proxied = false;
    // The stage holds the proxy, so StageOf would report the proxy's class and never the offer's.
    // The loop therefore looks for order 51 and checks through GetEntity what the proxy wraps.
    for (const auto& [order, entity] :
         meta->Machine()->GetStage("MetaSceneInitPhase")->GetControlEntitiesWithOrder()) {
        const auto* proxy = dynamic_cast<const Korvex::IProxyEntity*>(entity);
        proxied = proxied || (order == 51 && proxy &&
                              dynamic_cast<const Meta::Offers::NoAdsOfferController*>(proxy->GetEntity()));
    }
    EXPECT_TRUE(proxied);
    // Order 0 is told apart from a controller that is not on the stage, for which OrderOf gives
    // -1.
    EXPECT_EQ(OrderOf(StageOf(meta->Machine(), "MetaSceneWindowPresentationPhase"),
                      "Meta.Offers.WindowPresentationController"),
              0);
    // Lets the meta machine log its last postInit stage before the next load replaces the scene.
    ASSERT_TRUE(RunUntil([&] { return log.FrameOf("postInit stage: Meta window presentation stage") >= 0; }));

    Engine::SceneManager::LoadSceneAsync("CoreScene");
    ASSERT_TRUE(RunUntil([&] { return log.FrameOf("postInit stage: Core init stage") >= 0; }));
    auto* core = Engine::FindObjectOfType<Core::SceneManagers::CoreScene::CoreSceneManager>();
    ASSERT_NE(core, nullptr);
    const Placed coreInit = StageOf(core->Machine(), "CoreSceneInitPhase");
    EXPECT_EQ(OrderOf(coreInit, kUpdates), -80);
    // The routine-driven timers belong to the meta scene only.
    EXPECT_FALSE(Has(coreInit, kCoroutines));
    // The log is not cleared during the test, so this covers the stages of all three scenes.
    EXPECT_FALSE(app.log().Contains("couldn't be found stage"));
}

} // namespace
