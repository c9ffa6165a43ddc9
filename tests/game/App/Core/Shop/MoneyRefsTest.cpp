// The price texts: read from "MoneyRefs", replaced by the live-ops "moneyrefs", and the bus's rule that
// lets a scene bean listen to the global live-ops refresh.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "App/Core/MoneyRefs/MoneyRefsController.h"
#include "Common/Balance/BalanceJsonReader.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "HeadlessApp.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"
#include "libs/liveops/Runtime/Serializer/LiveOpsJsonSerializer.h"

namespace Tests::MoneyRefs {
// A scene bean that hears the global refresh and never unsubscribes.
class RefreshListener final : public Engine::Component {
public:
    // The count is static, so it outlives the listener and can still be read after the scene that
    // held it has been unloaded.
    static inline int heard = 0;
};
} // namespace Tests::MoneyRefs

// The string registered here is the name that the scene JSON in the last test gives as "type", so
// the two must stay the same.
DIGSITE_TYPE(Tests::MoneyRefs::RefreshListener, "Tests.MoneyRefs.RefreshListener").Module("Tests");

namespace {

using Core::MoneyRefs::MoneyRefsController;

// Holds a reply whose parameter map is `data` (JSON text), as the live-ops controller takes one.
void Hold(Common::OrvanLiveOps::OrvanLiveOpsContainer& container, const std::string& data) {
    Common::OrvanLiveOps::LiveOpsJsonSerializer reader;
    container.SetDto(Common::OrvanLiveOps::OrvanLiveOpsResponseDto("", "", reader.Parse(data)));
}

class MoneyRefsTest : public ::testing::Test {
protected:
    // The scene has to be loaded before the controller can be found, and its four dependencies are
    // set by hand before any test calls Init. The pointer in `prices` belongs to the scene, not to
    // the fixture.
    MoneyRefsTest() {
        bus.Init();
        app.LoadScene(
            "Meta",
            R"({"objects":[{"name":"Prices","components":[{"type":"Core.MoneyRefs.MoneyRefsController"}]}]})");
        prices = app.Find("Prices")->GetComponent<MoneyRefsController>();
        prices->m_AssetLoader = &loader;
        prices->m_BalanceReader = &reader;
        prices->m_EventManager = &bus;
        prices->m_LiveOpsContainer = &liveOps;
    }
    // The asset text must be in place before Init runs, because Init is what reads it. Live-ops
    // parameters that should count at the start have to be held before this call too.
    void Start(const std::string& asset) {
        app.AddContent("Balance/MoneyRefs.json", asset);
        prices->Init();
    }
    std::string Text(int id) {
        auto entry = prices->GetOfferRefDto(id);
        return entry.IsExist() ? entry.Object().En() : "<none>";
    }

