// Opening bundles: what a bundle is, what it is not, its assets, unloading, and loading off the thread.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "BundleFixtures.h"
#include "HostileInput.h"
#include "TempDir.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/Hash128.h"
#include "engine/core/Files.h"

namespace {

using Engine::Bundles::Bundle;
namespace Archive = Engine::Bundles::Archive;
namespace B = Testing::Bundles;

TEST(BundleOpen, ReadsItsOwnNameTextsAndSpritesByPathInAnyCaseOrByStem) {
    std::string why;
    const auto bundle = Bundle::Open(B::Star("star7"), why);
    ASSERT_TRUE(bundle) << why;
    EXPECT_EQ(bundle->name(), "star7");
    // The names come back in lower case, folder and extension included, and without the manifest.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"sprites/1eventstar1.png", "sprites/cloth1.png", "texts/info.json"}));
    EXPECT_EQ(bundle->LoadText("Texts/Info.JSON"), R"({"stars":1})");
    EXPECT_EQ(bundle->LoadText("info"), R"({"stars":1})");

    const auto star = bundle->LoadSprite("1EventStar1");
    ASSERT_TRUE(star);
    // The key is "bundle:", the bundle's name, a slash and the lower-case path, however the caller
    // spelled the asset.
    EXPECT_EQ(star->key, "bundle:star7/sprites/1eventstar1.png");
    EXPECT_EQ(star->rect.width, 4);
    EXPECT_EQ(star->rect.height, 3);
    ASSERT_TRUE(star->pixels);
    EXPECT_EQ(star->pixels->png, B::Png(4, 3));
    EXPECT_EQ(bundle->LoadSprite("SPRITES/1eventstar1.png"), star) << "one sprite object per asset";
    // A path may also drop its extension, and still leads to the same object as the full path and
    // the bare stem.
    EXPECT_EQ(bundle->LoadSprite("sprites/1EventStar1"), star);

    // Missing names and the wrong kind give nothing.
    EXPECT_FALSE(bundle->LoadSprite("Cloth2"));
    // The stem "info" exists, but as a text. The kind asked for is part of the lookup, so the
    // answer is empty rather than a sprite without pixels.
    EXPECT_FALSE(bundle->LoadSprite("info"));
    EXPECT_FALSE(bundle->LoadText("cloth1"));
    // The manifest travels in the archive but is not one of its assets.
    EXPECT_FALSE(bundle->Contains("bundle.json"));
    EXPECT_TRUE(bundle->Contains("CLOTH1"));
}

TEST(BundleOpen, ATextAndASpriteSharingAStemAreEachFoundByTheirKind) {
    std::string why;
    // Folder and stem are the same for both files, so neither "Coin1" nor "coins/coin1" is unique.
    // Only the kind, taken from the method called, decides which of the two is meant.
    const auto bundle = Bundle::Open(
        B::Make("coin1", {{"coins/coin1.json", "text", "{}"}, {"coins/coin1.png", "sprite", B::Png(1, 1)}}), why);
    ASSERT_TRUE(bundle) << why;
    EXPECT_TRUE(bundle->LoadSprite("Coin1"));
    EXPECT_TRUE(bundle->LoadSprite("coins/coin1"));
    EXPECT_EQ(bundle->LoadText("Coin1"), "{}");
    EXPECT_EQ(bundle->LoadText("coins/coin1"), "{}");
}

TEST(BundleOpen, TakesFoldersAndDotSlashPathsAsTarWritesThem) {
    const std::string png = B::Png(1, 1);
    // Type '5' is tar's mark for a folder. The manifest lists "coin/coin1.png" while the entry is
    // "./coin/coin1.png", so the two match only once the leading "./" is dropped, and the folder
    // entries must not count as unlisted files.
    const std::string archive =
        B::Pack({{"./", "", '5'},
                 {"./bundle.json", B::ManifestJson("coin1", {{"coin/coin1.png", "sprite"}})},
                 {"./coin/", "", '5'},
                 {"./coin/coin1.png", png}});
    std::string why;
    const auto bundle = Bundle::Open(archive, why);
    ASSERT_TRUE(bundle) << why;
    EXPECT_TRUE(bundle->LoadSprite("Coin1"));
}

// Gzip of `size` zero bytes, made a piece at a time.
std::string ZeroBomb(size_t size) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    // Level 1 is enough, since zeros shrink well at any compressing level.
    deflateInit2(&s, 1, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // One block of 1 MiB serves as input for every piece, so memory stays small whatever the size
    // asked for.
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    // Ends only when all input has been handed over and zlib has consumed it. For 256 MiB + 4096
    // that means 256 full pieces and a last one of 4096 bytes.
    for (size_t left = size; left > 0 || s.avail_in > 0;) {
        if (s.avail_in == 0 && left > 0) {
            const size_t piece = std::min(left, zeros.size());
            // zlib declares its input pointer non-const by default but only reads through it, so
            // casting the const away changes nothing.
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            s.avail_in = static_cast<uInt>(piece);
            left -= piece;
        }
        s.next_out = reinterpret_cast<Bytef*>(buffer);
        s.avail_out = sizeof buffer;
        deflate(&s, Z_NO_FLUSH);
        // Only the part zlib filled is added. That may be nothing, since deflate can hold output
        // back until later calls.
        out.append(buffer, sizeof buffer - s.avail_out);
    }
    int rc = Z_OK;
    // Finishing can take several calls: what zlib still holds may not fit one 64 KiB buffer, and
    // only Z_STREAM_END says that the trailer is out.
    while (rc != Z_STREAM_END) {
        s.next_out = reinterpret_cast<Bytef*>(buffer);
        s.avail_out = sizeof buffer;
        rc = deflate(&s, Z_FINISH);
        out.append(buffer, sizeof buffer - s.avail_out);
    }
    deflateEnd(&s);
    return out;
}

TEST(BundleOpen, WhatIsNotABundleIsRefusedWithItsReason) {
    const std::string png = B::Png(2, 2);
    const std::vector<B::Asset> one{{"a.png", "sprite", png}};
    const std::string manifest = B::ManifestJson("bad", one);
    // Adds entries to a bundle that is otherwise in order, so the extra entry is the only possible
    // reason for refusal.
    auto with = [&](std::vector<Archive::FileToWrite> extra) {
        auto files = B::Entries("bad", one);
        files.insert(files.end(), extra.begin(), extra.end());
        return B::Pack(files);
    };
    const std::string good = B::Pack(B::Entries("bad", one));
    // A byte of the second header's name (bundle.json's header and its short text come first).
    std::string badSum = Archive::WriteTar(B::Entries("bad", one));
    // The first header and one block of data fill 1024 bytes, so offset 10 from there lies in the
    // second name field. Flipping one bit shifts the header's sum by one while the stored checksum
    // stays. The gzip layer is added afterwards and is intact, so the tar check has to catch this.
    badSum[1024 + 10] ^= 1;
    struct Case {
        const char* name;
        std::string archive;
        const char* reason;
    };
    // Each reason is a piece of the expected message, chosen to show which check answered. Types
    // '1', '2' and '3' are tar's hard link, symbolic link and character device. The 2000 brackets
    // are balanced, so depth is what gets reported, not syntax. Format 1.0 equals 1 as a number
    // and is refused all the same. Cutting 9 bytes removes the 8-byte gzip trailer and the last
    // byte of compressed data.
    const std::vector<Case> cases{
        {"an unlisted file", with({{"b.txt", "x"}}), "not listed"},
        {"a listed file missing", B::Pack({{"bundle.json", manifest}}), "missing"},
        {"a file twice", with({{"a.png", png}}), "twice"},
        {"bundle.json twice", with({{"bundle.json", manifest}}), "twice"},
        {"a listing twice", B::Make("bad", {{"a.png", "sprite", png}, {"a.png", "sprite", png}}), "twice"},
        {"a symbolic link", with({{"l", "", '2', "/etc/passwd"}}), "link"},
        {"a hard link", with({{"h", "", '1', "a.png"}}), "link"},
        {"a device", with({{"d", "", '3'}}), "special"},
        {"an absolute path", with({{"/etc/x", "x"}}), "relative path"},
        {"an entry ../x", with({{"../x", "x"}}), "relative path"},
        {"an entry a/../../x", with({{"a/../../x", "x"}}), "relative path"},
        {"a backslash path", with({{"..\\x", "x"}}), "relative path"},
        {"a listed ../x", B::Make("bad", {{"../x", "text", "x"}}), "lower-case relative path"},
        {"an upper-case listing", B::Make("bad", {{"A.png", "sprite", png}}), "lower-case"},
        {"bundle.json not first", B::Pack({{"a.png", png}, {"bundle.json", manifest}}), "first file"},
        {"no bundle.json", B::Pack({}), "no bundle.json"},
        {"bundle.json garbage", B::Pack({{"bundle.json", "{not json"}}), "not a JSON object"},
        {"bundle.json 2000 deep", B::Pack({{"bundle.json", std::string(2000, '[') + std::string(2000, ']')}}),
         "nested"},
        {"format 2", B::Pack({{"bundle.json", R"({"format":2,"name":"x","assets":[]})"}}), "format"},
        {"format 1.0", B::Pack({{"bundle.json", R"({"format":1.0,"name":"x","assets":[]})"}}), "format"},
        {"name ../../x", B::Make("../../x", {}), "name"},
        {"name empty", B::Make("", {}), "name"},
        {"a kind unknown", B::Make("bad", {{"a.png", "model", png}}), "kind"},
        {"a sprite that is no PNG", B::Make("bad", {{"a.png", "sprite", "GIF89a......................"}}),
         "PNG"},
        {"a bad header checksum", Archive::Gzip(badSum), "checksum"},
        {"a truncated archive", good.substr(0, good.size() - 9), "truncated"},
        {"garbage", "this is not gzip at all", "gzip"},
        {"empty", "", "truncated"},
        {"a tar without gzip", Archive::WriteTar(B::Entries("bad", one)), "gzip"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(Bundle::Open(c.archive, why)) << c.name;
        // Searching backwards from position 0 can match only at position 0, so this asks whether
        // the message starts with the prefix.
        EXPECT_EQ(why.rfind("not a bundle: ", 0), 0u) << c.name << ": " << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
}

TEST(BundleOpen, AStreamUnpackingBeyond256MiBIsStoppedThere) {
    std::string why;
    // 4096 bytes past the limit are enough. The stream itself is well formed, so size is the only
    // ground for refusing it.
    EXPECT_FALSE(Bundle::Open(ZeroBomb((size_t{256} << 20) + 4096), why));
    EXPECT_NE(why.find("more than"), std::string::npos) << why;
}

TEST(BundleUnload, WithoutObjectsSpritesLiveOnWithThemTheyAreReleasedAndTwiceIsHarmless) {
    std::string why;
    // Two bundles opened from equal bytes share nothing, so each can be unloaded in its own way
    // and the results compared.
    const auto keep = Bundle::Open(B::Star(), why);
    const auto drop = Bundle::Open(B::Star(), why);
    ASSERT_TRUE(keep && drop);
    const auto kept = keep->LoadSprite("cloth1");
    const auto dropped = drop->LoadSprite("cloth1");
    // With false the bundle lets go of its sprites and they keep their pixels. With true it
    // releases the pixels as well, even though the test still holds the sprite.
    keep->Unload(false);
    drop->Unload(true);
    EXPECT_FALSE(kept->pixels->released);
    EXPECT_EQ(kept->pixels->png, B::Png(2, 2, 0x2040ffff));
    EXPECT_TRUE(dropped->pixels->released);
    EXPECT_TRUE(dropped->pixels->png.empty());
    // After either kind of unloading, lookups give nothing while the name still answers.
    for (const auto& b : {keep, drop}) {
        EXPECT_TRUE(b->isUnloaded());
        EXPECT_FALSE(b->LoadText("info"));
        EXPECT_FALSE(b->LoadSprite("cloth1"));
        EXPECT_EQ(b->name(), "star1");
        // For the bundle first unloaded with false, this later call with true must not reach the
        // sprite it has already let go. The check after the loop relies on that.
        b->Unload(true);
        b->Unload(false);
    }
    EXPECT_FALSE(kept->pixels->released);
}

TEST(BundleFile, LoadsAtOnceOrOnAThreadAndRefusesWhatIsNoRegularFile) {
    Testing::TempDir dir;
    dir.Write("star1.bundle", B::Star());
    std::string why;
    ASSERT_TRUE(Bundle::LoadFromFile(dir.File("star1.bundle"), why)) << why;

    const auto load = Bundle::LoadFromFileAsync(dir.File("star1.bundle"));
    // Neither the bundle nor the error is read before isDone() turns true, because the loading
    // runs on another thread.
    while (!load->isDone()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->bundle()) << load->error();
    EXPECT_EQ(load->bundle()->name(), "star1");

    // Opening something like a pipe can block without end, and the loops below have no limit of
    // their own. The watchdog stays in scope to the end of the test and so covers both ways of
    // loading.
    Testing::Hostile::Watchdog watchdog("a bundle file that is no regular file");
    int n = 0;
    for (const auto& place : Testing::Hostile::Places()) {
        // The counter gives every place a path of its own, so nothing left by an earlier one is in
        // the way.
        const std::string path = dir.File("hostile-" + std::to_string(++n));
        place.make(path);
        EXPECT_FALSE(Bundle::LoadFromFile(path, why)) << place.name;
        const auto async = Bundle::LoadFromFileAsync(path);
        while (!async->isDone()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(async->bundle()) << place.name;
        // The asynchronous form has no string to fill in, so the load object itself must carry the
        // reason.
        EXPECT_FALSE(async->error().empty()) << place.name;
    }
    EXPECT_FALSE(Bundle::LoadFromFile(dir.File("missing"), why));
    EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
}

TEST(BundleFile, AnArchiveMadeByTarAndHashedBySha256sumOpensUnderThatHash) {
    Testing::TempDir dir;
    dir.Write("src/bundle.json",
              B::ManifestJson("coin1", {{"coin/coin1.png", "sprite"}, {"about.txt", "text"}}));
    dir.Write("src/coin/coin1.png", B::Png(8, 8));
    dir.Write("src/about.txt", "a coin");
    const std::string archive = dir.File("coin1.tgz");
    // bundle.json is named first because a bundle must begin with it. Naming the folder "coin"
    // makes tar write a folder entry as well as the file in it. The && makes the status non-zero
    // when either program fails.
    ASSERT_EQ(std::system(("tar --format=ustar -czf " + archive + " -C " + dir.File("src") +
                           " bundle.json coin about.txt && sha256sum " + archive + " > " + dir.File("sum"))
                              .c_str()),
              0);
    const std::string sum = Engine::Files::ReadText(dir.File("sum")).value_or("");
    // sha256sum prints 64 digits and then the file name; the first 32 digits are the version hash.
    // An unreadable or empty file gives a string that doesn't parse, and the next line stops the
    // test.
    const auto hash = Engine::Bundles::Hash128::Parse(sum.substr(0, 32));
    ASSERT_TRUE(hash) << sum;
    const std::string bytes = Engine::Files::ReadText(archive).value_or("");
    EXPECT_EQ(Engine::Bundles::Hash128::OfArchive(bytes), *hash);
    std::string why;
    const auto bundle = Bundle::Open(bytes, why);
    ASSERT_TRUE(bundle) << why;
    EXPECT_EQ(bundle->LoadText("about"), "a coin");
    EXPECT_TRUE(bundle->LoadSprite("coin1"));
}

} // namespace
