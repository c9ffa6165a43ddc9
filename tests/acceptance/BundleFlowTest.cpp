// The content bundles as a player meets them, on the real program: the bundle demonstration scene against
// an outside file server (Python's) that serves what digsite-bundle wrote, then the same scene with the
// server gone, then a damaged new version; and the game's own controller asked for a shipped bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include "FlowSupport.h"
#include "ProgramRun.h"
#include "PythonPeer.h"
#include "ScreenCheck.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

namespace fs = std::filesystem;
using Acceptance::RunGame;

// Both prefixes end in a slash so that names can be appended directly. kAssetFolder is the path
// inside a bundle as well as under each source folder, and it contains a space.
const std::string kSources = std::string(DIGSITE_CONTENT_DIR) + "/../scripts/bundles/";
const std::string kAssetFolder = "assets/editor default resources/assetbundles/content/";

// Runs the digsite-bundle program built with the tests; the callers look at the exit status and at
// the printed output.
Testing::ProgramRun Tool(const std::string& args) {
    return Testing::RunProgram(DIGSITE_BUNDLE_TOOL, args);
}

// Keeps a path with spaces together as one command-line argument. The path itself must hold no
// single quote, which would end the quoting early.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

std::string Read(const std::string& path) {
    return Engine::Files::ReadText(path).value_or("<none>");
}

// The Image component's sprite key of the demonstration scene's object at `path`.
std::string SpriteAt(const std::string& dumpFile, const std::string& path) {
    // The first Image component decides. The two bracketed answers keep an image without a sprite
    // apart from an object without an image, so a failed comparison tells which one happened.
    const auto object = Acceptance::DumpedObject(dumpFile, "BundleDemoScene", path);
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == "Engine.UI.Image") {
            const auto& sprite = component["fields"]["m_Sprite"];
            return sprite.is_string() ? sprite.get<std::string>() : "<no sprite>";
        }
    }
    return "<no image at " + path + ">";
}

// What the player sees of the scene at one screen size: every slot and the button on the screen, every
// text readable, the downloaded pictures drawn in their colours.
void CheckScreen(const std::string& dumpFile, const std::string& pictureFile, const std::string& size) {
    // The same checks run for two screen sizes, so each failure below carries the size it belongs
    // to.
    SCOPED_TRACE(size);
    const ScreenCheck::Dump dump(dumpFile);
    const ScreenCheck::Picture picture(pictureFile);
    // A fatal assertion leaves only this function, and needs it to return void; the calling test
    // goes on with its next step.
    ASSERT_GT(picture.width(), 0) << "no screenshot";
    const ScreenCheck::Box screen{0, 0, static_cast<double>(picture.width()),
                                  static_cast<double>(picture.height())};
    for (const std::string path : {"Canvas/Slots/star1", "Canvas/Slots/star5", "Canvas/Slots/coin1",
                                   "Canvas/DownloadAgainButton", "Canvas/Progress", "Canvas/Title"}) {
        const auto* element = dump.Find(path);
        ASSERT_TRUE(element) << path;
        EXPECT_TRUE(element->rect.Within(screen)) << path << " " << ScreenCheck::Describe(element->rect);
    }
    // The least accepted range is the same 45 that DebugFlowTest uses as kLegible.
    for (const auto& text : ScreenCheck::TextContrasts(dump, picture, "Canvas")) {
        EXPECT_GE(text.range, 45) << text.path << " '" << text.text << "' does not read on its ground";
    }
    // The colours the stars are drawn in (scripts/make-bundles): star4 purple, star5 blue, the coin gold.
    const std::vector<std::pair<std::string, std::vector<double>>> colours{
        {"Canvas/Slots/star4/Star", {170, 90, 230}},
        {"Canvas/Slots/star5/Star", {60, 150, 255}},
        {"Canvas/Slots/coin1/Coin", {250, 200, 50}}};
    for (const auto& [path, rgb] : colours) {
        const auto* image = dump.Find(path);
        ASSERT_TRUE(image) << path;
        const double colour[3] = {rgb[0], rgb[1], rgb[2]};
        // More than a fifth of the image's rectangle has to come near the colour, because a star
        // or a coin does not fill its box. For a 100x100 rectangle that means more than 2000
        // pixels.
        EXPECT_GT(picture.CountNear(image->rect, colour, 30), image->rect.w * image->rect.h / 5)
            << path << " is not drawn in its colour";
    }
}

