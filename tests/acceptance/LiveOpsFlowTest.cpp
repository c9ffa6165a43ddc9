// Live operations on the real program against the test server: the parameters request's retries, the
// calendar, the refresh that changes the shop's prices, the cache written at focus loss and read when the
// server is gone, and a refresh whose error reply leaves parameters and cache alone; and the test server
// itself: its replies in turn, its record, its end by itself and its refusals.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "TempDir.h"

namespace {

// The /lo and dig parts come from the settings PointAt writes, so the two must change together;
// 0.1.0 is also the version expected in the request bodies and the cache.
constexpr const char* kParameters = "/lo/dig/Linux/0.1.0/segments";
// Ends in a slash because the scenario's bare file name is appended directly.
const std::string kScenarios = std::string(DIGSITE_SOURCE_DIR) + "/tests/acceptance/liveops/";

// The test server as a child: started on a free port, stopped by its pid (its --max-seconds ends an orphan).
class TestServer {
public:
    TestServer(const std::string& scenario, const std::string& record)
        : TestServer("--scenario " + kScenarios + scenario + " --record " + record + " --max-seconds 300") {}
    // Port 0 lets the system pick a free port, which is then read back from the server's own
    // output. If the listening line does not come within 10 s, port() stays 0, so tests assert
    // that it is above 0 before using Base().
    explicit TestServer(const std::string& args) : m_Run(DIGSITE_TEST_SERVER, "--port 0 " + args) {
        if (m_Run.WaitForOutput("listening on 127.0.0.1:", 10)) {
            const std::string out = m_Run.Output();
            m_Port = std::stoi(out.substr(out.find("127.0.0.1:") + 10));
        }
    }
    ~TestServer() { Stop(); }
    // Waits for the exit because the listening socket goes away with the process, and the run
    // without a server relies on that. The exit status is dropped; tests that care about it call
    // WaitForExit.
    void Stop() {
        m_Run.Signal(SIGTERM);
        (void)m_Run.WaitForExit(10);
    }
    [[nodiscard]] int port() const { return m_Port; }
    // An empty result differs from 0 as much as a bad status does, so comparing with 0 covers
    // both.
    [[nodiscard]] std::optional<int> WaitForExit(double seconds) { return m_Run.WaitForExit(seconds); }
    [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

private:
    Testing::BackgroundRun m_Run;
    int m_Port = 0;
};

// The recorded requests of `path`, in order.
std::vector<nlohmann::json> Recorded(const std::string& record, const std::string& path) {
    std::vector<nlohmann::json> found;
    // A missing record file reads as empty text and gives no requests, which the callers' size
    // checks then report.
    const std::string text = Engine::Files::ReadText(record).value_or("");
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // Parsing without exceptions turns a blank or incomplete line into a value that is no
        // object, so it is skipped. On a last line without a newline, end is npos and substr cuts
        // the length to what is left.
        const auto line = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        if (line.is_object() && line.value("path", "") == path) {
            found.push_back(line);
        }
        // npos + 1 would wrap to 0 and start the text over, so a last line without a newline has
        // to end the loop here.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return found;
}

// One request over a fresh connection; the status line and body of the answer ("" when none came).
std::string Exchange(int port, const std::string& method, const std::string& path, const std::string& body) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const std::string request =
            method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        // MSG_NOSIGNAL makes a connection closed early an error return; otherwise SIGPIPE could
        // end the whole test process. A partial send counts as a failure and leaves the answer
        // empty.
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            // Reads until the server closes the connection, as the Connection: close header asks,
            // so Content-Length in the answer need not be parsed.
            for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
                answer.append(buffer, static_cast<size_t>(got));
            }
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    // Drops the headers: a 200 reply with the body "then" becomes "HTTP/1.1 200 OK then". Without
    // the blank line that ends the headers, the raw text is returned so a failed comparison shows
    // it.
    const size_t headersEnd = answer.find("\r\n\r\n");
    return headersEnd == std::string::npos
               ? answer
               : answer.substr(0, answer.find("\r\n")) + " " + answer.substr(headersEnd + 4);
}

