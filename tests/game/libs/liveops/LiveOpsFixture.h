#pragma once
// Shared by the live-ops tests: a headless app of version "1.4" with an empty scene, frames until a
// condition holds, and the transport and parser set up as the controllers make them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "HeadlessApp.h"
#include "LocalHttpServer.h"
#include "libs/liveops/Runtime/Serializer/LiveOpsJsonSerializer.h"
#include "libs/liveops/Runtime/Web/OrvanWebManager.h"

namespace LiveOpsTests {

using Common::OrvanLiveOps::Json;

class LiveOpsTest : public ::testing::Test {
protected:
    LiveOpsTest() { app.LoadScene("Live", R"({"objects":[]})"); }

    // Frames until `done` holds; false after `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            app.Frames(1);
        }
        return done();
    }
    static Json Parse(const std::string& text) {
        return Common::OrvanLiveOps::LiveOpsJsonSerializer().Parse(text);
    }

    Testing::HeadlessApp app{1.0 / 60.0, "1.4"};
    std::shared_ptr<Common::OrvanLiveOps::LiveOpsJsonSerializer> serializer =
        std::make_shared<Common::OrvanLiveOps::LiveOpsJsonSerializer>();
    std::shared_ptr<Common::OrvanLiveOps::OrvanWebManager> web =
        std::make_shared<Common::OrvanLiveOps::OrvanWebManager>(serializer);
};

} // namespace LiveOpsTests
