/*
 * Feeds queued animations one at a time to a play loop that runs as a coroutine from Init until
 * OnDestroy. Add and Cancel may be called while it runs: they change the waiting queue or the
 * current animation, and the loop notices on a later frame.
 */
#include "Core/Animation/VelkaAnimationController.h"

#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"

DIGSITE_TYPE(Core::Animation::VelkaAnimationController, "Core.Animation.VelkaAnimationController")
    .Module("App")
    .Marker(Tessel::MonoController().InitMethod("Init"))
    .Method("Init", &Core::Animation::VelkaAnimationController::Init);

namespace Core::Animation {

void VelkaAnimationController::Init() {
    m_AnimateCoroutine = StartCoroutine(PlayLoop());
}

Engine::Routine VelkaAnimationController::PlayLoop() {
    while (true) {
        auto next = m_VelkaAnimationQueue.Dequeue();
        if (!next.IsExist() || !next.Object()) {
            // Yielding on an empty queue is essential: without it the loop would spin forever
            // inside one frame.
            co_await Engine::NextFrame{};
            continue;
        }
        m_CurrentAnimation = next.Object();
        std::shared_ptr<IVelkaAnimation> current = m_CurrentAnimation;
        current->Animate();
        // A named awaiter: g++ 12 destroys a temporary one twice when it does not suspend.
        Engine::WaitUntil completed([current] { return current->IsComplete(); });
        co_await completed;
        // The key's entry is dropped only now, after completion, so a count by key includes the
        // animation while it plays.
        if (const auto key = current->Key()) {
            m_VelkaAnimationQueue.RemoveFromRefs(key, current->Id());
        }
        current->CompleteActions();
        m_CurrentAnimation.reset();
        co_await Engine::NextFrame{};
    }
}

void VelkaAnimationController::Add(std::shared_ptr<IVelkaAnimation> animation) {
    if (!animation) {
        return;
    }
    // The id must be set before queuing, because the queue files keyed animations under it.
    animation->SetId(m_AnimationIdCount++);
    m_VelkaAnimationQueue.Enqueue(std::move(animation));
}

void VelkaAnimationController::Cancel(const std::shared_ptr<IVelkaAnimation>& animation) {
    if (!animation) {
        return;
    }
    const auto key = animation->Key();
    if (!key) {
        Engine::Debug::LogError("u cant cancel animation with key=null");
        return;
    }
    if (m_CurrentAnimation && m_CurrentAnimation->Id() == animation->Id() &&
        m_CurrentAnimation->Key() == key) {
        if (auto* cancelable = dynamic_cast<IVelkaCancelable*>(m_CurrentAnimation.get())) {
            // Marking it complete releases the loop's wait, and Cancel then undoes the animation's
            // effect. The loop itself does the rest, including removal from the refs, so this
            // branch leaves the queue alone.
            cancelable->ForceComplete();
            m_CurrentAnimation->Cancel();
        } else {
            Engine::Debug::LogError(
                "u cant cancel current animation, cause it's not cancelable and it was started");
        }
        return;
    }
    m_VelkaAnimationQueue.Remove(key, animation->Id());
}

bool VelkaAnimationController::IsNotInQueueAnimationsWithKey(const std::string& key) const {
    return m_VelkaAnimationQueue.GetCount(key) == 0;
}

void VelkaAnimationController::OnDestroy() {
    // The current animation is cancelled directly, cancelable or not, and its completion actions
    // do not run.
    if (m_CurrentAnimation) {
        m_CurrentAnimation->Cancel();
        m_CurrentAnimation.reset();
    }
    StopCoroutine(m_AnimateCoroutine);
}

} // namespace Core::Animation
