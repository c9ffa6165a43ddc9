// Serving requests once the bundle manifest is known: loaded bundles, shipped copies, the cache and the
// download queue with its fall-back, offline (downloads over HTTP are in the server tests).
#include <gtest/gtest.h>

#include "BundleServiceFixture.h"
#include "Common/AssetBundles/AssetBundleConstants.h"
#include "Common/AssetBundles/Data/ManifestData.h"
#include "Common/AssetBundles/Loading/AssetBundleCache.h"
#include "Common/AssetBundles/Loading/BundleLoadingService.h"
#include "engine/bundles/BundleCache.h"

namespace {

using namespace Common::AssetBundles;
using Testing::Outcome;
namespace B = Testing::Bundles;

// Tests the loading service alone, built from a manifest held in memory, so no manifest file or
// controller takes part. Shipped copies come from Ship and cached ones from BundleCache::Store,
// both set up before the request that should find them.
class BundleLoadingTest : public Testing::BundleServiceFixture {
protected:
    // The drained listener goes into the list before the service is built, because the constructor
    // is what receives the list. The listener captures the fixture, so the service must not
    // outlive the test; each test keeps it in a local.
    std::unique_ptr<BundleLoadingService> Service(const std::vector<Dto::AssetDto>& entries,
                                                  bool check = true) {
        Dto::BundleManifestDto dto;
        dto.groups = {{"bundles", entries}};
        DrainedListeners listeners;
        listeners.Add(
            this, [this](const AllBundleLoadingFromServerOnlyComplete& a) { drained.push_back(a.Result()); });
        return std::make_unique<BundleLoadingService>(std::make_shared<BundleManifestData>(dto), runner(),
                                                      check, listeners);
    }
    // The fields are positional: name, file, an empty third field, then the hash.
    static Dto::AssetDto Entry(const std::string& name, const std::string& hash,
                               const std::string& file = "") {
        return {name, file, "", hash};
    }
    // One element per drained event, so comparing with {true} checks both the value and that the
    // event came exactly once.
    std::vector<bool> drained;
};

// No frame is run anywhere in this test, so both answers must come inside AddBundleToLoad itself.
TEST_F(BundleLoadingTest, AStreamingBundleComesFromTheShippedFolderAndIsRecordedUnderItsOwnName) {
    const auto star = Testing::Publish(B::Star("star1"));
    Ship("star1", star.bytes);
    auto service = Service({Entry("star1", star.hash)});
    std::vector<Outcome> outcomes;
    Engine::LogCapture log;
    service->AddBundleToLoad(Entry("star1", star.hash), DownloadType::Streaming, Record(outcomes, "a"),
                             nullptr);
    ASSERT_TRUE(outcomes[0].done) << "at once";
    EXPECT_TRUE(outcomes[0].result);
    EXPECT_EQ(outcomes[0].bundleName, "star1");
    // The log line has no separator between the service name and the bundle name, so the joined
    // text is matched as it is.
    EXPECT_TRUE(log.Contains("BundleLoadingServicestar1 found in streaming by download type"));
    EXPECT_TRUE(service->Contains("star1"));
    // A second request is answered from the collection: the same bundle, no load.
    log.Clear();
    service->AddBundleToLoad(Entry("star1", star.hash), DownloadType::Streaming, Record(outcomes, "b"),
                             nullptr);
    ASSERT_TRUE(outcomes[1].done);
    EXPECT_EQ(outcomes[1].bundle, outcomes[0].bundle);
    // "found in" is common to the streaming and cache lines, so its absence after Clear rules out
    // both lookups.
    EXPECT_FALSE(log.Contains("found in"));
}

// star4 is stored in the cache but never shipped, so the streaming request has to fail its first
// lookup before the cache can answer.
TEST_F(BundleLoadingTest, AMissingShippedCopyGoesOnToTheCacheThenToTheQueue) {
    const auto star = Testing::Publish(B::Star("star4"));
    std::string why;
    ASSERT_TRUE(Engine::Bundles::BundleCache::Store("star4", *Engine::Bundles::Hash128::Parse(star.hash),
                                                    star.bytes, why));
    // The manifest is empty on purpose: each request carries its own entry, and that is enough for
    // AddBundleToLoad.
    auto service = Service({});
    std::vector<Outcome> outcomes;
    Engine::LogCapture log;
    // Upper case in the manifest's hash: the cache still finds the version.
    std::string upper = star.hash;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(c));
    }
    service->AddBundleToLoad(Entry("star4", upper), DownloadType::Streaming, Record(outcomes, "cached"),
                             nullptr);
    ASSERT_TRUE(outcomes[0].done);
    EXPECT_TRUE(outcomes[0].result);
    // The failed streaming lookup is still logged although the request as a whole succeeds from
    // the cache.
    EXPECT_TRUE(log.Contains("Loading error in Streaming Assets"));
    EXPECT_TRUE(log.Contains("BundleLoadingServicestar4 found in cache"));

    // Offline, the queue answers its first bundle at once.
    service->AddBundleToLoad(Entry("star5", std::string(32, 'c')), DownloadType::Download,
                             Record(outcomes, "queued"), nullptr);
    EXPECT_TRUE(log.Contains("BundleLoadingServicestar5 added to loading"));
    // Answered before any frame has run, while the drained event needs one more frame. That gap is
    // why drained is checked both before and after Frames(1).
    ASSERT_TRUE(outcomes[1].done);
    EXPECT_TRUE(drained.empty());
    app.Frames(1);
    EXPECT_FALSE(outcomes[1].result);
    EXPECT_EQ(outcomes[1].bundleName, "star5");
    EXPECT_EQ(drained, std::vector<bool>{true}) << "drained, true even though the download failed";
}

