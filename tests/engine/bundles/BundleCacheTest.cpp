// The cache of downloaded versions: only checked bundles enter, names and hashes can't reach outside it,
// and links on the way are neither written through nor deleted through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BundleFixtures.h"
#include "TempDir.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"

namespace {

using Engine::Bundles::BundleCache;
using Engine::Bundles::Hash128;
namespace B = Testing::Bundles;
namespace fs = std::filesystem;

// The cache lives under the persistent data path, which is global, so each test points it at its
// own temporary directory. TearDown restores the old path before m_Data is destroyed, so the path
// never names a directory whose owner is gone.
class BundleCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Previous = Engine::Paths::PersistentDataPath();
        Engine::Paths::SetPersistentDataPath(m_Data.path());
    }
    void TearDown() override { Engine::Paths::SetPersistentDataPath(m_Previous); }

    Testing::TempDir m_Data{"digsite-cache"};
    std::string m_Previous;
};

TEST_F(BundleCacheTest, StoresACheckedVersionUnderItsHashAndListsIt) {
    const std::string archive = B::Star();
    const Hash128 hash = Hash128::OfArchive(archive);
    std::string why;
    const auto bundle = BundleCache::Store("star1", hash, archive, why);
    ASSERT_TRUE(bundle) << why;
    EXPECT_EQ(bundle->name(), "star1");
    const std::string path = m_Data.File("BundleCache/star1/" + hash.ToString() + "/__data");
    EXPECT_EQ(BundleCache::PathOf("star1", hash), path);
    EXPECT_EQ(Engine::Files::ReadText(path), archive);
    // The data file is the only entry, so storing leaves no temporary file beside it.
    EXPECT_EQ(Engine::Files::List(m_Data.File("BundleCache/star1/" + hash.ToString())),
              std::vector<std::string>{"__data"});
    EXPECT_EQ(BundleCache::GetCachedVersions("star1"), std::vector<Hash128>{hash});
    EXPECT_TRUE(BundleCache::IsVersionCached("star1", hash));
    ASSERT_TRUE(BundleCache::Load("star1", hash, why)) << why;
    EXPECT_EQ(BundleCache::CacheFolders(), std::vector<std::string>{m_Data.File("BundleCache")});
}

