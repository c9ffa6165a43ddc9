/*
 * Steps the animation queue through single frames and checks in which frame each animation starts
 * and finishes. The queue tests add hand-controlled steps, set their completion flag between
 * frames and compare the frame numbers the steps recorded. Timing is therefore exact: moving a
 * flag or a frame count changes the expected numbers. Groups are run without the queue, on a
 * coroutine runner, and the sample controllers run in a scene of their own, where their log
 * messages mark the moments to measure.
 */
#include <gtest/gtest.h>

#include "Core/Animation/GroupVelkaAnimations.h"
#include "Core/Animation/Samples/AnimationTestControllers.h"
#include "Core/Animation/Samples/ScaleVelkaTween.h"
#include "Core/Animation/VelkaAnimationController.h"
#include "HeadlessApp.h"
#include "engine/core/Time.h"

namespace {

using namespace Core::Animation;

// Completes when the test says; records the frames it started and finished in.
class Step : public IVelkaAnimation {
public:
    // Without a key the step can still be queued, but the queue refuses to cancel it by an error
    // in the log.
    explicit Step(std::optional<std::string> key = std::nullopt) : m_Key(std::move(key)) {}
    // Given by the queue when the step is added, counting from 0 in the order of adding.
    void SetId(int32_t id) override { m_Id = id; }
    [[nodiscard]] int32_t Id() const override { return m_Id; }
    [[nodiscard]] std::optional<std::string> Key() const override { return m_Key; }
    [[nodiscard]] bool IsComplete() const override { return complete; }
    void Animate() override { started = Engine::Time::frameCount(); }
    [[nodiscard]] float GetDuration() const override { return 1; }
    void CompleteActions() override { finished = Engine::Time::frameCount(); }
    // Only records the call and leaves the completion flag alone, so a test can tell a cancelled
    // step from a completed one.
    void Cancel() override { cancelled = true; }
    bool complete = false;
    bool cancelled = false;
    // -1 stands for not yet, as the frame count is never negative.
    int64_t started = -1;
    int64_t finished = -1;

private:
    std::optional<std::string> m_Key;
    int32_t m_Id = 0;
};

// Differs from Step in offering IVelkaCancelable, which is what lets the queue cancel an animation
// that is already playing.
class CancelableStep final : public Step, public IVelkaCancelable {
public:
    using Step::Step;
    void ForceComplete() override { complete = true; }
};

class QueueTest : public ::testing::Test {
protected:
    QueueTest() {
        app.LoadScene(
            "Queue",
            R"({"objects":[{"name":"Animations","components":[{"type":"Core.Animation.VelkaAnimationController"}]}]})");
        app.Frames(1);
        queue = app.Find("Animations")->GetComponent<VelkaAnimationController>();
        // The queue is initialised by hand here, before a test adds its first step.
        queue->Init();
    }
    // Errors in the order they were logged, without other messages, so a test can compare the
    // whole list and notice an unexpected extra one.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& m : app.log().Messages()) {
            if (m.type == Engine::LogType::Error) {
                out.push_back(m.message);
            }
        }
        return out;
    }
    Testing::HeadlessApp app;
    VelkaAnimationController* queue = nullptr;
};

TEST_F(QueueTest, AnimationsPlayOneAfterAnotherWithAFrameBetween) {
    auto a = std::make_shared<Step>(), b = std::make_shared<Step>(), c = std::make_shared<Step>();
    for (auto& s : {a, b, c}) {
        queue->Add(s);
    }
    EXPECT_EQ(c->Id(), 2);
    // The frame of adding is the zero point; nothing starts until the next frame runs.
    const int64_t start = Engine::Time::frameCount();
    app.Frames(1);
    EXPECT_EQ(a->started, start + 1);
    EXPECT_EQ(b->started, -1);
    // Set between frames, so the queue notices it in the next one: a finishes at start + 2 and b
    // starts a frame later, at start + 3.
    a->complete = true;
    app.Frames(1);
    EXPECT_EQ(a->finished, start + 2);
    EXPECT_EQ(b->started, -1);
    app.Frames(1);
    EXPECT_EQ(b->started, start + 3);
    b->complete = true;
    // Marked complete before it has started. b finishes at start + 4, c starts at start + 5 and
    // finishes in that same frame.
    c->complete = true;
    app.Frames(4);
    EXPECT_EQ(c->started, start + 5);
    EXPECT_EQ(c->finished, start + 5);
    EXPECT_TRUE(queue->IsQueueEmpty());
}