// Every Run in a test uses the same data directory, so a save or cache left by one run is what the
// next one starts from. Each test gets a fixture, and so a directory, of its own.
class LiveOpsFlowTest : public ::testing::Test {
protected:
    // Must come before Run, which passes net.json to the game. Calling it again redirects later
    // runs to another server, whose port will usually differ.
    void PointAt(const std::string& base) {
        dir.Write("net.json", R"({"liveops_api":")" + base +
                                  R"(/lo","liveops_app_name":"dig","calendar_api":")" + base +
                                  R"(/calendar"})");
    }
    Testing::ProgramRun Run(const std::string& script) {
        dir.Write("run.txt", script);
        return Acceptance::RunGame("--headless --data-dir " + dir.File("data") + " --network " +
                                   dir.File("net.json") + " --script " + dir.File("run.txt"));
    }
    [[nodiscard]] std::string Log() const {
        return Engine::Files::ReadText(dir.File("data/log.txt")).value_or("");
    }
    [[nodiscard]] std::string Cache() const {
        return Engine::Files::ReadText(dir.File("data/Data/local_liveops_cache.json")).value_or("<no cache>");
    }

    Testing::TempDir dir{"digsite-liveops"};
};

TEST_F(LiveOpsFlowTest, RetriesCalendarRefreshShopPricesAndTheCacheOfALaterRunWithoutServer) {
    const std::string record = dir.File("record.jsonl");
    TestServer server("retries.json", record);
    ASSERT_GT(server.port(), 0);
    PointAt(server.Base());
    // The parameter is read before the 300 seconds pass, while it still holds 1.11 EUR; the shop
    // is opened only after the refresh, so 0.77 EUR there shows that the new value reached the
    // price label. The focus loss comes last so that the refreshed parameters are what gets
    // cached.
    const Testing::ProgramRun run = Run(std::string(R"(wait-log "finally success!" 60
expect-log "try 1 failed"
expect-log "try 2 failed"
expect-no-log "try 3 failed"
liveops-param moneyrefs
expect-log "liveops param moneyrefs: Success"
expect-log "1.11 EUR"
calendar-events EventTestKey1
expect-log "calendar events EventTestKey1: 2"
seconds 300
wait-log "liveops updated!" 30
)") + Acceptance::ToCoreAsked(Testing::kCloseOfferWindowsLate) +
                                        Acceptance::kAnswerRating +
                                        R"(click MainCanvas/SafeArea/ShopButton
seconds 1
expect-text PopupCanvas/SafeArea/ShopWindow/HardModule/Lot1/Buy/Price "0.77 EUR"
focus-lost
quit
)");
    ASSERT_EQ(run.status, 0) << run.output << Log();
    const std::string log = Log();
    // The script's expect-log lines prove only that the messages exist; the positions prove their
    // order. A missing "try 2 failed" would be npos, which passes the first comparison but fails
    // the second.
    const size_t first = log.find("try 1 failed");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, log.find("try 2 failed"));
    EXPECT_LT(log.find("try 2 failed"), log.find("finally success!"));

    const auto parameters = Recorded(record, kParameters);
    // Only tries 1 and 2 are logged as failed, yet four requests arrive at start: the first one,
    // those two tries and the one that succeeds.
    ASSERT_EQ(parameters.size(), 5u) << "four requests at start and one refresh";
    // The player id differs from run to run, so the body is checked in pieces around it. rfind
    // with position 0 tests for a prefix.
    const std::string body = R"({"m_PlayerId":")";
    for (const auto& request : parameters) {
        const std::string sent = request.value("body", "");
        EXPECT_EQ(sent.rfind(body, 0), 0u) << sent;
        EXPECT_NE(sent.find(R"(","m_ApsFlyerId":"","m_Segments":[)"), std::string::npos) << sent;
        EXPECT_NE(sent.find(R"("m_Parameters":[{"key":"language","value":")"), std::string::npos) << sent;
        EXPECT_NE(sent.find(R"("},{"key":"app_version","value":"0.1.0"}]})"), std::string::npos) << sent;
        EXPECT_EQ(request.value("method", ""), "POST");
        EXPECT_EQ(request.value("content_type", ""), "application/json");
    }
    // Indexes 1 to 3 are the retries and must resend the first body unchanged; index 4 is the
    // refresh and is not compared.
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(parameters[i].value("body", ""), parameters[0].value("body", "")) << "retry " << i;
    }
    const auto calendar = Recorded(record, "/calendar");
    // One request serves the whole run: neither the script's query nor the parameters refresh asks
    // for the calendar again.
    ASSERT_EQ(calendar.size(), 1u);
    EXPECT_EQ(calendar[0].value("body", ""),
              R"({"bundle_id":"","version":"0.1.0","platform":"","aab_key":"","cohort":0})");

    const auto cache = nlohmann::json::parse(Cache(), nullptr, false);
    ASSERT_TRUE(cache.is_object()) << Cache();
    const auto served =
        nlohmann::json::parse(Engine::Files::ReadText(kScenarios + "refreshed.json").value_or(""));
    // Compared as parsed JSON, so key order and spacing do not matter. The expected data is the
    // refreshed set, not the one served at start.
    EXPECT_EQ(cache["m_Data"], served["data"]);
    EXPECT_EQ(cache["m_Version"], "0.1.0");

    // The server is gone: the cache holds the parameters from the first failure on.
    server.Stop();
    // net.json still names the stopped server's port, so 0.77 EUR can only come from the cache.
    // Waiting for the third failure shows that the game outlasts its retries and still quits with
    // status 0.
    const Testing::ProgramRun later = Run(R"(wait-log "local cache applied!" 30
liveops-param moneyrefs
expect-log "liveops param moneyrefs: Success"
expect-log "0.77 EUR"
wait-log "try 3 failed" 30
quit
)");
    EXPECT_EQ(later.status, 0) << later.output << Log();
}