// Store checks the hash first and the bundle's form second, and a failure at either step leaves
// the disk as it was.
TEST_F(BundleCacheTest, AWrongHashOrABrokenArchiveNeverReplacesTheCachedVersion) {
    const std::string archive = B::Star();
    const Hash128 hash = Hash128::OfArchive(archive);
    std::string why;
    ASSERT_TRUE(BundleCache::Store("star1", hash, archive, why));
    const std::string other = B::Star("star2");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The truncated and empty archives are no valid bundles either, yet the reason names the hash:
    // that check comes before any parsing.
    const std::vector<Case> cases{{"another bundle", other, "its hash is"},
                                  {"truncated", archive.substr(0, archive.size() / 2), "its hash is"},
                                  {"empty", "", "its hash is"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(BundleCache::Store("star1", hash, c.bytes, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(Engine::Files::ReadText(BundleCache::PathOf("star1", hash)), archive) << c.name;
    }
    // Bytes that hash right but are no bundle stay out too.
    const std::string junk = "not a bundle";
    // The hash is taken from the junk itself, so the first check passes and only the parsing can
    // refuse it.
    EXPECT_FALSE(BundleCache::Store("junk", Hash128::OfArchive(junk), junk, why));
    EXPECT_NE(why.find("not a bundle"), std::string::npos) << why;
    // Not even an empty folder for the name is made when the bytes are refused.
    EXPECT_FALSE(fs::exists(m_Data.File("BundleCache/junk")));
}

// Versions are kept by the name given to Store together with the hash; the name inside the bundle
// does not have to match. The clearing calls go from the narrowest to the widest and return
// whether they removed something.
TEST_F(BundleCacheTest, ClearsOneVersionTheOthersANamesOrAll) {
    std::string why;
    std::vector<Hash128> hashes;
    for (const char* name : {"star1", "star2", "star3"}) {
        const std::string archive = B::Star(name);
        hashes.push_back(Hash128::OfArchive(archive));
        // Three versions of "star1" (the bundles differ in their own names).
        ASSERT_TRUE(BundleCache::Store("star1", hashes.back(), archive, why)) << why;
    }
    // The same archive under a second name, to show that clearing "star1" leaves other names
    // alone. This needs B::Star to build identical bytes each time, or hashes[0] would not fit.
    ASSERT_TRUE(BundleCache::Store("coin1", hashes[0], B::Star("star1"), why));
    EXPECT_EQ(BundleCache::GetCachedVersions("star1").size(), 3u);

    EXPECT_TRUE(BundleCache::ClearCachedVersion("star1", hashes[2]));
    // The version is already gone, so the second call reports false.
    EXPECT_FALSE(BundleCache::ClearCachedVersion("star1", hashes[2]));
    // hashes[0] and hashes[1] are left at this point; the one passed in is kept and the other
    // goes.
    EXPECT_TRUE(BundleCache::ClearOtherCachedVersions("star1", hashes[1]));
    EXPECT_EQ(BundleCache::GetCachedVersions("star1"), std::vector<Hash128>{hashes[1]});
    EXPECT_TRUE(BundleCache::ClearAllCachedVersions("star1"));
    EXPECT_TRUE(BundleCache::GetCachedVersions("star1").empty());
    // The name's folder goes along with its last version.
    EXPECT_FALSE(fs::exists(m_Data.File("BundleCache/star1")));
    EXPECT_TRUE(BundleCache::IsVersionCached("coin1", hashes[0]));
    EXPECT_TRUE(BundleCache::ClearCache());
    EXPECT_FALSE(fs::exists(m_Data.File("BundleCache")));
    EXPECT_FALSE(BundleCache::ClearCache());
}

TEST_F(BundleCacheTest, NamesAndHashesThatCouldLeaveTheCacheAreRefused) {
    // A neighbour of the cache folder: "../precious", joined to the cache path unchecked, would
    // lead straight to it.
    m_Data.Write("precious/file", "keep");
    const std::string archive = B::Star();
    const Hash128 hash = Hash128::OfArchive(archive);
    std::string why;
    const std::vector<std::string> names{
        "../../x", "..", ".", "", "a/b", "a\\b", "../precious", "star\n1", std::string(129, 'a')};
    for (const std::string& name : names) {
        // An empty path is how PathOf refuses a name, so a caller must check for it before using
        // the result.
        EXPECT_EQ(BundleCache::PathOf(name, hash), "") << name;
        EXPECT_FALSE(BundleCache::Store(name, hash, archive, why)) << name;
        EXPECT_FALSE(BundleCache::ClearAllCachedVersions(name)) << name;
        EXPECT_FALSE(BundleCache::ClearOtherCachedVersions(name, hash)) << name;
        EXPECT_TRUE(BundleCache::GetCachedVersions(name).empty()) << name;
    }
    EXPECT_FALSE(BundleCache::Store("star1", Hash128(), archive, why)) << "the zero hash is no version";
    EXPECT_EQ(Engine::Files::ReadText(m_Data.File("precious/file")), "keep");
    // None of the refused calls created anything, not even the BundleCache folder.
    EXPECT_EQ(Engine::Files::List(m_Data.path()), std::vector<std::string>{"precious"});
}

TEST_F(BundleCacheTest, LinksOnTheWayAreNotWrittenThroughNorDeletedThrough) {
    // The folder name has 32 characters, as many as a 128-bit hash has hex digits, so a clear that
    // followed the link would find something that looks like a version to delete.
    m_Data.Write("outside/" + std::string(32, '0') + "/__data", "outside");
    Engine::Files::EnsureDirectory(m_Data.File("BundleCache"));
    fs::create_symlink(m_Data.File("outside"), m_Data.File("BundleCache/star1"));
    const std::string archive = B::Star();
    const Hash128 hash = Hash128::OfArchive(archive);
    std::string why;
    EXPECT_FALSE(BundleCache::Store("star1", hash, archive, why));
    EXPECT_FALSE(BundleCache::ClearOtherCachedVersions("star1", hash));
    EXPECT_FALSE(BundleCache::ClearAllCachedVersions("star1"));
    EXPECT_TRUE(BundleCache::GetCachedVersions("star1").empty());
    // The list is unchanged: Store added no folder through the link, and neither clear removed the
    // one there.
    EXPECT_EQ(Engine::Files::List(m_Data.File("outside")), std::vector<std::string>{std::string(32, '0')});

    // A link standing for a version's file is not a cached version.
    m_Data.Write("real.bundle", archive);
    fs::create_directories(m_Data.File("BundleCache/star2/" + hash.ToString()));
    // Here the folders are real and only the data file is a link. Its target holds the right bytes
    // for the hash, so the refusals below come from the link and not from the contents.
    fs::create_symlink(m_Data.File("real.bundle"),
                       m_Data.File("BundleCache/star2/" + hash.ToString() + "/__data"));
    EXPECT_FALSE(BundleCache::IsVersionCached("star2", hash));
    EXPECT_FALSE(BundleCache::Load("star2", hash, why));
    // Clearing everything succeeds with both links inside the cache, and what they point to
    // survives.
    EXPECT_TRUE(BundleCache::ClearCache());
    EXPECT_EQ(Engine::Files::ReadText(m_Data.File("real.bundle")), archive);
    EXPECT_TRUE(fs::exists(m_Data.File("outside/" + std::string(32, '0') + "/__data")));
}

TEST_F(BundleCacheTest, ACachedFileChangedOnDiskNoLongerLoads) {
    const std::string archive = B::Star();
    const Hash128 hash = Hash128::OfArchive(archive);
    std::string why;
    ASSERT_TRUE(BundleCache::Store("star1", hash, archive, why));
    // The replacement is a well-formed bundle, so parsing alone would accept it. Load has to hash
    // the file again on each read and can't rely on the check made by Store.
    ASSERT_TRUE(Engine::Files::WriteAtomic(BundleCache::PathOf("star1", hash), B::Star("star9")));
    EXPECT_FALSE(BundleCache::Load("star1", hash, why));
    EXPECT_NE(why.find("its hash is"), std::string::npos) << why;
}

} // namespace