TEST_F(QueueTest, CancellingTakesTheRightAnimation) {
    // All three share one key, so a cancel that went by the key alone could take the wrong one.
    auto playing = std::make_shared<Step>("k");
    auto first = std::make_shared<Step>("k");
    auto second = std::make_shared<Step>("k");
    for (auto& s : {playing, first, second}) {
        queue->Add(s);
    }
    // One frame makes the first step the current one and leaves the other two waiting.
    app.Frames(1);
    ASSERT_EQ(queue->CurrentAnimation(), playing);
    // The name is a negative: false means that something with this key is there.
    EXPECT_FALSE(queue->IsNotInQueueAnimationsWithKey("k"));
    // The second one with the key is the one removed, not the first one queued under it.
    queue->Cancel(second);
    EXPECT_TRUE(second->cancelled);
    EXPECT_FALSE(first->cancelled);
    EXPECT_FALSE(playing->cancelled);
    // A plain Step isn't cancelable once it plays, so the queue logs an error and leaves it
    // running. The list holds that one message, so cancelling the waiting step before it logged
    // none.
    queue->Cancel(playing);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "u cant cancel current animation, cause it's not cancelable and it was started"}));
    playing->complete = true;
    first->complete = true;
    // Enough for the playing step to finish and the next to start and finish at once, being
    // complete already. The cancelled one never gets its turn.
    app.Frames(4);
    EXPECT_EQ(first->finished, first->started);
    EXPECT_EQ(second->started, -1);
    EXPECT_TRUE(queue->IsNotInQueueAnimationsWithKey("k"));
    // Cancelling what has finished removes nothing else.
    auto later = std::make_shared<Step>("k");
    queue->Add(later);
    // This step is done, but a newer one waits under the same key and must not be cancelled in its
    // place.
    queue->Cancel(first);
    EXPECT_FALSE(later->cancelled);

    app.log().Clear();
    queue->Cancel(std::make_shared<Step>());
    // Asking for an unknown key answers true and also logs an error, so the question isn't silent.
    EXPECT_TRUE(queue->IsNotInQueueAnimationsWithKey("never"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"u cant cancel animation with key=null",
                                                  "animation with key=never does not exist!"}));
}

TEST_F(QueueTest, ThePlayingCancelableAnimationIsForceCompletedAndTheNextFollows) {
    auto playing = std::make_shared<CancelableStep>("c");
    auto next = std::make_shared<Step>();
    queue->Add(playing);
    queue->Add(next);
    app.Frames(1);
    // Cancelling the current step both force-completes it and calls its Cancel. It isn't removed
    // on the spot: the queue finishes it in the next frame and starts the following step one frame
    // after that.
    queue->Cancel(playing);
    EXPECT_TRUE(playing->complete);
    EXPECT_TRUE(playing->cancelled);
    app.Frames(1);
    EXPECT_EQ(playing->finished, playing->started + 1);
    app.Frames(1);
    EXPECT_EQ(next->started, playing->finished + 1);
}

// Gives groups a coroutine runner backed by a scene component. The calls name Component
// explicitly, since an unqualified call would find the override itself and never end.
class Runner final : public Engine::Component, public Common::Plugins::ICoroutineRunner {
public:
    Engine::Coroutine StartCoroutine(Engine::Routine r) override {
        return Component::StartCoroutine(std::move(r));
    }
    void StopCoroutine(Engine::Coroutine h) override { Component::StopCoroutine(h); }
};