TEST_F(LiveOpsFlowTest, ARefreshAnsweredWithAnErrorKeepsTheParametersAndTheCacheByteForByte) {
    {
        // The block ends this server before the second one starts. The script has no focus-lost,
        // yet the cache is expected to be there after quit.
        TestServer first("error-refresh.json", dir.File("first.jsonl"));
        ASSERT_GT(first.port(), 0);
        PointAt(first.Base());
        const Testing::ProgramRun run =
            Run("seconds 5\nliveops-param moneyrefs\nexpect-log \"1.11 EUR\"\nquit\n");
        ASSERT_EQ(run.status, 0) << run.output << Log();
    }
    const std::string before = Cache();
    // Without this check, a cache missing both before and after would compare equal at the end of
    // the test.
    ASSERT_NE(before.find("1.11 EUR"), std::string::npos) << before;

    const std::string record = dir.File("second.jsonl");
    // A new process begins the scenario at its first reply again, so this run also gets good
    // parameters at start and the error only on the refresh.
    TestServer server("error-refresh.json", record);
    ASSERT_GT(server.port(), 0);
    PointAt(server.Base());
    // The focus loss after the failed refresh gives the game its occasion to write the cache,
    // which must still come out identical.
    const Testing::ProgramRun run = Run(R"(seconds 300
wait-log "request result: ProtocolError" 30
seconds 1
liveops-param moneyrefs
expect-log "liveops param moneyrefs: Success"
expect-log "1.11 EUR"
expect-no-log "liveops updated!"
focus-lost
quit
)");
    ASSERT_EQ(run.status, 0) << run.output << Log();
    // One request at start and one refresh: the error reply is not followed by a retry within this
    // run.
    EXPECT_EQ(Recorded(record, kParameters).size(), 2u);
    EXPECT_EQ(Cache(), before);
}

