// A warm frame of the shipped first location allocates nothing on the heap, standing or walking: the whole
// start-up through the meta scene's start button into the core scene, as a new player first meets it.
// (What the renderer does with such a frame is counted by the render tests and the frame benchmark.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessApp.h"
#include "MetaOffers.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Font.h"

namespace {

// W for half a second, then S for the next half: back and forth over the same ground.
void WalkKeys(long frame, bool walking) {
    const bool forward = frame % 60 < 30;
    Engine::Input::FeedKey('w', walking && forward);
    Engine::Input::FeedKey('s', walking && !forward);
}

TEST(CoreSceneFrame, AWarmFrameAllocatesNothingStandingOrWalking) {
    if (!Testing::kCountsAllocations) {
        GTEST_SKIP() << "the sanitizer owns operator new";
    }
    Testing::HeadlessApp app;
    // As the program measures its texts.
    Engine::UI::Font::SetUseFontFiles(true);
    Engine::SceneManager::LoadSceneAsync("StartScene");
    std::vector<std::string> lines = Testing::CloseOfferWindowLines();
    for (const char* line : {"click MetaCanvas/StartButton", "wait-scene CoreScene 60",
                             "wait-log \"postInit stage: Core init stage\" 60"}) {
        lines.emplace_back(line);
    }
    for (const std::string& line : lines) {
        ASSERT_EQ(app.Command(line), "") << line;
    }
    long frame = 0;
    // Warm: a walk, then long enough for what it sets off (the first tutorial step ends three seconds
    // after the first move) to be over.
    for (; frame < 300; ++frame) {
        WalkKeys(frame, frame >= 30 && frame < 90);
        app.Frames(1);
    }
    struct Phase {
        const char* what;
        bool walking;
    };
    for (const Phase& phase : {Phase{"standing", false}, Phase{"walking", true}}) {
        size_t allocations = 0;
        for (int i = 0; i < 120; ++i, ++frame) {
            WalkKeys(frame, phase.walking);
            Testing::CountingAllocations counting;
            app.Frames(1);
            allocations += counting.count();
        }
        EXPECT_EQ(allocations, 0u) << phase.what;
    }
    WalkKeys(frame, false);
    Engine::UI::Font::SetUseFontFiles(false);
}

} // namespace