// Expects the tool's output to be a single JSON object. The parse does not throw: output that is
// not JSON gives a discarded value, which is no object, and the hash comes back empty.
std::string HashOf(const std::string& toolOutput) {
    const auto summary = nlohmann::json::parse(toolOutput, nullptr, false);
    return summary.is_object() ? summary.value("AssetFileHash", "") : "";
}

// Each test gets a new fixture and so an empty folder, but all Demo runs inside one test share its
// data folder. That is how a later run finds the manifests and the cache an earlier one saved.
// Publish has to come before the first Demo, since it writes the network.json that Demo passes on.
class BundleFlow : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.File("peer/bundles"));
        fs::create_directories(dir.File("out"));
    }
    // Packs scripts/bundles/NAME into `file`; its hash.
    std::string Build(const std::string& name, const std::string& file) {
        // The check is non-fatal because a function that returns a value cannot use ASSERT. After
        // a failed build the caller still gets whatever HashOf makes of the output, possibly an
        // empty string.
        const auto run = Tool("build " + Quoted(kSources + name) + " --name " + name + " --out " + file);
        EXPECT_EQ(run.status, 0) << run.output;
        return HashOf(run.output);
    }
    // Both manifests for every bundle file, as the peer at `url` answers them; star1 to star3 shipped.
    void Publish(const std::string& url, const std::vector<std::string>& files) {
        // The peer's address is written into the manifests and into network.json, so this has to
        // run again whenever a peer starts at another address.
        std::string args = "manifests --base-url " + url + "/bundles --app digsite --version 0.1.0 --out " +
                           dir.File("peer") + " --streaming star1 --streaming star2 --streaming star3";
        for (const auto& f : files) {
            args += " " + f;
        }
        const auto run = Tool(args);
        ASSERT_EQ(run.status, 0) << run.output;
        dir.Write("network.json",
                  R"({"content_server_url": ")" + url + R"(", "content_app_name": "digsite"})");
    }
    Testing::ProgramRun Demo(const std::string& script) {
        // Overwrites the script of the previous run; the data folder stays as that run left it.
        dir.Write("script.txt", script);
        return RunGame("--headless --data-dir " + dir.File("data") + " --scene BundleDemoScene --network " +
                       dir.File("network.json") + " --reachability 2 --script " + dir.File("script.txt"));
    }
    Testing::TempDir dir{"digsite-bundle-flow"};
};