// The test server itself: replies in turn with the last repeating, 404 elsewhere, every request recorded
// as one JSON line, and its end by itself after --max-requests or --max-seconds.
TEST_F(LiveOpsFlowTest, TheTestServerAnswersInTurnRecordsEveryRequestAndStopsByItself) {
    // The second reply names no status and is expected to go out as 200.
    dir.Write("scenario.json", R"({"/x": [{"status": 500, "body": "first"}, {"body": "then"}]})");
    const std::string record = dir.File("record.jsonl");
    // The limit of 4 matches the exchanges below, three to /x and one to /other, so the 404 has to
    // count as a request for the server to end.
    TestServer server("--scenario " + dir.File("scenario.json") + " --record " + record +
                      " --max-requests 4");
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(Exchange(server.port(), "POST", "/x", R"({"n":1})"),
              "HTTP/1.1 500 Internal Server Error first");
    EXPECT_EQ(Exchange(server.port(), "POST", "/x", "two"), "HTTP/1.1 200 OK then");
    EXPECT_EQ(Exchange(server.port(), "POST", "/x", ""), "HTTP/1.1 200 OK then");
    EXPECT_EQ(Exchange(server.port(), "GET", "/other?q=1", "").rfind("HTTP/1.1 404", 0), 0u);
    EXPECT_EQ(server.WaitForExit(10), 0);

    const auto x = Recorded(record, "/x");
    ASSERT_EQ(x.size(), 3u);
    EXPECT_EQ(x[0].value("method", ""), "POST");
    EXPECT_EQ(x[0].value("content_type", ""), "application/json");
    EXPECT_EQ(x[0].value("body", ""), R"({"n":1})");
    EXPECT_EQ(x[1].value("body", ""), "two");
    // The default of -1 makes a missing time fail: in the first record through the check against
    // 0, in the second because -1 is below the first time.
    EXPECT_LE(x[0].value("time", -1.0), x[1].value("time", -1.0));
    EXPECT_GE(x[0].value("time", -1.0), 0.0);
    // The request was for /other?q=1, so the record holds the path without its query.
    EXPECT_EQ(Recorded(record, "/other").size(), 1u);

    TestServer idle("--max-seconds 1");
    ASSERT_GT(idle.port(), 0);
    EXPECT_EQ(idle.WaitForExit(10), 0);
}

TEST_F(LiveOpsFlowTest, TheTestServerRefusesBadOptionsAndScenariosThatAreNoFile) {
    // Opening a FIFO that has no writer normally blocks the reader, so this case also shows that
    // the server refuses it instead of hanging.
    ASSERT_EQ(::mkfifo(dir.File("fifo.json").c_str(), 0600), 0);
    dir.Write("broken.json", R"({"/x": [{"status": 99}]})");
    // The values cover separate ways to be wrong: 70000 is above the highest port 65535, 1.5 is no
    // whole number, nan fails every ordinary range comparison, 1e999 overflows a double, and
    // --record stands last with no value after it.
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--port 70000", "bad option --port 70000"},
        {"--port -1", "bad option --port -1"},
        {"--port 1.5", "bad option --port 1.5"},
        {"--max-requests 0", "bad option --max-requests 0"},
        {"--max-seconds 0", "bad option --max-seconds 0"},
        {"--max-seconds nan", "bad option --max-seconds nan"},
        {"--max-seconds 1e999", "bad option --max-seconds 1e999"},
        {"--verbose yes", "bad option --verbose yes"},
        {"--record", "--record needs a value"},
        {"--scenario " + dir.File("none.json"), "no such file"},
        {"--scenario " + dir.File("fifo.json"), "scenario"},
        {"--scenario " + dir.File("broken.json"), "HTTP status from 100 to 599"},
    };
    for (const auto& c : cases) {
        // The 10 s bound keeps a wrongly accepted option, which would leave the server running,
        // from blocking the test.
        const Testing::ProgramRun run = Testing::RunProgramWithin(DIGSITE_TEST_SERVER, c.args, 10);
        EXPECT_EQ(run.status, 2) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
        // The refusal has to come before the server opens its port, not after.
        EXPECT_EQ(run.output.find("listening"), std::string::npos) << c.args;
    }
}

} // namespace
