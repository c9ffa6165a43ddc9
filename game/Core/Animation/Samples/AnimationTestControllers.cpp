/*
 * Drives the animation queue with scale tweens, as a sample of sequencing, grouping, keys and
 * cancelling. Both controllers get their targets and the injected queue from a shared base, whose
 * Initing calls the derived Init. The first controller fills the queue at once and again a second
 * later; the second runs as a coroutine that waits on the state of the same queue between its
 * steps. They are tied together by the key "main", which the first gives its groups and the second
 * waits for.
 */
#include "Core/Animation/Samples/AnimationTestControllers.h"

#include <memory>
#include <vector>

#include "Core/Animation/GroupVelkaAnimations.h"
#include "Core/Animation/Samples/ScaleVelkaTween.h"
#include "Core/Animation/VelkaAnimationController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"

using SampleBase = Common::Animation::Samples::SampleAnimationBase;

DIGSITE_TYPE(Common::Animation::Samples::SampleAnimationBase, "Common.Animation.Samples.SampleAnimationBase")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Implements<Common::Plugins::ICoroutineRunner>()
    .Field("m_Transform1", &SampleBase::m_Transform1)
    .Field("m_Transform2", &SampleBase::m_Transform2)
    .Field("m_Transform3", &SampleBase::m_Transform3)
    .Field("m_Transform4", &SampleBase::m_Transform4)
    .Field("m_Transform5", &SampleBase::m_Transform5)
    .Field("m_Transform6", &SampleBase::m_Transform6)
    .Field("m_Transform7", &SampleBase::m_Transform7)
    .Field("m_Transform8", &SampleBase::m_Transform8)
    .Field("m_VelkaAnimationController", &SampleBase::m_VelkaAnimationController, Tessel::Inject{});

DIGSITE_TYPE(Common::Animation::Samples::AnimationTestController,
             "Common.Animation.Samples.AnimationTestController")
    .Module("Common")
    .Base<Common::Animation::Samples::SampleAnimationBase>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage("CoreSceneInitPhase", 52))
    .Method("DelayedCall", &Common::Animation::Samples::AnimationTestController::DelayedCall);

DIGSITE_TYPE(Common::Animation::Samples::DoubleAnimationTestController,
             "Common.Animation.Samples.DoubleAnimationTestController")
    .Module("Common")
    .Base<Common::Animation::Samples::SampleAnimationBase>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage("CoreSceneInitPhase", 53));