    // Members are destroyed in reverse order, so the bus, declared ahead of the app, is still
    // there while the scene's components are torn down.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    Common::Balance::BalanceJsonReader reader;
    Common::OrvanLiveOps::OrvanLiveOpsContainer liveOps;
    MoneyRefsController* prices = nullptr;
};

TEST_F(MoneyRefsTest, TheFirstEntryOfANumberWinsAndTheDuplicateIsLoggedOnce) {
    Start(R"({"refs":[{"id":1,"en":"$0.99"},{"id":1,"en":"$5"},{"id":2,"en":"$1.99"}]})");
    EXPECT_EQ(Text(1), "$0.99");
    EXPECT_EQ(Text(2), "$1.99");
    EXPECT_EQ(Text(3), "<none>");
    // Number 1 comes twice, as "$0.99" and then "$5". The later entry is dropped with a single log
    // line, and number 2 after it is still read.
    EXPECT_EQ(app.log().Count("key 1 already added in offerRefs"), 1u);
}

TEST_F(MoneyRefsTest, ALiveOpsListAtStartReplacesTheAssetEntirely) {
    Hold(liveOps, R"({"moneyrefs":{"refs":[{"id":2,"en":"2 EUR"}]}})");
    Start(R"({"refs":[{"id":1,"en":"$0.99"},{"id":2,"en":"$1.99"}]})");
    EXPECT_EQ(Text(1), "<none>");
    EXPECT_EQ(Text(2), "2 EUR");
}

TEST_F(MoneyRefsTest, ARefreshReplacesTheTableOrKeepsItWhenItHasNoList) {
    Start(R"({"refs":[{"id":1,"en":"$0.99"},{"id":2,"en":"$1.99"}]})");
    // No parameters held yet, then parameters without "moneyrefs": the reason's name, the table kept.
    bus.TriggerEvent<Common::OrvanLiveOps::UpdateLiveopsSignal>();
    EXPECT_TRUE(app.log().Contains("NotSet", Engine::LogType::Error));
    Hold(liveOps, R"({"other":1})");
    bus.TriggerEvent<Common::OrvanLiveOps::UpdateLiveopsSignal>();
    EXPECT_TRUE(app.log().Contains("NotContain", Engine::LogType::Error));
    // This has to be checked before the good refresh below, since the log keeps its earlier lines
    // and the text would be found from then on.
    EXPECT_FALSE(app.log().Contains("liveops updated!"));
    EXPECT_EQ(Text(1), "$0.99");
    Hold(liveOps, R"({"moneyrefs":{"refs":[{"id":2,"en":"$2.49"}]}})");
    bus.TriggerEvent<Common::OrvanLiveOps::UpdateLiveopsSignal>();
    EXPECT_TRUE(app.log().Contains("liveops updated!"));
    // A refresh replaces just as the start does: number 1 is missing from the new list and
    // disappears, while number 2 goes from "$1.99" to "$2.49".
    EXPECT_EQ(Text(1), "<none>");
    EXPECT_EQ(Text(2), "$2.49");
}

TEST_F(MoneyRefsTest, AnUnreadableAssetLeavesAnEmptyTable) {
    // The four inputs are an empty text, a number too large for a double (1e999), JSON that is cut
    // off, and a bare string where an object is expected.
    for (const char* bad : {"", "{\"refs\":[{\"id\":1e999,\"en\":\"x\"}]}", "{\"refs\":[", "\"refs\""}) {
        // The asset is released and the table emptied in each round, so neither a cached text nor
        // an earlier entry can decide the result of the next input.
        loader.UnloadResourceImmediate(ResourceManager::Runtime::StringKeyEvaluator("MoneyRefs"));
        prices->SetList({});
        Start(bad);
        EXPECT_EQ(Text(1), "<none>") << bad;
    }
    // The log is searched once after the loop, so this proves the message for at least one of the
    // inputs, not for each of them.
    EXPECT_TRUE(app.log().Contains("offer_refs balance not read"));
}

TEST_F(MoneyRefsTest, OnLiveOpsLoadedAddsOnlyTheMissingNumbers) {
    Start(R"({"refs":[{"id":1,"en":"$0.99"}]})");
    // Unlike a refresh, this call merges: number 1 is taken and keeps "$0.99" over "one", while
    // number 4 is free and is added.
    prices->OnLiveOpsLoaded({{{1, "one"}, {4, "$3.99"}}});
    EXPECT_EQ(Text(1), "$0.99");
    EXPECT_EQ(Text(4), "$3.99");
}

// The live-ops refresh is raised by a global controller for the whole run. A scene bean that heard it is
// gone with its scene, and the bus drops its handler instead of calling into freed memory.
TEST_F(MoneyRefsTest, ASceneBeanThatHeardTheGlobalRefreshIsDroppedWithItsScene) {
    Tests::MoneyRefs::RefreshListener::heard = 0;
    Engine::Scene* core = app.LoadScene(
        "Core", R"({"objects":[{"name":"L","components":[{"type":"Tests.MoneyRefs.RefreshListener"}]}]})");
    auto* listener = app.Find("L")->GetComponent<Tests::MoneyRefs::RefreshListener>();
    // The listener is passed as the owner of the handler. The lambda captures nothing and touches
    // only the static count, so a call made after the listener is gone would show up as a higher
    // number.
    bus.Subscribe<Common::OrvanLiveOps::UpdateLiveopsSignal>(
        listener, [] { ++Tests::MoneyRefs::RefreshListener::heard; });
    bus.TriggerEvent<Common::OrvanLiveOps::UpdateLiveopsSignal>();
    EXPECT_EQ(Tests::MoneyRefs::RefreshListener::heard, 1);
    Engine::SceneManager::UnloadScene(core);
    // The frames give any destruction that is put off past the unload call time to finish before
    // the next trigger.
    app.Frames(2);
    bus.TriggerEvent<Common::OrvanLiveOps::UpdateLiveopsSignal>();
    EXPECT_EQ(Tests::MoneyRefs::RefreshListener::heard, 1);
    // The next scene's listener hears it again.
    app.LoadScene("Core",
                  R"({"objects":[{"name":"L","components":[{"type":"Tests.MoneyRefs.RefreshListener"}]}]})");
    bus.Subscribe<Common::OrvanLiveOps::UpdateLiveopsSignal>(
        app.Find("L")->GetComponent<Tests::MoneyRefs::RefreshListener>(),
        [] { ++Tests::MoneyRefs::RefreshListener::heard; });
    bus.TriggerEvent<Common::OrvanLiveOps::UpdateLiveopsSignal>();
    // One call from each listener's lifetime makes 2. A handler left over from the first scene
    // would have made it 3.
    EXPECT_EQ(Tests::MoneyRefs::RefreshListener::heard, 2);
}

} // namespace
