// The asset-bundle service against a real HTTP server: the manifest fetches and their fall-backs, the
// downloads into the cache, and every kind of bad reply each endpoint can give.
#include <gtest/gtest.h>

#include <filesystem>

#include "BundleServiceFixture.h"
#include "Common/AssetBundles/AssetBundleMainService.h"
#include "LocalHttpServer.h"
#include "engine/bundles/BundleCache.h"
#include "engine/net/NetworkSettings.h"

namespace {

using namespace Common::AssetBundles;
using Testing::HttpReply;
using Testing::Outcome;
namespace B = Testing::Bundles;
namespace fs = std::filesystem;

// The part digsite is the content_app_name that SetUp writes into the network settings, so the two
// must change together.
const std::string kVersionPath = "/api/manifest/digsite/Linux/0.1.0";
// The final 7 is the version that VersionManifest() puts into its reply. The service can ask for
// this path only after it has read that reply.
const std::string kBundlesPath = "/api/bundles/digsite/Linux/7";

// Shared ground for the tests below: a local server, network settings that point at it, and the
// archive star4 ready for download. The manifests themselves are not served by SetUp, so each test
// chooses good, bad or no replies for them.
class ServiceServerTest : public Testing::BundleServiceFixture {
protected:
    void SetUp() override {
        BundleServiceFixture::SetUp();
        Engine::Net::Reachability::Set(2);
        const std::string file =
            app.dataDir() + "/../" + fs::path(app.dataDir()).filename().string() + "-network.json";
        // The settings file lies beside the data directory, not in it, so TearDown has to remove
        // it by its own path.
        network = app.dataDir() + "-network.json";
        ASSERT_TRUE(Engine::Files::WriteAtomic(network, R"({"content_server_url": ")" + server.Url("") +
                                                            R"(", "content_app_name": "digsite"})"));
        Engine::Net::NetworkSettings::UseFile(network);
        // Publish gives the archive's bytes together with their hash. The server hands out the
        // bytes and the manifest names the hash, and a download is accepted only when the two
        // agree.
        star4 = Testing::Publish(B::Star("star4"));
        server.Serve("/b/star4", HttpReply::Ok(star4.bytes, "application/octet-stream"));
    }
    void TearDown() override {
        // The steps of SetUp are undone in reverse: the settings let go of the file before it is
        // deleted, and the base class comes last.
        Engine::Net::NetworkSettings::UseFile("");
        fs::remove(network);
        BundleServiceFixture::TearDown();
    }
    std::string VersionManifest() const { return Testing::VersionManifestJson({{"star4", "download"}}, "7"); }
    // Without arguments the manifest is a correct one for star4. A test can pass another hash or
    // name to spoil just that value, while the address stays /b/star4.
    std::string BundleManifest(const std::string& hash = "", const std::string& name = "star4") const {
        return Testing::BundleManifestJson(
            {{name, "download", server.Url("/b/star4"), hash.empty() ? star4.hash : hash}});
    }
    // The hash of star4 is read when this is called, so a test that replaces star4 must do so
    // first. Calling it again puts both good replies back after a test has replaced one of them.
    void ServeGoodManifests() {
        server.Serve(kVersionPath, HttpReply::Ok(Testing::Reply(VersionManifest())));
        server.Serve(kBundlesPath, HttpReply::Ok(Testing::Reply(BundleManifest())));
    }
    // Requests `name` from a new service and runs frames until it is answered (at most `seconds`).
    Outcome RequestAndWait(AssetBundleMainService& service, const std::string& name, double seconds = 30) {
        // The list is indexed before the first frame runs, which relies on Record adding its entry
        // at the moment it is called.
        std::vector<Outcome> outcomes;
        service.AddBundleToDownload(name, Record(outcomes, name),
                                    [this](const DownloadProgress& p) { progress.push_back(p.Progress); });
        // A second counts as 60 frames, so the default of 30 allows at most 1800. A bundle that is
        // answered sooner ends the loop at once.
        for (int frame = 0; frame < seconds * 60 && !outcomes[0].done; ++frame) {
            app.Frames(1);
        }
        EXPECT_TRUE(outcomes[0].done) << name << " was not answered";
        return outcomes[0];
    }

