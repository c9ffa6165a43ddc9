// digsite-bundle, the program that packs, checks and publishes bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "BundleFixtures.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/Hash128.h"
#include "engine/core/Files.h"

namespace {

using Engine::Bundles::Hash128;
namespace B = Testing::Bundles;

// Runs the built tool, whose path the build passes in as a macro, and gives its exit status and
// output. In the tests below 0 means done, 1 that the files were refused, and 2 that the command
// line was wrong.
Testing::ProgramRun Tool(const std::string& args) {
    return Testing::RunProgram(DIGSITE_BUNDLE_TOOL, args);
}

// A missing file reads as "", so a comparison or a JSON parse fails the test instead of an empty
// optional being dereferenced.
std::string Read(const std::string& path) {
    return Engine::Files::ReadText(path).value_or("");
}

TEST(BundleTool, BuildsTheSameBytesFromTheSameFilesAndChecksThem) {
    Testing::TempDir dir;
    dir.Write("src/Stars/1EventStar1.png", B::Png(3, 3));
    dir.Write("src/Stars/info.json", R"({"a":1})");
    const auto first = Tool("build " + dir.File("src") + " --name star1 --out " + dir.File("a.bundle"));
    ASSERT_EQ(first.status, 0) << first.output;
    // Files written later, in another order, give the same archive.
    dir.Write("src2/Stars/info.json", R"({"a":1})");
    dir.Write("src2/Stars/1EventStar1.png", B::Png(3, 3));
    ASSERT_EQ(Tool("build " + dir.File("src2") + " --name star1 --out " + dir.File("b.bundle")).status, 0);
    const std::string bytes = Read(dir.File("a.bundle"));
    // The two folders differ in file times and in the order of creation, so equal bytes show that
    // neither gets into the archive.
    EXPECT_EQ(bytes, Read(dir.File("b.bundle")));

    // The output has to be JSON as a whole: any other text printed with it would make the parse
    // throw and fail the test.
    const auto summary = nlohmann::json::parse(first.output);
    EXPECT_EQ(summary["AssetFileHash"], Hash128::OfArchive(bytes).ToString());
    std::string why;
    const auto bundle = Engine::Bundles::Bundle::Open(bytes, why);
    ASSERT_TRUE(bundle) << why;
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"stars/1eventstar1.png", "stars/info.json"}));
    EXPECT_TRUE(bundle->LoadSprite("1EventStar1"));

    EXPECT_EQ(Tool("check " + dir.File("a.bundle") + " " + Hash128::OfArchive(bytes).ToString()).status, 0);
    // 32 letters 'a' are a well-formed hash, so the tool gets as far as comparing and answers 1. A
    // malformed hash gives 2.
    const auto wrong = Tool("check " + dir.File("a.bundle") + " " + std::string(32, 'a'));
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.output.find("its hash is"), std::string::npos) << wrong.output;
    // Four bytes less cuts the gzip trailer in half. No hash is passed here, so the tool has to
    // notice by unpacking.
    dir.Write("cut.bundle", bytes.substr(0, bytes.size() - 4));
    EXPECT_EQ(Tool("check " + dir.File("cut.bundle")).status, 1);
}

TEST(BundleTool, RefusesWhatCanNotBeABundle) {
    Testing::TempDir dir;
    dir.Write("twice/a.txt", "1");
    // Differs from the other file by case alone. Packing lower-cases paths, so both would become
    // "a.txt".
    dir.Write("twice/A.txt", "2");
    dir.Write("own/bundle.json", "{}");
    // Packing looks into the file: the .png extension makes it a sprite, and its bytes are no PNG.
    dir.Write("fine/a.png", "not a png");
    std::filesystem::create_directories(dir.File("link"));
    std::filesystem::create_symlink("/etc/passwd", dir.File("link/passwd"));
    for (const char* folder : {"twice", "own", "fine", "link", "missing"}) {
        EXPECT_EQ(Tool("build " + dir.File(folder) + " --name x --out " + dir.File("x")).status, 1) << folder;
    }
    // None of the refused builds may leave an output file, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(dir.File("x")));
    // This folder gave 1 above because of its contents. Now it gives 2, so the name is checked
    // before the files are.
    EXPECT_EQ(Tool("build " + dir.File("fine") + " --name ../../x --out " + dir.File("x")).status, 2);
    EXPECT_EQ(Tool("check").status, 2);
    // The file doesn't exist either, yet the status is 2: the hash argument is judged before
    // anything is read.
    EXPECT_EQ(Tool("check " + dir.File("x") + " ZZ").status, 2);
    EXPECT_EQ(Tool("frobnicate").status, 2);
}