// The expected timeline is star2 during the first AddBundleToLoad call, star3 on frame 1 and the
// drained event on frame 2. The checks between the frames pin each step, so a change in the
// queue's pacing shows up here.
TEST_F(BundleLoadingTest, OfflineTheQueueFallsBackToShippedCopiesOneFrameApartThenDrains) {
    const auto star2 = Testing::Publish(B::Star("star2"));
    const auto star3 = Testing::Publish(B::Star("star3"));
    Ship("star2", star2.bytes);
    Ship("star3", star3.bytes);
    auto service = Service({});
    std::vector<Outcome> outcomes;
    Engine::LogCapture log;
    // "download" type: the shipped copy is only the fall-back.
    service->AddBundleToLoad(Entry("star2", star2.hash), DownloadType::Download, Record(outcomes, "star2"),
                             nullptr);
    service->AddBundleToLoad(Entry("star3", star3.hash), DownloadType::Download, Record(outcomes, "star3"),
                             nullptr);
    EXPECT_TRUE(outcomes[0].done) << "the routine starts at once";
    EXPECT_FALSE(outcomes[1].done);
    app.Frames(1);
    EXPECT_TRUE(outcomes[1].done) << "one frame after the previous";
    EXPECT_TRUE(outcomes[0].result && outcomes[1].result);
    EXPECT_TRUE(log.Contains("star2 error in download, but I found it in streaming"));
    // Both requests are answered by now, yet the event is still to come: it is not raised in the
    // frame that serves the last bundle.
    EXPECT_TRUE(drained.empty());
    app.Frames(1);
    EXPECT_EQ(drained, std::vector<bool>{true});
}

// coin1 is answered inside its own call but keeps the queue busy until the next frame, so star5 is
// still waiting when it is requested again. The repeat is logged as an error, yet its callback is
// kept and runs after the earlier one.
TEST_F(BundleLoadingTest, TwoRequestsForAQueuedNameShareOneHolderAndCompleteInRequestOrder) {
    auto service = Service({});
    std::vector<Outcome> outcomes;
    Engine::LogCapture log;
    int progressCalls = 0;
    // The first request is served at once (offline), so queue the second one while the first waits.
    service->AddBundleToLoad(Entry("coin1", std::string(32, 'a')), DownloadType::Download,
                             Record(outcomes, "first"), [&](const DownloadProgress&) { ++progressCalls; });
    service->AddBundleToLoad(Entry("star5", std::string(32, 'b')), DownloadType::Download,
                             Record(outcomes, "second"), nullptr);
    service->AddBundleToLoad(Entry("star5", std::string(32, 'b')), DownloadType::Download,
                             Record(outcomes, "third"), nullptr);
    EXPECT_TRUE(log.Contains(
        "u have already added this bundle [star5] to load. Callback added to loading this bundle",
        Engine::LogType::Error));
    // With one bundle per frame, star5 is served on frame 1 and the queue drains on frame 2; the
    // third frame would expose a second drained event.
    app.Frames(3);
    // The order list holds the names given to Record, not bundle names, so the two star5 requests
    // can be told apart.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(drained, std::vector<bool>{true});
}

