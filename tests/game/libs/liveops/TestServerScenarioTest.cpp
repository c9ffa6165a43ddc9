// The test server's scenario files: every reply form read as written, and what is no scenario (a bad
// member, a status or delay out of range, a body file outside its folder, a broken, deep or special file)
// refused with its reason and never waited on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostileInput.h"
#include "Scenario.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace {

using Replies = std::map<std::string, std::vector<Testing::HttpReply>>;

class TestServerScenarioTest : public ::testing::Test {
protected:
    // Every call writes over the same scenario file, so a test can try many texts in turn. `error`
    // is meaningful when the result is false.
    bool Read(const std::string& text, Replies& out, std::string& error) {
        EXPECT_TRUE(Engine::Files::WriteAtomic(path, text));
        return TestServer::ReadScenario(path, out, error);
    }
    // The reason a text is refused; "" when it reads.
    std::string Refusal(const std::string& text) {
        Replies out;
        std::string error;
        // A refusal without a reason becomes "<no reason>", because an empty string would look the
        // same as a text that was read.
        return Read(text, out, error) ? std::string() : (error.empty() ? "<no reason>" : error);
    }

    // `dir` must stay declared before `path`: members are initialised in declaration order, and
    // `path` is built from it.
    Testing::TempDir dir{"digsite-scenario"};
    std::string path = dir.File("scenario.json");
};

TEST_F(TestServerScenarioTest, EveryReplyFormIsReadInOrderAndTheBodyFileFromBesideTheScenario) {
    // The body file has to exist before the scenario is read, since its text is loaded into the
    // reply during that read.
    ASSERT_TRUE(Engine::Files::WriteAtomic(dir.File("reply.json"), R"({"status":"0"})"));
    Replies out;
    std::string error;
    // The lists mix the three ways to write a reply: an object with its own body or body file, a
    // bare word, and an object whose "kind" names the word so that other members, here the status,
    // can be set too.
    ASSERT_TRUE(Read(R"({"/a/segments": [{"status": 500, "body": "{}"}, "hang", {"body_file": "reply.json",
                        "delay": 1.5, "content_type": "text/plain"}],
                        "/calendar": ["drop", "garbage", {"kind": "huge", "status": 201}]})",
                     out, error))
        << error;
    ASSERT_EQ(out.size(), 2u);
    const auto& a = out["/a/segments"];
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].status, 500);
    EXPECT_EQ(a[0].body, "{}");
    EXPECT_TRUE(a[1].hang);
    // This reply gives no status, so 200 is the default.
    EXPECT_EQ(a[2].status, 200);
    EXPECT_EQ(a[2].body, R"({"status":"0"})");
    EXPECT_DOUBLE_EQ(a[2].delaySeconds, 1.5);
    EXPECT_EQ(a[2].contentType, "text/plain");
    const auto& calendar = out["/calendar"];
    ASSERT_EQ(calendar.size(), 3u);
    EXPECT_TRUE(calendar[0].drop);
    // A dropped reply still carries a body, as `drop` alone does not say what there was to send.
    EXPECT_FALSE(calendar[0].body.empty());
    // The garbage body must fail to parse as JSON, and its content type does not claim to be JSON
    // either.
    EXPECT_FALSE(nlohmann::json::accept(calendar[1].body));
    EXPECT_EQ(calendar[1].contentType, "text/html");
    EXPECT_EQ(calendar[2].status, 201);
    // 16 << 20 is 16,777,216 bytes. The size is that of the whole body, with the JSON around the
    // filler included.
    EXPECT_EQ(calendar[2].body.size(), size_t{16} << 20);
    // `rfind` with position 0 matches only at the start, so this is a prefix test that does not
    // search 16 MiB. With the ending checked below, it shows that the filler is wrapped in a
    // complete object.
    EXPECT_EQ(calendar[2].body.rfind(R"({"status":"0","error":"","data":{"filler":")", 0), 0u);
    EXPECT_EQ(calendar[2].body.substr(calendar[2].body.size() - 3), "\"}}");
}