namespace Common::Animation::Samples {

namespace {
using Animations = std::vector<std::shared_ptr<Core::Animation::IVelkaAnimation>>;
// Length in seconds of each tween that Scales builds; the timings worked out below depend on it.
constexpr float kTweenTime = 0.5f;
} // namespace

Korvex::OperationStatus SampleAnimationBase::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

Engine::Object* SampleAnimationBase::Target(int number) const {
    // Numbers are 1-based, so 3 reads all[2]. A number outside 1 to 8 gives null, just like a
    // reference the scene left unset, so callers need one check only.
    const Engine::Ref<Engine::Object>* all[] = {&m_Transform1, &m_Transform2, &m_Transform3, &m_Transform4,
                                                &m_Transform5, &m_Transform6, &m_Transform7, &m_Transform8};
    return number >= 1 && number <= 8 ? all[number - 1]->Get() : nullptr;
}

namespace {
// Scale tweens of objects `first`..`last` to a uniform scale; objects that are missing are left out.
Animations Scales(const std::function<Engine::Object*(int)>& target, int first, int last, float scale) {
    Animations out;
    for (int i = first; i <= last; ++i) {
        // A missing object shortens the list instead of leaving a gap: 1 to 5 without object 3
        // gives four tweens, and in a group object 4 then takes the third launch slot. With no
        // objects the group is empty and counts as complete at once.
        if (Engine::Object* o = target(i)) {
            out.push_back(
                std::make_shared<ScaleVelkaTween>(*o, Engine::Vector3(scale, scale, scale), kTweenTime));
        }
    }
    return out;
}
} // namespace

void AnimationTestController::Init() {
    auto* queue = m_VelkaAnimationController.Get();
    if (!queue) {
        Engine::Debug::LogError("[AnimationTestController] no animation controller");
        return;
    }
    auto target = [this](int i) { return Target(i); };
    for (const auto& [number, scale] :
         {std::pair{1, 0.0f}, std::pair{1, 1.0f}, std::pair{2, 0.0f}, std::pair{2, 1.0f}}) {
        // A range of one object yields one tween or none, so a missing object is skipped without a
        // check here. With objects 1 and 2 present, this queues four tweens that play one by one
        // for about 4 x 0.5 = 2 s.
        for (auto& a : Scales(target, number, number, scale)) {
            queue->Add(a);
        }
    }
    // With a delay of 0 the members run practically together. Their tweens are created now, but
    // each reads its object's scale only when it is animated.
    queue->Add(std::make_shared<Core::Animation::GroupVelkaAnimations>(Scales(target, 1, 2, 0), *this, 0.0f,
                                                                       "main"));
    queue->Add(std::make_shared<Core::Animation::GroupVelkaAnimations>(Scales(target, 1, 2, 1), *this, 0.0f,
                                                                       "main"));
    StartCoroutine(CallLater(this));
}

Engine::Routine AnimationTestController::CallLater(AnimationTestController* self) {
    // One second falls inside the roughly 2 s of single tweens, so with both objects present the
    // delayed groups join the queue before the first "main" group has started.
    co_await Engine::WaitForSeconds(1);
    self->DelayedCall();
}

void AnimationTestController::DelayedCall() {
    auto* queue = m_VelkaAnimationController.Get();
    if (!queue) {
        return;
    }
    auto target = [this](int i) { return Target(i); };
    // With five objects the launches come at 0, 0.1, 0.2, 0.3 and 0.4 s, so the last tween ends at
    // about 0.9 s. The group after it, at 0.3 s steps, launches its last at 1.2 s and ends at
    // about 1.7 s.
    queue->Add(std::make_shared<Core::Animation::GroupVelkaAnimations>(Scales(target, 1, 5, 0), *this, 0.1f,
                                                                       "main"));
    queue->Add(std::make_shared<Core::Animation::GroupVelkaAnimations>(Scales(target, 1, 5, 1), *this, 0.3f,
                                                                       "main"));
}

void DoubleAnimationTestController::Init() {
    m_WaitCoroutine = StartCoroutine(Run());
}

Engine::Routine DoubleAnimationTestController::Run() {
    auto* queue = m_VelkaAnimationController.Get();
    if (!queue) {
        Engine::Debug::LogError("[DoubleAnimationTestController] no animation controller");
        co_return;
    }
    // The wait below works only if a "main" group has been queued before: a key the queue has
    // never seen counts as 0 and would end the wait at once.
    Engine::Ref<Core::Animation::VelkaAnimationController> ref(queue);
    // Named awaiters: g++ 12 destroys the temporaries of a co_await operand twice.
    Engine::WaitUntil mainDone([ref] { return !ref || ref->IsNotInQueueAnimationsWithKey("main"); });
    co_await mainDone;
    auto target = [this](int i) { return Target(i); };
    queue->Add(std::make_shared<Core::Animation::GroupVelkaAnimations>(Scales(target, 1, 8, 0), *this, 0.3f));
    queue->Add(std::make_shared<Core::Animation::GroupVelkaAnimations>(Scales(target, 1, 8, 1), *this, 0.0f));
    // The queue counts waiting animations only, so this wait ends when the second group has been
    // taken out to play, not when it has finished.
    Engine::WaitUntil queueEmpty([ref] { return !ref || ref->IsQueueEmpty(); });
    co_await queueEmpty;
    Engine::Debug::Log("add new anim to cancel");
    std::shared_ptr<Core::Animation::IVelkaAnimation> withCancel;
    if (Engine::Object* first = Target(1)) {
        // The key is required, since the controller refuses to cancel an animation without one.
        // The 4 s length leaves time to cancel it during play: it starts once the group ahead
        // ends, after about half a second, and the cancel comes at 2 s.
        withCancel = std::make_shared<ScaleVelkaTween>(*first, Engine::Vector3(0, 0, 0), 4.0f, "withCancel");
        queue->Add(withCancel);
    }
    co_await Engine::WaitForSeconds(2);
    Engine::Debug::Log("cancel this anim");
    // Two seconds have passed since the last look at the controller, so the reference is tested
    // again before use.
    if (withCancel && ref) {
        ref->Cancel(withCancel);
    }
}

} // namespace Common::Animation::Samples
