// Downloads into the cache over real HTTP: a checked bundle enters, anything else fails as
// DataProcessingError and leaves the cache as it was.
#include <gtest/gtest.h>

#include "BundleFixtures.h"
#include "HeadlessApp.h"
#include "LocalHttpServer.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleDownload.h"
#include "engine/core/Files.h"

namespace {

using Engine::Bundles::BundleCache;
using Engine::Bundles::BundleDownload;
using Engine::Bundles::Hash128;
using Engine::Net::HttpResult;
namespace B = Testing::Bundles;

// Runs one frame between checks and gives up after 600, so a stalled download fails an expectation
// instead of hanging the test. The expectation is not fatal: the download comes back either way
// and the caller can still print its error.
std::unique_ptr<BundleDownload> Finished(Testing::HeadlessApp& app,
                                         std::unique_ptr<BundleDownload> download) {
    for (int frame = 0; frame < 600 && !download->isDone(); ++frame) {
        app.Frames(1);
    }
    EXPECT_TRUE(download->isDone());
    return download;
}

TEST(BundleDownloadTest, ACheckedBundleEntersTheCacheAndAnythingElseFailsWithoutTouchingIt) {
    Testing::HeadlessApp app;
    Testing::LocalHttpServer server;
    const std::string good = B::Star("star4");
    // Taken from the very bytes the server sends, so the hash check passes for this download and
    // for the later request under a bad name.
    const Hash128 hash = Hash128::OfArchive(good);
    server.Serve("/star4", Testing::HttpReply::Ok(good, "application/octet-stream"));
    auto ok = Finished(app, BundleDownload::Start(server.Url("/star4"), "star4", hash, 3));
    // Fatal on failure, like the next check, because the lines after them dereference the bundle.
    ASSERT_EQ(ok->result(), HttpResult::Success) << ok->error();
    ASSERT_TRUE(ok->bundle());
    EXPECT_EQ(ok->bundle()->name(), "star4");
    EXPECT_FLOAT_EQ(ok->progress(), 1.0f);
    EXPECT_EQ(BundleCache::GetCachedVersions("star4"), std::vector<Hash128>{hash});

    // 32 hex digits make a well-formed hash, so parsing succeeds and only the comparison with the
    // archive can fail.
    const Hash128 other = *Hash128::Parse(std::string(32, 'f'));
    struct Case {
        const char* name;
        std::string path;
        Testing::HttpReply reply;
        Hash128 hash;
        HttpResult result;
        const char* error;
    };
    // The junk reply is requested under its own hash, so it passes the hash check and fails on
    // being opened. The 404 case expects no particular error text: an empty string is found in
    // every string.
    const std::vector<Case> cases{
        {"a wrong hash", "/star4", Testing::HttpReply::Ok(good), other, HttpResult::DataProcessingError,
         "its hash is"},
        {"no bundle", "/junk", Testing::HttpReply::Ok("junk"), Hash128::OfArchive("junk"),
         HttpResult::DataProcessingError, "not a bundle"},
        {"a 404", "/missing", Testing::HttpReply::Status(404), other, HttpResult::ProtocolError, ""},
    };
    for (const Case& c : cases) {
        server.Serve(c.path, c.reply);
        // All cases ask for "star4", the name already cached, so a reply wrongly stored would show
        // up as a second version or as changed bytes.
        auto failed = Finished(app, BundleDownload::Start(server.Url(c.path), "star4", c.hash, 3));
        EXPECT_EQ(failed->result(), c.result) << c.name;
        EXPECT_FALSE(failed->bundle()) << c.name;
        EXPECT_NE(failed->error().find(c.error), std::string::npos) << c.name << ": " << failed->error();
        EXPECT_EQ(BundleCache::GetCachedVersions("star4"), std::vector<Hash128>{hash}) << c.name;
        // The version list alone would miss an overwritten file, so its bytes are compared too.
        EXPECT_EQ(Engine::Files::ReadText(BundleCache::PathOf("star4", hash)), good) << c.name;
    }
    // A name the cache can't hold fails once the reply is in, whatever the reply.
    auto badName = Finished(app, BundleDownload::Start(server.Url("/star4"), "../x", hash, 3));
    EXPECT_EQ(badName->result(), HttpResult::DataProcessingError);
}

} // namespace