TEST(BundleTool, WritesBothManifestsBareAndAsTheServerRepliesAtTheirPaths) {
    Testing::TempDir dir;
    dir.Write("star1", B::Star("star1"));
    dir.Write("coin1", B::Make("coin1", {{"coin1.png", "sprite", B::Png(2, 2)}}));
    // The bundles appear in the manifests in the order given here, star1 at index 0 and coin1 at
    // 1. Only star1 is named as streaming, so coin1 gets "download".
    const auto run =
        Tool("manifests --base-url http://127.0.0.1:9/b --app demo --version 2.0 --streaming star1 --out " +
             dir.File("out") + " " + dir.File("star1") + " " + dir.File("coin1"));
    ASSERT_EQ(run.status, 0) << run.output;
    const auto version = nlohmann::json::parse(Read(dir.File("out/VersionManifest.json")));
    const auto bundles = nlohmann::json::parse(Read(dir.File("out/BundleManifest.json")));
    EXPECT_EQ(version["bundle_version"], "2.0");
    ASSERT_EQ(version["assets"].size(), 2u);
    EXPECT_EQ(version["assets"][0]["bundle-name"], "star1");
    EXPECT_EQ(version["assets"][0]["download-type"], "streaming");
    EXPECT_EQ(version["assets"][1]["download-type"], "download");
    const auto& coin = bundles["bundles"][1];
    EXPECT_EQ(coin["name"], "coin1");
    EXPECT_EQ(coin["file"], "http://127.0.0.1:9/b/coin1");
    EXPECT_EQ(coin["AssetFileHash"], Hash128::OfArchive(Read(dir.File("coin1"))).ToString());
    // Both manifests must carry the same hash for a bundle, the one computed from its file.
    EXPECT_EQ(version["assets"][1]["hash"], coin["AssetFileHash"]);

    // The reply's path is made of the app, the platform and the version. The reply wraps the bare
    // manifest, unchanged, in "data" beside a "status" that is the string "0", not a number.
    const auto versionReply = nlohmann::json::parse(Read(dir.File("out/api/manifest/demo/Linux/2.0")));
    const auto bundleReply = nlohmann::json::parse(Read(dir.File("out/api/bundles/demo/Linux/2.0")));
    EXPECT_EQ(versionReply["status"], "0");
    EXPECT_EQ(versionReply["data"], version);
    EXPECT_EQ(bundleReply["data"], bundles);

    // No address: the "file" fields are empty, as in shipped manifests.
    ASSERT_EQ(Tool("manifests --base-url \"\" --app demo --version 2.0 --out " + dir.File("bare") + " " +
                   dir.File("star1"))
                  .status,
              0);
    EXPECT_EQ(nlohmann::json::parse(Read(dir.File("bare/BundleManifest.json")))["bundles"][0]["file"], "");
    // The app name becomes part of an output path, so one that climbs out of the folder counts as
    // a usage error, while a bundle file that doesn't exist gives 1.
    EXPECT_EQ(Tool("manifests --base-url u --app ../x --version 1 " + dir.File("star1")).status, 2);
    EXPECT_EQ(Tool("manifests --base-url u --app a --version 1 " + dir.File("nothing")).status, 1);
}

} // namespace