TEST_F(TestServerScenarioTest, WhatIsNoScenarioIsRefusedWithItsReason) {
    // `says` is only a fragment of the expected reason. The status rows sit just outside the range
    // (99 and 600) or would turn into something else if converted carelessly: 200.5 would truncate
    // to 200, and 2147483648 is one more than a 32-bit int can hold.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[]", "a scenario is an object of paths"},
        {R"({"a": ["hang"]})", "path 'a' needs a list of replies"},
        {R"({"": ["hang"]})", "path '' needs a list of replies"},
        {R"({"/a": []})", "path '/a' needs a list of replies"},
        {R"({"/a": "hang"})", "path '/a' needs a list of replies"},
        {R"({"/a": ["nap"]})", "/a: unknown reply kind 'nap'"},
        {R"({"/a": [5]})", "/a: a reply is an object or a word"},
        {R"({"/a": [{"status": 99}]})", "HTTP status from 100 to 599"},
        {R"({"/a": [{"status": 600}]})", "HTTP status from 100 to 599"},
        {R"({"/a": [{"status": "200"}]})", "HTTP status from 100 to 599"},
        {R"({"/a": [{"status": 200.5}]})", "HTTP status from 100 to 599"},
        {R"({"/a": [{"status": 2147483648}]})", "HTTP status from 100 to 599"},
        {R"({"/a": [{"status": 18446744073709551615}]})", "HTTP status from 100 to 599"},
        {R"({"/a": [{"delay": -1}]})", "bad member \"delay\""},
        {R"({"/a": [{"delay": 3601}]})", "bad member \"delay\""},
        {R"({"/a": [{"delay": "1"}]})", "bad member \"delay\""},
        {R"({"/a": [{"body": 5}]})", "bad member \"body\""},
        {R"({"/a": [{"$type": "Server"}]})", "bad member \"$type\""},
        {R"({"/a": [{"body_file": "../outside.json"}]})", "a file beside the scenario"},
        {R"({"/a": [{"body_file": "/etc/passwd"}]})", "a file beside the scenario"},
        {R"({"/a": [{"body_file": "none.json"}]})", "\"body_file\" none.json"},
        {R"({"/a": [{"delay": 1e999}]})", "number overflow"},
        {R"({"/a": ["hang"])", "parse error"},
    };
    for (const auto& c : cases) {
        // A text that is accepted by mistake fails here as well, because its refusal is "" and no
        // fragment is found in it.
        EXPECT_NE(Refusal(c.text).find(c.says), std::string::npos) << c.text << " -> " << Refusal(c.text);
    }
    // The brackets are balanced, so the text is well-formed JSON and the depth of 100,000 is what
    // gets reported. The exact reason shows that depth is judged before the check that the root is
    // an object.
    EXPECT_EQ(Refusal(std::string(100000, '[') + std::string(100000, ']')), "nests too deep");
}

// Whatever the file holds, a scenario that reads holds only replies the server can give.
TEST_F(TestServerScenarioTest, BrokenTextsOfAGoodScenarioAreRefusedOrReadAsValidReplies) {
    const std::string valid =
        R"({"/a": [{"status": 500, "body": "x", "delay": 0.5}, "hang"], "/b": [{"kind": "drop"}]})";
    for (const auto& text : Testing::Hostile::ForJson(valid, 5)) {
        SCOPED_TRACE(text.name);
        Replies out;
        std::string error;
        // A damaged text may still be a good scenario, for instance when only a body changed, so
        // both outcomes are allowed. A refusal must give a reason, and an accepted text goes on to
        // the range checks.
        if (!Read(text.bytes, out, error)) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        for (const auto& [name, replies] : out) {
            // `front()` needs a name that is not empty, which holds because the reader refuses the
            // path ''.
            EXPECT_EQ(name.front(), '/');
            EXPECT_FALSE(replies.empty());
            for (const auto& reply : replies) {
                EXPECT_TRUE(reply.status >= 100 && reply.status <= 599) << reply.status;
                EXPECT_TRUE(reply.delaySeconds >= 0 && reply.delaySeconds <= 3600) << reply.delaySeconds;
            }
        }
    }
}

TEST_F(TestServerScenarioTest, WhatIsNoPlainFileAtTheScenarioOrBodyFileIsRefusedWithoutWaiting) {
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        // One watchdog covers both rounds for a place, so a read that blocks in either role falls
        // within its lifetime.
        Testing::Hostile::Watchdog watchdog(std::string("the scenario reader on a ") + place.name);
        // Each special file is tried in two roles, as the scenario itself and as the body file
        // that a good scenario names.
        for (const std::string name : {"scenario.json", "body.json"}) {
            const std::string at = dir.File(name);
            std::error_code ignored;
            std::filesystem::remove_all(at, ignored);
            // The neighbour with the suffix ".other" is cleared along with the file, before and
            // after each round, so that nothing is left over for the next place.
            std::filesystem::remove(at + ".other", ignored);
            place.make(at);
            Replies out;
            std::string error;
            // `Read` writes scenario.json, so it suits only the body role; in the scenario role it
            // would write over the very file under test, and the reader is called directly
            // instead.
            const bool read = name == std::string("body.json")
                                  ? Read(R"({"/a": [{"body_file": "body.json"}]})", out, error)
                                  : TestServer::ReadScenario(at, out, error);
            // A file without read permission is readable for root, and then holds "[]": no scenario.
            EXPECT_FALSE(read && name == std::string("scenario.json")) << name;
            if (!read) {
                EXPECT_FALSE(error.empty()) << name;
            }
            std::filesystem::remove_all(at, ignored);
            std::filesystem::remove(at + ".other", ignored);
        }
    }
}

} // namespace