TEST_F(BundleFlow, TheDemoDownloadsCachesThenKeepsItsCacheWhenANewVersionArrivesBroken) {
    // Collects all six bundles for the manifests: first the three shipped ones, then the three the
    // peer serves. The shipped ones are built outside the peer's folder, so the server has no copy
    // of them to give.
    std::vector<std::string> files;
    for (const std::string name : {"star1", "star2", "star3"}) {
        Build(name, dir.File("built/" + name));
        files.push_back(dir.File("built/" + name));
        // What digsite-bundle makes from the sources is what the game ships.
        EXPECT_EQ(Read(dir.File("built/" + name)), Read(std::string(DIGSITE_CONTENT_DIR) + "/Linux/" + name))
            << name;
    }
    // These two go straight into the served folder. The hash of star5 later names its cache
    // folder.
    const std::string star4Hash = Build("star4", dir.File("peer/bundles/star4"));
    const std::string star5Hash = Build("star5", dir.File("peer/bundles/star5"));
    // coin1 comes from tar itself, its hash from sha256sum.
    // Its picture and its text share a stem, as in the shipped sources.
    const std::string coinPath = kAssetFolder + "coins/coin1.png";
    const std::string coinText = kAssetFolder + "coins/coin1.json";
    dir.Write("coin/bundle.json", R"({"format": 1, "name": "coin1", "assets": [{"path": ")" + coinText +
                                      R"(", "kind": "text"}, {"path": ")" + coinPath +
                                      R"(", "kind": "sprite"}]})");
    dir.Write("coin/" + coinText, Read(kSources + "coin1/" + coinText));
    // The source file is Coin1.png, while the bundle's list names it in lower case, so the copy
    // also renames it. copy_file creates no missing folders; keep it after the write into the same
    // folder.
    fs::copy_file(kSources + "coin1/" + kAssetFolder + "coins/Coin1.png", dir.File("coin/" + coinPath));
    // The && makes the result zero only when both tar and sha256sum succeed. Tar is given just
    // "assets" from inside the coin folder, so the space in the asset path never reaches the
    // command line.
    ASSERT_EQ(std::system(("tar --format=ustar -czf " + dir.File("peer/bundles/coin1") + " -C " +
                           dir.File("coin") + " bundle.json assets && sha256sum " +
                           dir.File("peer/bundles/coin1") + " > " + dir.File("coin.sum"))
                              .c_str()),
              0);
    // sha256sum prints 64 hex digits and then the file name; a bundle's hash is the first 32 of
    // those digits.
    const std::string coinHash = Read(dir.File("coin.sum")).substr(0, 32);

    // The peer starts before Publish because its address is only known once it runs.
    Testing::PythonPeer peer(dir.File("peer"), dir.File("peer.log"));
    ASSERT_GT(peer.port(), 0) << "the Python file server did not start";
    for (const std::string name : {"star4", "star5", "coin1"}) {
        files.push_back(dir.File("peer/bundles/" + name));
    }
    Publish(peer.url(), files);
    // Proves that the tool computes the same hash for an archive it did not pack itself.
    EXPECT_NE(Read(dir.File("peer/BundleManifest.json")).find(coinHash), std::string::npos);

    // 1. Online: the manifests and three bundles come from the peer, the rest is shipped.
    const auto first = Demo(
        "wait-log \"Completed! True\" 60\nexpect-log \"Successful download for [star4]\"\n"
        "expect-log \"Successful download for [star5]\"\nexpect-log \"Successful download for [coin1]\"\n"
        "expect-log \"BundleLoadingServicestar3 found in streaming by download type\"\n"
        "expect-log \"BundleLoadingServicestar1 found in streaming by download type\"\n"
        "expect-no-log \"Show no Internet window!\"\nseconds 1\ndump-scene " +
        dir.File("out/first.json") + "\ndump-ui " + dir.File("out/ui-1920.json") + "\nscreenshot " +
        dir.File("out/demo-1920.png") + "\nresize 1280 720\ndump-ui " + dir.File("out/ui-1280.json") +
        "\nscreenshot " + dir.File("out/demo-1280.png") + "\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("[VersionManifestLoader] Download from: " + peer.url() +
                                "/api/manifest/digsite/Linux/0.1.0"),
              std::string::npos);
    const std::string requests = peer.requests();
    // The space at the end of the searched text is the one before the protocol version in the
    // request line, so nothing may follow "test=0".
    EXPECT_NE(requests.find("GET /api/manifest/digsite/Linux/0.1.0?cohort=&test=0 "), std::string::npos)
        << requests;
    EXPECT_NE(requests.find("GET /api/bundles/digsite/Linux/0.1.0?cohort=&test=0 "), std::string::npos)
        << requests;
    EXPECT_EQ(requests.find("GET /bundles/star1"), std::string::npos) << "shipped bundles are not downloaded";
    // Both sizes come from the same run, which resized its window between the two screenshots.
    CheckScreen(dir.File("out/ui-1920.json"), dir.File("out/demo-1920.png"), "1920x1080");
    CheckScreen(dir.File("out/ui-1280.json"), dir.File("out/demo-1280.png"), "1280x720");
    const std::string dump = dir.File("out/first.json");
    // A sprite key is "bundle:", the bundle's name and the asset's path in lower case:
    // 1EventStar5.png in the sources is 1eventstar5.png in a key. Shipped and downloaded bundles
    // share this form.
    EXPECT_EQ(SpriteAt(dump, "Canvas/Slots/star4/Star"),
              "bundle:star4/" + kAssetFolder + "stars/1eventstar4.png");
    EXPECT_EQ(SpriteAt(dump, "Canvas/Slots/star5/Cover"),
              "bundle:star5/" + kAssetFolder + "stars/cloth5.png");
    // The bundle also holds coin1.json, listed first, so this shows that the picture is found
    // although a text has the same stem.
    EXPECT_EQ(SpriteAt(dump, "Canvas/Slots/coin1/Coin"), "bundle:coin1/" + coinPath);
    EXPECT_EQ(SpriteAt(dump, "Canvas/Slots/star1/Cover"),
              "bundle:star1/" + kAssetFolder + "stars/cloth1.png");
    EXPECT_EQ(SpriteAt(dump, "Canvas/Slots/star3/Star"),
              "bundle:star3/" + kAssetFolder + "stars/1eventstar3.png");
    // The cache keeps a bundle under its name and then its hash. The third part reads this same
    // path again to see that the old version survived.
    const std::string cached5 = dir.File("data/BundleCache/star5/" + star5Hash + "/__data");
    EXPECT_EQ(Read(cached5), Read(dir.File("peer/bundles/star5")));
    EXPECT_TRUE(fs::exists(dir.File("data/BundleCache/coin1/" + coinHash + "/__data")));
    // Compared as parsed JSON, so spacing and the order of keys do not matter.
    EXPECT_EQ(nlohmann::json::parse(Read(dir.File("data/BundleManifest.json")), nullptr, false),
              nlohmann::json::parse(Read(dir.File("peer/BundleManifest.json")), nullptr, false));

    // 2. The peer gone: the saved manifests and the cache serve everything.
    peer.Stop();
    // network.json still names the stopped peer, so nothing can be fetched and whatever loads has
    // to come from the shipped files or the data folder.
    const auto offline = Demo("wait-log \"BundleLoadingServicecoin1 found in cache\" 60\n"
                              "expect-log \"[AssetBundleMainService] read from save\"\n"
                              "expect-log \"BundleLoadingServicestar4 found in cache\"\n"
                              "expect-log \"BundleLoadingServicestar5 found in cache\"\n"
                              "expect-no-log \"Show no Internet window!\"\nseconds 1\n");
    ASSERT_EQ(offline.status, 0) << offline.output;

    // 3. A new star5 whose download arrives cut short: it never enters the cache; the old one stays.
    const std::string cachedBefore = Read(cached5);
    // The changed text gives the new bundle other contents than the cached one, so that the game
    // has a reason to download it.
    dir.Write("star5src/" + kAssetFolder + "stars/star5.json", R"({"bundle": "star5", "edition": 2})");
    fs::copy_file(kSources + "star5/" + kAssetFolder + "stars/1EventStar5.png",
                  dir.File("star5src/" + kAssetFolder + "stars/1EventStar5.png"));
    ASSERT_EQ(Tool("build " + dir.File("star5src") + " --name star5 --out " + dir.File("peer/bundles/star5"))
                  .status,
              0);
    Testing::PythonPeer again(dir.File("peer"), dir.File("peer2.log"));
    ASSERT_GT(again.port(), 0);
    // Publish while the bundle is still whole: the manifests then describe the full file. Cutting
    // it first would make them describe the half, and the download would match.
    Publish(again.url(), files);
    const std::string whole = Read(dir.File("peer/bundles/star5"));
    // Only the first half is served now; of a 1000-byte bundle, 500 bytes arrive.
    dir.Write("peer/bundles/star5", whole.substr(0, whole.size() / 2));
    // The window names star5, yet the scene must still complete afterwards: one failed bundle does
    // not hold up the rest.
    const auto broken =
        Demo("wait-log \"Show no Internet window! star5\" 60\nwait-log \"Completed! True\" 30\n"
             "expect-log \"while downloading [star5] try: 2\"\nexpect-no-log \"Successful download for "
             "[star5]\"\n");
    ASSERT_EQ(broken.status, 0) << broken.output;
    EXPECT_NE(broken.output.find("DataProcessingError"), std::string::npos) << broken.output;
    EXPECT_EQ(Read(cached5), cachedBefore);
    // The old hash is the only entry, so the broken download left neither a folder for the new
    // version nor a partial file beside it.
    EXPECT_EQ(Engine::Files::List(dir.File("data/BundleCache/star5")), std::vector<std::string>{star5Hash});
    // Catches a build whose output held no hash, since HashOf then returns an empty string.
    EXPECT_NE(star4Hash, "");
}

TEST_F(BundleFlow, TheGameControllerLoadsAShippedBundleOnRequest) {
    dir.Write("network.json", "{}");
    // The request waits until the game has logged its start-up stage. The second name matches no
    // bundle; the game must log that and still end with status 0.
    dir.Write("script.txt", "wait-log \"postInit stage:\" 30\nbundle-request star1\n"
                            "wait-log \"Complete load bundle star1.\" 30\nbundle-request nothing-like-it\n"
                            "wait-log \"can't find asset bundle with name: nothing-like-it\" 10\n");
    // No scene is named, unlike in Demo, so the game starts its usual way, and no network file is
    // passed.
    const auto run = RunGame("--headless --data-dir " + dir.File("data") + " --reachability 0 --script " +
                             dir.File("script.txt"));
    EXPECT_EQ(run.status, 0) << run.output;
    // With nothing saved in the fresh data folder, the version manifest has to come from the
    // shipped files.
    EXPECT_NE(run.output.find("found version manifest in streaming"), std::string::npos) << run.output;
}

} // namespace