    Testing::LocalHttpServer server;
    std::string network;
    // Manifests take their hash from here when they are built, and tests compare the cached file
    // with its bytes.
    Testing::Published star4;
    std::vector<float> progress;
};

TEST_F(ServiceServerTest, DownloadsABundleIntoTheCacheAndSavesBothManifests) {
    ServeGoodManifests();
    AssetBundleMainService service(false, runner(), true);
    Engine::LogCapture log;
    const Outcome got = RequestAndWait(service, "star4");
    ASSERT_TRUE(got.result) << "no download";
    EXPECT_EQ(got.bundleName, "star4");
    EXPECT_TRUE(log.Contains("[VersionManifestLoader] Download from: " + server.Url(kVersionPath)));
    EXPECT_TRUE(log.Contains("[BundleManifestLoader] download testing bundles: False"));
    EXPECT_TRUE(log.Contains("Successful download for [star4]"));
    // One request shows that the first attempt was enough; a failing fetch would be tried twice.
    ASSERT_EQ(server.Requests(kVersionPath).size(), 1u);
    EXPECT_EQ(server.Requests(kVersionPath)[0].query, "cohort=&test=0");
    EXPECT_EQ(server.Requests(kBundlesPath)[0].query, "cohort=&test=0");
    EXPECT_EQ(server.Count("/b/star4"), 1u);
    // The cache path is made of the name in the manifest and the hash, and the data file holds the
    // archive exactly as it was sent.
    EXPECT_EQ(Engine::Files::ReadText(app.dataDir() + "/BundleCache/star4/" + star4.hash + "/__data"),
              star4.bytes);
    // Both sides are parsed before they are compared, so indentation does not matter. What is
    // saved is the data alone, without the status and error that Reply wraps round it.
    EXPECT_EQ(nlohmann::json::parse(Saved("VersionManifest.json")), nlohmann::json::parse(VersionManifest()));
    EXPECT_EQ(nlohmann::json::parse(Saved("BundleManifest.json")), nlohmann::json::parse(BundleManifest()));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);

    // A later run (a new service) finds the version in the cache: no bundle request.
    AssetBundleMainService later(false, runner(), true);
    // Without this the log would still hold the first service's lines; after it, the cache line
    // can come only from the later one.
    log.Clear();
    ASSERT_TRUE(RequestAndWait(later, "star4").result);
    EXPECT_TRUE(log.Contains("BundleLoadingServicestar4 found in cache"));
    // The server counts over the whole test, so a total still at 1 means that the second service
    // sent no bundle request.
    EXPECT_EQ(server.Count("/b/star4"), 1u);
}