TEST_F(QueueTest, GroupsLaunchWithADelayAndCompleteWithTheirLastMember) {
    auto* runner = app.Find("Animations")->AddComponent<Runner>();
    std::vector<std::shared_ptr<Step>> steps;
    std::vector<std::shared_ptr<IVelkaAnimation>> members;
    for (int i = 0; i < 5; ++i) {
        steps.push_back(std::make_shared<Step>());
        members.push_back(steps.back());
    }
    auto group = std::make_shared<GroupVelkaAnimations>(members, *runner, 0.1f, "g");
    // Five members times the delay of 0.1 s; the steps' own duration of 1 doesn't enter into it.
    EXPECT_FLOAT_EQ(group->GetDuration(), 0.5f);
    group->Animate();
    // No frame has run since Animate, so this is also the frame in which the first member starts.
    const int64_t start = Engine::Time::frameCount();
    // The last of the five launches is due at 0.4 s, so 0.45 s covers them all.
    app.Seconds(0.45);
    for (int i = 0; i < 5; ++i) {
        // The delay of 0.1 s is six frames here, so the members start at start + 0, 6, 12, 18 and
        // 24.
        EXPECT_EQ(steps[static_cast<size_t>(i)]->started, start + 6 * i) << i;
    }
    for (int i = 0; i < 4; ++i) {
        steps[static_cast<size_t>(i)]->complete = true;
    }
    EXPECT_FALSE(group->IsComplete());
    steps[4]->complete = true;
    EXPECT_TRUE(group->IsComplete());
    // Cancelling stops the launches that are still to come.
    auto pending = std::make_shared<Step>();
    // The first member starts at once and the second is due after 1 s. The group is cancelled in
    // between, and the 1.5 s that follow would have been enough for the second to start.
    GroupVelkaAnimations slow({std::make_shared<Step>(), pending}, *runner, 1.0f);
    slow.Animate();
    slow.Cancel();
    app.Seconds(1.5);
    EXPECT_EQ(pending->started, -1);
}

TEST(AnimationSamplesTest, TheSampleControllersQueueAndCancelTheirAnimations) {
    Testing::HeadlessApp app;
    std::string targets;
    for (int i = 1; i <= 8; ++i) {
        // Each entry ends in a comma, as the Animations object always follows the targets in the
        // scene's list.
        targets += R"({"name":"T)" + std::to_string(i) + R"("},)";
    }
    std::string fields;
    for (int i = 1; i <= 8; ++i) {
        // Builds pairs such as "m_Transform1":"T1" with a trailing comma; the queue's field added
        // after the loop closes the list. Both controllers get the same fields, so they share the
        // eight targets and one queue.
        fields += R"("m_Transform)" + std::to_string(i) + R"(":"T)" + std::to_string(i) + R"(",)";
    }
    fields += R"("m_VelkaAnimationController":"Animations")";
    app.LoadScene(
        "Core",
        R"({"objects":[)" + targets +
            R"({"name":"Animations","components":[{"type":"Core.Animation.VelkaAnimationController"}]},
        {"name":"Samples","components":[
            {"type":"Common.Animation.Samples.AnimationTestController","fields":{)" +
            fields + R"(}},
            {"type":"Common.Animation.Samples.DoubleAnimationTestController","fields":{)" +
            fields + R"(}}]}]})");
    app.Frames(1);
    // The queue is initialised before the sample controllers' init phase, which hands it their
    // animations.
    app.Find("Animations")->GetComponent<VelkaAnimationController>()->Init();
    auto* first = app.Find("Samples")->GetComponent<Common::Animation::Samples::AnimationTestController>();
    auto* second =
        app.Find("Samples")->GetComponent<Common::Animation::Samples::DoubleAnimationTestController>();
    EXPECT_TRUE(first->Initing().IsSuccess);
    EXPECT_TRUE(second->Initing().IsSuccess);
    // The command answers with an empty text when the message appeared in time. Waiting for it
    // sets the start of the measured interval whatever the earlier animations took.
    ASSERT_TRUE(app.Command("wait-log \"add new anim to cancel\" 30").empty());
    const double queued = Engine::Time::timeAsDouble();
    ASSERT_TRUE(app.Command("wait-log \"cancel this anim\" 5").empty());
    // The cancel is logged 2 s after the animation was queued; the tolerance of 0.05 s allows for
    // a few frames.
    EXPECT_NEAR(Engine::Time::timeAsDouble() - queued, 2, 0.05);
    app.Seconds(1);
    // Every scale is back where it started: groups scale to 0 and back to 1, the cancelled tween is undone.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_FLOAT_EQ(app.Find(std::string("T").append(std::to_string(i)))->transform().localScale().x, 1) << i;
    }
    // A cancel or query with a key the queue doesn't know would have logged this error.
    EXPECT_FALSE(app.log().Contains("does not exist", Engine::LogType::Error));
}

} // namespace
