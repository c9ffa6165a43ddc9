// A warm animator allocates nothing per frame: advancing, posing, ending states and going back to the
// default state, replays and plays of other states.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "HeadlessApp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

TEST(AnimatorAllocationTest, AdvancingAndChangingStatesAllocatesNothing) {
    if (!Testing::kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    }
    Testing::HeadlessApp app;
    auto controller = Engine::AnimatorController::FromText(R"({"defaultState": "idle", "states": [
        {"name": "idle", "loop": true, "clip": {"curves": [{"path": "Model", "property": "position",
            "interpolation": "smooth", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]},
            {"time": 2, "value": [0, 0, 0]}]}]}},
        {"name": "dig", "length": 0.25, "clip": {"curves": [{"path": "Model", "property": "rotation",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [90, 0, 0]}]}]}}]})",
                                                           "Alloc");
    Engine::Object* rig = Engine::Object::Create("Rig");
    Engine::Object::Create("Model", rig);
    auto* a = rig->AddComponent<Engine::Animator>();
    a->SetController(controller);
    a->Play("dig", -1, 0);
    app.Frames(30);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));

    Testing::CountingAllocations counting;
    int digFrames = 0;
    for (int frame = 0; frame < 600; ++frame) {
        a->Advance(1.0f / 60.0f);
        digFrames += a->GetCurrentAnimatorStateInfo(0).IsName("dig") ? 1 : 0;
        if (frame % 40 == 0) {
            a->Play("dig", -1, 0); // from idle
        }
        if (frame % 40 == 5) {
            a->Play("dig", -1, 0); // a replay
        }
        if (frame % 97 == 0) {
            a->Play("idle", -1, 0);
        }
    }
    EXPECT_EQ(counting.count(), 0u);
    EXPECT_GT(digFrames, 200); // 15 digs of 20 frames, a few cut short by idle
}
