// The game's asset-bundle controller and the unload strategies, offline against shipped manifests.
#include <gtest/gtest.h>

#include "BundleServiceFixture.h"
#include "Common/AssetBundles/AssetBundleController.h"
#include "Common/AssetBundles/AssetBundleMainService.h"
#include "Common/AssetBundles/Unloading/AssetBundleUnloaderService.h"
#include "Common/EventManager/EventManager.h"

namespace {

using namespace Common::AssetBundles;
namespace B = Testing::Bundles;

// An unload condition with a fixed answer that counts how often it was asked, so a test can prove
// that a strategy was skipped.
class Counting : public IUnloadOperation {
public:
    explicit Counting(bool answer) : m_Answer(answer) {}
    bool Check() override {
        ++asked;
        return m_Answer;
    }
    int asked = 0;

private:
    bool m_Answer;
};

// Ships two streaming bundles and both manifests, so the controller and the main service go
// through their own manifest loading instead of being handed parsed data.
class ControllerTest : public Testing::BundleServiceFixture {
protected:
    void SetUp() override {
        // The base goes first: it sets the app offline and creates the runner that the services
        // are given.
        BundleServiceFixture::SetUp();
        // star1 is built by hand because the controller test needs a JSON text beside the sprite.
        // The asset paths are in lower case, while the sprite is later asked for as "1EventStar1",
        // so the lookup must ignore case.
        star1 = Testing::Publish(
            B::Make("star1", {{"assets/editor default resources/assetbundles/content/stars/star1.json",
                               "text", R"({"stars":1})"},
                              {"assets/editor default resources/assetbundles/content/stars/1eventstar1.png",
                               "sprite", B::Png(2, 2)}}));
        star2 = Testing::Publish(B::Star("star2"));
        Ship("star1", star1.bytes);
        Ship("star2", star2.bytes);
        Ship("VersionManifest.json",
             Testing::VersionManifestJson({{"star1", "streaming"}, {"star2", "streaming"}}));
        Ship("BundleManifest.json",
             Testing::BundleManifestJson({{"star1", "", "", star1.hash}, {"star2", "", "", star2.hash}}));
    }
    // Advances until every outcome is in (the shipped manifests come through the HTTP layer's GET).
    void Settle(const std::vector<Testing::Outcome>& outcomes) {
        // The limit of 600 frames turns a lost completion into a failure rather than an endless
        // loop.
        for (int i = 0; i < 600; ++i) {
            bool all = true;
            for (const auto& o : outcomes) {
                all = all && o.done;
            }
            if (all) {
                return;
            }
            app.Frames(1);
        }
        // FAIL only returns from Settle, not from the calling test, so callers still check the
        // outcome themselves.
        FAIL() << "the requests were not answered";
    }
    Testing::Published star1, star2;
};

// Takes the controller from Init through loading, reading assets and a failed request. Two
// requests for one name must give two signals but a single recorded bundle.
TEST_F(ControllerTest, RecordsEachLoadedBundleOnceAndSignalsEveryCompletion) {
    TemplateEvents::EventManager events;
    events.Init();
    auto* controller = Engine::Object::Create("AssetBundleController")->AddComponent<AssetBundleController>();
    // The event manager is assigned by hand, and before Init, since no container fills it in here.
    controller->m_EventManager = &events;
    controller->Init();
    // True straight after Init, before any bundle has been asked for.
    EXPECT_TRUE(controller->IsRequiredBundlesLoaded());
    std::vector<std::string> signalled;
    const TemplateEvents::Listener listener(this);
    events.Subscribe<BundleDownloadSignal, std::string>(
        listener, [&](const std::string& name) { signalled.push_back(name); });
    Engine::LogCapture log;
    controller->AddBundleToLoad("star1");
    controller->AddBundleToLoad("star1");
    for (int i = 0; i < 600 && signalled.size() < 2; ++i) {
        app.Frames(1);
    }
    EXPECT_EQ(signalled, (std::vector<std::string>{"star1", "star1"}));
    EXPECT_EQ(log.Count("Complete load bundle star1."), 2u);
    const auto bundle = controller->GetBundle("star1");
    ASSERT_TRUE(bundle.IsExist());
    // star2 is shipped and listed but was never requested, so being available does not make it
    // recorded.
    EXPECT_FALSE(controller->GetBundle("star2").IsExist());

    EXPECT_EQ(controller->LoadJsonTextFromBundle(bundle.Object(), "stars", "star1.json"), R"({"stars":1})");
    const auto sprite = controller->LoadSpriteFromBundle(bundle.Object(), "stars", "1EventStar1");
    ASSERT_TRUE(sprite.IsExist());
    EXPECT_TRUE(sprite.Object());
    // Two levels of answer: IsExist tells whether there was a bundle to look in, Object whether
    // the sprite was found. An unknown sprite gives true with an empty object, a null bundle gives
    // false, so callers have to check both.
    EXPECT_TRUE(controller->LoadSpriteFromBundle(bundle.Object(), "stars", "Nope").IsExist());
    EXPECT_FALSE(controller->LoadSpriteFromBundle(bundle.Object(), "stars", "Nope").Object());
    EXPECT_FALSE(controller->LoadSpriteFromBundle(nullptr, "stars", "1EventStar1").IsExist());

    log.Clear();
    EXPECT_EQ(controller->LoadJsonTextFromBundle(bundle.Object(), "rooms", "missing.json"), "");
    const auto errors = log.Messages();
    // A missing text logs two lines, first the error from the lookup and then the controller's own
    // message, and the caller gets an empty string.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].message,
              "[AssetBundleController] In method LoadJsonTextFromBundle, cant load json from bundle.");
    EXPECT_EQ(errors[0].type, Engine::LogType::Error);