// Covers two kinds of bad manifest data: a name with path parts, refused at once, and a hash that
// does not parse, which fails through the queue. Each request must still get its completion, or
// its caller would wait for ever.
TEST_F(BundleLoadingTest, NamesAndHashesFromTheManifestThatCouldLeaveTheirFoldersFailWithALine) {
    auto service = Service({});
    std::vector<Outcome> outcomes;
    Engine::LogCapture log;
    service->AddBundleToLoad(Entry("../../x", std::string(32, 'a')), DownloadType::Streaming,
                             Record(outcomes, "name"), nullptr);
    ASSERT_TRUE(outcomes[0].done);
    EXPECT_FALSE(outcomes[0].result);
    EXPECT_TRUE(log.Contains("[BundleLoadingService] the bundle name '../../x' can't name a file",
                             Engine::LogType::Error));

    log.Clear();
    // "ZZ" is neither 32 characters long nor hexadecimal. The error is logged during the call, but
    // the outcome is only checked after two frames.
    service->AddBundleToLoad(Entry("star9", "ZZ"), DownloadType::Download, Record(outcomes, "hash"), nullptr);
    EXPECT_TRUE(log.Contains("Hash128.Parse error: ", Engine::LogType::Error));
    app.Frames(2);
    EXPECT_TRUE(outcomes[1].done);
    EXPECT_FALSE(outcomes[1].result);
    // Neither request may leave anything on disk, not even the cache's root folder.
    EXPECT_FALSE(Engine::Files::Exists(app.dataDir() + "/BundleCache"));
    // The cache's name rule: ".sd"/".hd" dropped, then the part after the last slash or backslash.
    EXPECT_EQ(AssetBundleCache::CacheName("bundles/star1.hd"), "star1");
    EXPECT_EQ(AssetBundleCache::CacheName("..\\..\\x"), "x");
    // The part after the last slash is "..", which would step out of the cache folder, so the
    // result is an empty name instead.
    EXPECT_EQ(AssetBundleCache::CacheName("a/.."), "");
    AssetBundleCache cache;
    // A default-built hash stands for no version, so there is no path to give.
    EXPECT_EQ(cache.PathInCache(Engine::Bundles::Hash128(), "star1"), "");
    // "x/star1.sd" loses ".sd" and then "x/", leaving "star1", and the 32 upper-case A's are
    // written in lower case. This is why a manifest hash in either case leads to the same folder.
    EXPECT_EQ(cache.PathInCache(*Engine::Bundles::Hash128::Parse(std::string(32, 'A')), "x/star1.sd"),
              app.dataDir() + "/BundleCache/star1/" + std::string(32, 'a') + "/__data");
}

// The version is put in the cache first, so a Download request can succeed offline without a
// shipped copy.
TEST_F(BundleLoadingTest, UnloadingACachedBundleRemovesItsCachedVersion) {
    const auto star = Testing::Publish(B::Star("star4"));
    const auto hash = *Engine::Bundles::Hash128::Parse(star.hash);
    std::string why;
    ASSERT_TRUE(Engine::Bundles::BundleCache::Store("star4", hash, star.bytes, why));
    auto service = Service({Entry("star4", star.hash)});
    std::vector<Outcome> outcomes;
    service->AddBundleToLoad(Entry("star4", star.hash), DownloadType::Download, Record(outcomes, "a"),
                             nullptr);
    ASSERT_TRUE(outcomes[0].result);
    // The sprite is held across the unload so that its pixels can still be inspected afterwards.
    const auto sprite = outcomes[0].bundle->LoadSprite("1EventStar1");
    Engine::LogCapture log;
    service->UnloadBundle("star4", true);
    // The Russian word means "removed". It is part of the logged text, so the two must stay
    // identical.
    EXPECT_TRUE(log.Contains("Bundle удален [star4]"));
    EXPECT_FALSE(service->Contains("star4"));
    EXPECT_FALSE(Engine::Bundles::BundleCache::IsVersionCached("star4", hash));
    // Holding the sprite does not keep its pixels: unloading with true releases them under a live
    // handle.
    EXPECT_TRUE(sprite->pixels->released);
    log.Clear();
    // Unloading a bundle that is no longer loaded is reported as an error and changes nothing
    // else.
    service->UnloadBundle("star4", true);
    EXPECT_TRUE(log.Contains("cant unload bundle, because it doesn't exist", Engine::LogType::Error));
}

} // namespace