TEST_F(ServiceServerTest, RequestsWaitingForTheManifestShareOneDownloadAndCompleteWithTheOwnName) {
    // The archive's own name differs from the manifest's.
    const auto renamed = Testing::Publish(B::Star("star4-hd"));
    // The replacement comes before ServeGoodManifests, so that the manifest carries the hash of
    // the renamed archive. With the old hash the download would be refused.
    star4 = renamed;
    server.Serve("/b/star4", HttpReply::Ok(renamed.bytes, "application/octet-stream"));
    ServeGoodManifests();
    AssetBundleMainService service(false, runner(), true);
    std::vector<Outcome> outcomes;
    int secondProgress = 0;
    service.AddBundleToDownload("star4", Record(outcomes, "first"), nullptr);
    service.AddBundleToDownload("star4", Record(outcomes, "second"),
                                [&](const DownloadProgress&) { ++secondProgress; });
    // It is enough to wait for the second request, because requests are answered in the order they
    // were made, as the check of order confirms.
    for (int frame = 0; frame < 60 * 30 && !outcomes[1].done; ++frame) {
        app.Frames(1);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(server.Count("/b/star4"), 1u);
    EXPECT_EQ(server.Count(kVersionPath), 1u);
    EXPECT_EQ(outcomes[0].bundleName, "star4-hd") << "a download completes with the bundle's own name";
    // Both requests receive the same bundle object, not a copy each, so unloading it affects both
    // holders.
    EXPECT_EQ(outcomes[1].bundle, outcomes[0].bundle);
    EXPECT_EQ(secondProgress, 0) << "the second request's progress action is dropped";
    // The collection holds it under its own name, the cache under the manifest's.
    EXPECT_TRUE(service.Contains("star4-hd"));
    EXPECT_TRUE(Engine::Bundles::BundleCache::IsVersionCached(
        "star4", *Engine::Bundles::Hash128::Parse(renamed.hash)));
    // Unloading goes by the bundle's own name, star4-hd, although the request was made for star4.
    service.UnloadBundle("star4-hd", true);
    EXPECT_FALSE(service.Contains("star4-hd"));
}

// Unloading removes the bundle from memory and from the disk cache as well. The second request
// therefore can't be met locally and raises the count of downloads from 1 to 2.
TEST_F(ServiceServerTest, UnloadingADownloadedBundleDropsItsCachedVersionSoTheNextRequestDownloadsAgain) {
    ServeGoodManifests();
    AssetBundleMainService service(false, runner(), true);
    ASSERT_TRUE(RequestAndWait(service, "star4").result);
    Engine::LogCapture log;
    service.UnloadBundle("star4", true);
    EXPECT_TRUE(log.Contains("Bundle удален [star4]"));
    EXPECT_FALSE(
        Engine::Bundles::BundleCache::IsVersionCached("star4", *Engine::Bundles::Hash128::Parse(star4.hash)));
    ASSERT_TRUE(RequestAndWait(service, "star4").result);
    EXPECT_EQ(server.Count("/b/star4"), 2u);
}

TEST_F(ServiceServerTest, WithoutTheServerTheSavedThenTheShippedManifestsServe) {
    server.Serve(kVersionPath, HttpReply::Status(500));
    server.Serve("/api/bundles/digsite/Linux/0.1.0", HttpReply::Status(500));
    // Nothing saved: the shipped manifests (content/Linux) name star1, shipped too.
    AssetBundleMainService service(false, runner(), true);
    Engine::LogCapture log;
    ASSERT_TRUE(RequestAndWait(service, "star1").result);
    // The service gives the server two tries before it turns to local copies, so a failing path is
    // asked exactly twice.
    EXPECT_EQ(server.Count(kVersionPath), 2u) << "two attempts";
    EXPECT_TRUE(log.Contains("Error [", Engine::LogType::Error));
    EXPECT_TRUE(log.Contains("] try: 2", Engine::LogType::Error));
    EXPECT_TRUE(log.Contains("Total error [", Engine::LogType::Error));
    EXPECT_TRUE(log.Contains("found version manifest in streaming"));
    EXPECT_TRUE(log.Contains("found manifest in streaming"));
    EXPECT_EQ(Saved("VersionManifest.json"), "<none>") << "the server's errors are not saved";

    // Saved copies come before the shipped ones.
    Save("VersionManifest.json", VersionManifest());
    Save("BundleManifest.json", BundleManifest());
    // A new service is needed because the first one already holds the shipped manifests it has
    // read.
    AssetBundleMainService again(false, runner(), true);
    log.Clear();
    ASSERT_TRUE(RequestAndWait(again, "star4").result);
    EXPECT_TRUE(log.Contains("[AssetBundleMainService] read from save"));
    EXPECT_TRUE(log.Contains("[AssetBundleMainService] reading from save path"));
}

TEST_F(ServiceServerTest, WithNoManifestAnywhereEveryWaitingRequestFailsOnceInOrder) {
    // The shipped copies hidden by empty ones in the overlay; the server down.
    Ship("VersionManifest.json", "");
    Ship("BundleManifest.json", "");
    server.Stop();
    AssetBundleMainService service(false, runner(), true);
    // Each signal that the queue has been emptied adds one entry, so the length of the list counts
    // the signals and the values give their results.
    std::vector<bool> drained;
    service.AddListenerToAllBundleLoadingFromServerOnlyComplete(
        this, [&](const AllBundleLoadingFromServerOnlyComplete& a) { drained.push_back(a.Result()); });
    std::vector<Outcome> outcomes;
    Engine::LogCapture log;
    service.AddBundleToDownload("star4", Record(outcomes, "first"), nullptr);
    service.AddBundleToDownload("star1", Record(outcomes, "second"), nullptr);
    // Both requests hang on the same manifest fetch, and the loop ends when the later one has been
    // answered.
    for (int frame = 0; frame < 60 * 30 && !outcomes[1].done; ++frame) {
        app.Frames(1);
    }
    // Two requests were waiting, but the signal comes once for the whole queue, with false because
    // nothing was loaded.
    EXPECT_EQ(drained, std::vector<bool>{false});
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(outcomes[0].result || outcomes[1].result);
    // A failed request is answered with the name it asked for, as there is no bundle whose own
    // name could be used.
    EXPECT_EQ(outcomes[1].bundleName, "star1");
    EXPECT_TRUE(
        log.Contains("[AssetBundleMainService] error in reading from streaming path, so cancel operation"));
    // The fetch is no longer marked as under way: a new request tries again.
    log.Clear();
    service.AddBundleToDownload("star4", Record(outcomes, "third"), nullptr);
    for (int frame = 0; frame < 60 * 30 && !outcomes[2].done; ++frame) {
        app.Frames(1);
    }
    EXPECT_TRUE(log.Contains("[AssetBundleMainService] error in download manifest"));
    // The second false comes from the new attempt. Had the service still believed a fetch to be
    // running, the third request would have waited without an answer.
    EXPECT_EQ(drained, (std::vector<bool>{false, false}));
}

// The last constructor argument turns the server off for this service. Good manifests are on
// offer, yet not one request may arrive, so star1 is asked for, which is shipped along with its
// manifest.
TEST_F(ServiceServerTest, AServiceWithoutTheConnectionCheckNeverAsksTheServer) {
    ServeGoodManifests();
    AssetBundleMainService service(false, runner(), false);
    ASSERT_TRUE(RequestAndWait(service, "star1").result);
    EXPECT_TRUE(server.Requests().empty());
}

// Pairs a reply with a part of the error line it must cause, so that a case can't pass by failing
// for some other reason.
struct BadReply {
    const char* name;
    HttpReply reply;
    const char* line;
};

// The expected lines fall into two kinds. Total error means that the fetch itself failed, as with
// a timeout, a 500 or a body of 16 MiB; the others mean that the reply arrived and its content was
// refused. Cutting the text at 40 characters shows both: CutShort breaks the transfer, while
// substr sends a complete reply whose JSON is incomplete.
std::vector<BadReply> BadManifestReplies(const std::string& goodData) {
    return {
        {"timeout", HttpReply::Hang(), "Total error ["},
        {"500", HttpReply::Status(500, "{}"), "Total error ["},
        {"garbage", HttpReply::Ok("<html>oops</html>"), "does not read"},
        {"empty", HttpReply::Ok(""), "No Manifest"},
        {"16 MiB", HttpReply::Ok(std::string(16 << 20, ' ')), "Total error ["},
        {"2000 levels deep", HttpReply::Ok(std::string(2000, '[') + std::string(2000, ']')), "nested deeper"},
        {"status 1 with data", HttpReply::Ok(Testing::Reply(goodData, "1")), "the server answered status 1"},
        {"status not a number", HttpReply::Ok(Testing::Reply(goodData, "ok")), "is not a number"},
        {"a dropped connection", HttpReply::Drop(), "Total error ["},
        {"cut off mid-transfer", HttpReply::CutShort(Testing::Reply(goodData), 40), "Total error ["},
        {"truncated text", HttpReply::Ok(Testing::Reply(goodData).substr(0, 40)), "does not read"},
    };
}

// Every bad reply of either manifest endpoint: its line, the saved copies untouched and used.
TEST_F(ServiceServerTest, BadManifestRepliesAreLoggedNeverSavedAndTheSavedCopiesServe) {
    const std::string savedVersion = VersionManifest();
    const std::string savedBundles = BundleManifest();
    std::vector<std::pair<std::string, BadReply>> cases;
    for (const auto& bad : BadManifestReplies(VersionManifest())) {
        cases.push_back({kVersionPath, bad});
    }
    for (const auto& bad : BadManifestReplies(BundleManifest())) {
        cases.push_back({kBundlesPath, bad});
    }
    // These cases concern the bundle manifest alone: the reply is sound JSON with a good status,
    // and the fault lies in the groups, the hash or the name inside it.
    cases.push_back(
        {kBundlesPath, {"data without groups", HttpReply::Ok(Testing::Reply("{}")), "Empty manifest"}});
    cases.push_back(
        {kBundlesPath,
         {"hash ZZ", HttpReply::Ok(Testing::Reply(BundleManifest("ZZ"))), "Hash128.Parse error"}});
    cases.push_back(
        {kBundlesPath,
         {"name ../../x", HttpReply::Ok(Testing::Reply(BundleManifest("", "../../x"))), "no usable name"}});
    for (const auto& [path, bad] : cases) {
        SCOPED_TRACE(path + ": " + bad.name);
        // Both good replies are restored first and then the one under test is replaced. In the
        // other order the bad reply would be overwritten, and without the reset the previous
        // pass's bad reply would remain on its path.
        ServeGoodManifests();
        server.Serve(path, bad.reply);
        Save("VersionManifest.json", savedVersion);
        Save("BundleManifest.json", savedBundles);
        // Every pass needs its own service, since one that has already loaded a manifest would not
        // have to fetch it again.
        AssetBundleMainService service(false, runner(), true);
        Engine::LogCapture log;
        // The request still succeeds, because the saved manifests name star4 with its right hash
        // and the server hands out the archive.
        EXPECT_TRUE(RequestAndWait(service, "star4").result);
        EXPECT_TRUE(log.Contains(bad.line, Engine::LogType::Error));
        EXPECT_EQ(Saved("VersionManifest.json"), savedVersion);
        EXPECT_EQ(Saved("BundleManifest.json"), savedBundles);
        // Otherwise the next pass would find star4 in the cache and answer without downloading it.
        Engine::Bundles::BundleCache::ClearCache();
    }
}

// Every bad reply of the bundle itself: two attempts, then the shipped fall-back (none here), and the
// version cached before stays as it was.
TEST_F(ServiceServerTest, BadBundleRepliesFailTheDownloadAndLeaveTheCacheAsItWas) {
    const auto old = Testing::Publish(B::Star("star4"));
    const std::string png = B::Png(2, 2);
    // Packs the normal entries of star4 and adds the given ones, so that the extra entry is the
    // only thing wrong with the archive.
    auto built = [&](std::vector<Engine::Bundles::Archive::FileToWrite> extra) {
        auto files = B::Entries("star4", {{"a.png", "sprite", png}});
        files.insert(files.end(), extra.begin(), extra.end());
        return B::Pack(files);
    };
    // A well-formed archive that isn't a bundle is published under its own hash, so that only its content
    // is wrong; every other reply is not what the manifest's hash names.
    struct BadBundle {
        BadReply bad;
        bool publishedHash = false;
    };
    // Each case names the stage that must stop it. Leaving out the last 20 bytes sends a complete
    // reply with the wrong content, which the hash check reports, whereas CutShort ends the
    // transfer half-way and the transport reports it. The cases marked true get past the hash and
    // are stopped by what is inside the archive.
    const std::vector<BadBundle> cases{
        {{"timeout", HttpReply::Hang(), "timed out"}},
        {{"500", HttpReply::Status(500), "Total error ["}},
        {{"garbage", HttpReply::Ok("garbage"), "DataProcessingError"}},
        {{"empty", HttpReply::Ok(""), "DataProcessingError"}},
        {{"16 MiB", HttpReply::Ok(std::string(16 << 20, 'x')), "DataProcessingError"}},
        {{"another bundle (wrong hash)", HttpReply::Ok(B::Star("star5")), "its hash is"}},
        {{"truncated", HttpReply::Ok(star4.bytes.substr(0, star4.bytes.size() - 20)), "its hash is"}},
        {{"cut off mid-transfer", HttpReply::CutShort(star4.bytes, star4.bytes.size() / 2),
          "transfer closed with"}},
        {{"an entry ../x", HttpReply::Ok(built({{"../x", "x"}})), "not a bundle"}, true},
        {{"a link entry", HttpReply::Ok(built({{"l", "", '2', "/etc/passwd"}})), "not a bundle"}, true},
        {{"bundle.json 2000 levels deep",
          HttpReply::Ok(B::Pack({{"bundle.json", std::string(2000, '[') + std::string(2000, ']')}})),
          "nested too deep"},
         true},
        {{"own name ../../x", HttpReply::Ok(B::Pack(B::Entries("../../x", {{"a.png", "sprite", png}}))),
          "has no valid \"name\""},
         true},
    };
    for (const auto& [bad, publishedHash] : cases) {
        SCOPED_TRACE(bad.name);
        std::string why;
        // An older version of star4 is put into the cache before each download. The manifest names
        // a different hash, so this version is no answer to the request, but it must survive the
        // failure.
        ASSERT_TRUE(Engine::Bundles::BundleCache::Store("star4", *Engine::Bundles::Hash128::Parse(old.hash),
                                                        old.bytes, why));
        // For a marked case the hash is computed from the very body that will be sent, so the hash
        // check passes and the content is examined. The other cases get 32 times e, which the
        // replies do not match.
        const std::string hash = publishedHash
                                     ? Engine::Bundles::Hash128::OfArchive(bad.reply.body).ToString()
                                     : std::string(32, 'e');
        server.Serve(kVersionPath, HttpReply::Ok(Testing::Reply(VersionManifest())));
        server.Serve(kBundlesPath, HttpReply::Ok(Testing::Reply(BundleManifest(hash))));
        server.Serve("/b/star4", bad.reply);
        // The server's count runs on through all the cases, so each pass measures the difference,
        // which must be the two attempts.
        const size_t before = server.Count("/b/star4");
        AssetBundleMainService service(false, runner(), true);
        Engine::LogCapture log;
        const Outcome got = RequestAndWait(service, "star4");
        EXPECT_FALSE(got.result);
        EXPECT_EQ(got.bundleName, "star4");
        EXPECT_EQ(server.Count("/b/star4") - before, 2u);
        EXPECT_TRUE(log.Contains("while downloading [star4] try: 2", Engine::LogType::Error));
        EXPECT_TRUE(log.Contains(bad.line, Engine::LogType::Error));
        // The old hash must be the only entry under star4: a failed download may leave neither a
        // folder for the new hash nor a half-written file beside the old one.
        EXPECT_EQ(Engine::Files::List(app.dataDir() + "/BundleCache/star4"),
                  std::vector<std::string>{old.hash});
        EXPECT_EQ(Engine::Files::ReadText(app.dataDir() + "/BundleCache/star4/" + old.hash + "/__data"),
                  old.bytes);
        Engine::Bundles::BundleCache::ClearCache();
    }
}

} // namespace