    // A request for a name the manifest lacks fails; the bundle stays unrecorded.
    log.Clear();
    controller->AddBundleToLoad("star9");
    // No frame is run after the request: the manifests are already known, so the missing name is
    // reported within the call.
    EXPECT_TRUE(log.Contains("can't find asset bundle with name: star9", Engine::LogType::Error));
    EXPECT_TRUE(log.Contains("Show no Internet window!", Engine::LogType::Error));
    EXPECT_FALSE(controller->GetBundle("star9").IsExist());
    // The handler captures locals of this test, so it is removed before they go out of scope.
    events.UnSubscribe<BundleDownloadSignal>(listener);
}

// star1 has two strategies that would both say yes and star2 has one, but only star1 is ever
// loaded. The counters then show which strategies were consulted.
TEST_F(ControllerTest, StrategiesUnloadLoadedBundlesOnlyAndStopAtTheFirstYes) {
    AssetBundleMainService service(false, runner(), true);
    AssetBundleUnloaderService unloader(&service);
    auto yes = std::make_shared<Counting>(true);
    auto never = std::make_shared<Counting>(true);
    auto idle = std::make_shared<Counting>(true);
    unloader.AddUnloadStrategy("star1", yes);
    unloader.AddUnloadStrategy("star1", never);
    unloader.AddUnloadStrategy("star2", idle);
    // Nothing is unloaded before the bundle manifest is known.
    EXPECT_TRUE(unloader.UnloadBundlesByUsingStrategies().empty());
    Engine::LogCapture log;
    service.UnloadBundle("star1", true);
    EXPECT_TRUE(log.Contains("Load bundle manifest firstly", Engine::LogType::Error));

    std::vector<Testing::Outcome> outcomes;
    service.AddBundleToDownload("star1", Record(outcomes, "star1"), nullptr);
    Settle(outcomes);
    ASSERT_TRUE(outcomes[0].result);
    EXPECT_EQ(unloader.UnloadBundlesByUsingStrategies(), std::vector<std::string>{"star1"});
    EXPECT_EQ(yes->asked, 1);
    // The first yes settles the matter for star1, so its second strategy is not consulted.
    EXPECT_EQ(never->asked, 0);
    EXPECT_EQ(idle->asked, 0) << "star2 was never loaded";
    EXPECT_FALSE(service.Contains("star1"));
    // star1 is gone by now, so its strategies no longer apply and a repeated run reports nothing.
    EXPECT_TRUE(unloader.UnloadBundlesByUsingStrategies().empty());
}

} // namespace
