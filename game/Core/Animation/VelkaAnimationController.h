#pragma once
// Plays animations strictly one after another: the head of the queue starts, the loop checks once per
// frame whether it is complete, runs its completion actions, waits one frame and takes the next.
#include <memory>
#include <optional>
#include <string>

#include "Core/Animation/VelkaAnimationQueue.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace Core::Animation {

class VelkaAnimationController : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    // The container calls it: starts the play loop.
    void Init();
    // Numbers the animation and queues it.
    void Add(std::shared_ptr<IVelkaAnimation> animation);
    // A keyed animation: the playing one is force-completed (when it can be), a waiting one is removed.
    void Cancel(const std::shared_ptr<IVelkaAnimation>& animation);
    [[nodiscard]] bool IsNotInQueueAnimationsWithKey(const std::string& key) const;
    [[nodiscard]] bool IsQueueEmpty() const { return m_VelkaAnimationQueue.GetCount() <= 0; }
    [[nodiscard]] const std::shared_ptr<IVelkaAnimation>& CurrentAnimation() const {
        return m_CurrentAnimation;
    }

    void OnDestroy() override;

private:
    Engine::Routine PlayLoop();

    VelkaAnimationQueue m_VelkaAnimationQueue;
    Engine::Coroutine m_AnimateCoroutine;
    int32_t m_AnimationIdCount = 0;
    std::shared_ptr<IVelkaAnimation> m_CurrentAnimation;
};

} // namespace Core::Animation
