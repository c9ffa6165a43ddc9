// The bundle demonstration scene as shipped, offline: its handlers' lines, the drained event, and the
// unload strategy five seconds in.
#include <gtest/gtest.h>

#include "BundleServiceFixture.h"
#include "engine/core/Paths.h"
#include "engine/ui/Image.h"

namespace {

namespace B = Testing::Bundles;

// Runs the real scene file and judges it by its log lines and by the sprites in its slots. Tests
// that need other content put it in the overlay before Open, since the scene starts its requests
// on its own.
class DemoSceneTest : public Testing::BundleServiceFixture {
protected:
    void Open() {
        const auto scene = Engine::Paths::ReadContent("Scenes/BundleDemoScene.json");
        ASSERT_TRUE(scene);
        app.LoadScene("BundleDemoScene", *scene);
    }
    // Hides the shipped bundles (an empty file is no bundle).
    void HideShippedBundles() {
        // The overlay takes precedence over the shipped content, so an empty file hides the real
        // bundle without touching it.
        for (const char* name : {"star1", "star2", "star3"}) {
            Ship(name, "");
        }
    }
    Engine::UI::Image* ImageAt(const std::string& path) {
        auto* object = app.Find(path);
        // Gives null both when the path is missing and when the object has no Image.
        return object ? object->GetComponent<Engine::UI::Image>() : nullptr;
    }
};

// Every manifest entry is well formed, but no bundle can be had from the network, the cache or the
// shipped folder. Each handler must report its own failure, and the drained event still says True,
// because it tells that the queue was worked through and not that the loads succeeded.
TEST_F(DemoSceneTest, OfflineWithoutBundlesEveryHandlerFailsThenTheQueueDrainsTrue) {
    HideShippedBundles();
    Ship("VersionManifest.json",
         Testing::VersionManifestJson({{"star1"}, {"star3"}, {"star4"}, {"star5"}, {"coin1"}}));
    // The hashes are valid in form but belong to no real bundle, so each request gets past parsing
    // and fails only when the bundle is looked for.
    Ship("BundleManifest.json",
         Testing::BundleManifestJson({{"star1", "download", "", std::string(32, '1')},
                                      {"star3", "download", "", std::string(32, '3')},
                                      {"star4", "download", "", std::string(32, '4')},
                                      {"star5", "download", "", std::string(32, '5')},
                                      {"coin1", "download", "", std::string(32, 'c')}}));
    Engine::LogCapture log;
    Open();
    app.Seconds(2);
    for (const char* name : {"star1", "star3", "star4", "star5", "coin1"}) {
        EXPECT_TRUE(log.Contains(std::string("Show no Internet window! ") + name, Engine::LogType::Error))
            << name;
    }
    EXPECT_EQ(log.Count("Completed! True"), 1u);
    // Find gives positions in the log, so this checks that the event comes after the failure of
    // coin1, the last bundle in the list.
    EXPECT_GT(log.Find("Completed! True"), log.Find("Show no Internet window! coin1"));
    EXPECT_TRUE(log.Contains("unload strategy set to True"));
}

// An empty version manifest hides the shipped one, so no request can reach the download queue. The
// event then says False, and only once, although five handlers fail.
TEST_F(DemoSceneTest, WithNoManifestAnywhereTheHandlersFailAndTheDrainedEventSaysFalseOnce) {
    Ship("VersionManifest.json", "");
    Engine::LogCapture log;
    Open();
    app.Seconds(2);
    EXPECT_EQ(log.Count("Completed! False"), 1u);
    EXPECT_FALSE(log.Contains("Completed! True"));
    for (const char* name : {"star1", "star3", "star4", "star5", "coin1"}) {
        EXPECT_TRUE(log.Contains(std::string("Show no Internet window! ") + name, Engine::LogType::Error))
            << name;
    }
}

// The strategy runs in this test and the next; the only difference is whether the button has
// loaded star2 by then.
TEST_F(DemoSceneTest, FiveSecondsInTheStrategyUnloadsStar2OnlyWhenItWasLoaded) {
    // The shipped manifests and bundles as they are.
    Engine::LogCapture log;
    Open();
    app.Seconds(1);
    auto* star1 = ImageAt("Canvas/Slots/star1/Star");
    ASSERT_TRUE(star1 && star1->sprite()) << "star1 is shipped";
    EXPECT_EQ(star1->sprite()->key,
              "bundle:star1/assets/editor default resources/assetbundles/content/stars/1eventstar1.png");
    EXPECT_TRUE(ImageAt("Canvas/Slots/star3/Cover")->sprite());
    EXPECT_FALSE(ImageAt("Canvas/Slots/star2/Star")->sprite()) << "star2 waits for the button";
    // Command returns an error text, so an empty string means the click was carried out.
    ASSERT_EQ(app.Command("click Canvas/DownloadAgainButton"), "");
    app.Frames(2);
    auto* star2 = ImageAt("Canvas/Slots/star2/Star");
    ASSERT_TRUE(star2->sprite());
    // Kept aside so the pixels can be checked after the unload, whatever the slot shows by then.
    const auto sprite = star2->sprite();
    // One second, two frames and these 4.5 seconds come to just over 5.5, past the five-second
    // mark.
    app.Seconds(4.5);
    EXPECT_TRUE(log.Contains("UnloadBundlesByUsingStrategies"));
    EXPECT_TRUE(sprite->pixels->released) << "star2 was unloaded with its objects";
    // star1 is still loaded, so its pixels must survive: the strategy picks one bundle and does
    // not clear them all.
    EXPECT_FALSE(star1->sprite()->pixels->released);
}

TEST_F(DemoSceneTest, WithoutTheButtonNothingIsUnloaded) {
    Engine::LogCapture log;
    Open();
    app.Seconds(6);
    EXPECT_TRUE(log.Contains("UnloadBundlesByUsingStrategies"));
    // The strategy pass did run, as the line before shows, but star2 was never loaded, so no
    // removal is logged.
    EXPECT_FALSE(log.Contains("Bundle удален"));
    EXPECT_FALSE(ImageAt("Canvas/Slots/star1/Star")->sprite()->pixels->released);
}

} // namespace
