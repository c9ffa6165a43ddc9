// The real program and the network: its options for the outside services and the reachability.
#include <gtest/gtest.h>

#include <string>

#include "FlowSupport.h"
#include "TempDir.h"

namespace {

TEST(NetworkFlowTest, TheNetworkOptionsAreCheckedAndTakeEffect) {
    Testing::TempDir dir("digsite-network");
    const Testing::ProgramRun bad = Acceptance::RunGame("--headless --reachability 3");
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("--reachability needs 0, 1 or 2"), std::string::npos) << bad.output;

    dir.Write("net.json",
              R"({"game_server_url":"ftp://127.0.0.1/x","content_server_url":"http://127.0.0.1:1"})");
    dir.Write("run.txt", "frames 2\nset-reachability 0\nframes 1\n");
    const Testing::ProgramRun run =
        Acceptance::RunGame("--headless --data-dir " + dir.File("data") + " --network " +
                            dir.File("net.json") + " --reachability 2 --script " + dir.File("run.txt"));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string log = Engine::Files::ReadText(dir.File("data/log.txt")).value_or("");
    EXPECT_NE(log.find(R"("game_server_url" 'ftp://127.0.0.1/x' is not an http or https address)"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("content_server_url"), std::string::npos) << log;

    dir.Write("bad.txt", "set-reachability 5\n");
    const Testing::ProgramRun usage =
        Acceptance::RunGame("--headless --data-dir " + dir.File("data") + " --script " + dir.File("bad.txt"));
    EXPECT_EQ(usage.status, 2) << usage.output;
}

} // namespace
