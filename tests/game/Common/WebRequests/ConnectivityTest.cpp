/*
 * Checks how the effective reachability is worked out and how changes to it reach subscribers. The
 * fixture loads an empty scene and sets the device's value to 2, so a test starts from a known
 * state before it runs the app by frames or seconds. The observer tests change Reachability and
 * then run a little more than one second, since a change is reported at the next check. WebManager
 * is used through static calls, so tests that subscribe take their observers off again before they
 * end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/WebRequests/WebManager.h"
#include "HeadlessApp.h"
#include "engine/core/Prefs.h"
#include "engine/net/Reachability.h"

namespace {

using Common::WebRequests::WebManager;
using Engine::Net::Reachability;

constexpr const char* kEmptyScene = R"({"objects":[]})";

class ConnectivityTest : public ::testing::Test {
protected:
    ConnectivityTest() {
        app.LoadScene("Web", kEmptyScene);
        Reachability::Set(2);
    }
    Testing::HeadlessApp app;
};

TEST_F(ConnectivityTest, TheEmulationPreferencesReplaceTheDevicesReachabilityOnlyWhenSetToOne) {
    // Both preferences must be there and the first must be exactly 1. {1, 0, 2, 0} gives the
    // emulated 0 in place of the device's 2, {1, -1, 2, 2} has nothing to put in its place, and
    // {2, 0, 2, 2} is off because 2 is not 1.
    struct Case {
        int emulation; // -1: no preference
        int emulated;  // -1: no preference
        int device;
        int expected;
    } cases[] = {
        {-1, -1, 2, 2}, {1, 0, 2, 0}, {1, 1, 0, 1}, {1, -1, 2, 2}, {2, 0, 2, 2}, {0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.emulation << " " << c.emulated << " " << c.device);
        Engine::Prefs::DeleteAll();
        if (c.emulation >= 0) {
            Engine::Prefs::SetInt("network_reachability_emulation", c.emulation);
        }
        if (c.emulated >= 0) {
            Engine::Prefs::SetInt("emulated_network_reachability", c.emulated);
        }
        Reachability::Set(c.device);
        EXPECT_EQ(WebManager::internetReachability(), c.expected);
        EXPECT_EQ(WebManager::networkReachabilityEmulation(), c.emulation == 1);
    }
    // The setters keep the values across runs: they are written to the preference file at once.
    WebManager::SetNetworkReachabilityEmulation(true);
    WebManager::SetEmulatedNetworkReachability(1);
    // Load reads the file again, so values held in memory alone would be lost here.
    Engine::Prefs::Load();
    EXPECT_TRUE(WebManager::networkReachabilityEmulation());
    EXPECT_EQ(WebManager::emulatedNetworkReachability(), 1);
}

TEST_F(ConnectivityTest, TheObserverReportsEachChangeOnceASecond) {
    std::vector<int> seen;
    Engine::Connection a = WebManager::AddConnectionObserver([&](int r) { seen.push_back(r); });
    app.Seconds(1.5);
    EXPECT_TRUE(seen.empty());
    Reachability::Set(0);
    app.Seconds(1.05);
    EXPECT_EQ(seen, (std::vector<int>{0}));
    app.Seconds(2);
    EXPECT_EQ(seen, (std::vector<int>{0}));
    // Undone within the second: not reported.
    Reachability::Set(2);
    // Ten frames are too short for a check to catch the 2, so the observer finds 0 again and has
    // nothing to report.
    app.Frames(10);
    Reachability::Set(0);
    app.Seconds(2);
    EXPECT_EQ(seen, (std::vector<int>{0}));
    // A second subscriber shares the one observer; removing one keeps it going.
    std::vector<int> other;
    Engine::Connection b = WebManager::AddConnectionObserver([&](int r) { other.push_back(r); });
    WebManager::RemoveConnectionObserver(a);
    EXPECT_TRUE(WebManager::observationsInProgress());
    Reachability::Set(1);
    app.Seconds(1.05);
    EXPECT_EQ(other, (std::vector<int>{1}));
    EXPECT_EQ(seen, (std::vector<int>{0}));
    // The last one leaving stops it: no report, and the routine ends at its next check.
    WebManager::RemoveConnectionObserver(b);
    EXPECT_FALSE(WebManager::observationsInProgress());
    Reachability::Set(2);
    app.Seconds(1.05);
    EXPECT_EQ(other, (std::vector<int>{1}));
}

// The first subscription outlives the scene change, and adding the second gets the observing going
// again for both.
TEST_F(ConnectivityTest, TheObserverStartsAgainAfterASceneChange) {
    std::vector<int> first;
    std::vector<int> second;
    Engine::Connection a = WebManager::AddConnectionObserver([&](int r) { first.push_back(r); });
    app.Seconds(0.5);
    app.LoadScene("Next", kEmptyScene);
    app.Frames(2);
    Engine::Connection b = WebManager::AddConnectionObserver([&](int r) { second.push_back(r); });
    EXPECT_TRUE(WebManager::observationsInProgress());
    Reachability::Set(0);
    app.Seconds(1.05);
    EXPECT_EQ(first, (std::vector<int>{0}));
    EXPECT_EQ(second, (std::vector<int>{0}));
    WebManager::RemoveConnectionObserver(a);
    WebManager::RemoveConnectionObserver(b);
}

} // namespace
