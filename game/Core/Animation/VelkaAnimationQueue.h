#pragma once
// The waiting animations, head first, and every keyed animation that was added and has not finished or
// been removed, by key and id.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Common/CommonUtils/Result.h"
#include "Core/Animation/IVelkaAnimation.h"

namespace Core::Animation {

class VelkaAnimationQueue {
public:
    using AnimationPtr = std::shared_ptr<IVelkaAnimation>;

    void Enqueue(AnimationPtr animation);
    [[nodiscard]] Common::Utils::Result<AnimationPtr> Dequeue();
    // Takes the waiting animation with this key and id out of the list and the refs, and cancels it.
    bool Remove(const std::optional<std::string>& key, int32_t id);
    // Forgets the id under the key; false (logged) for no key or a key never added.
    bool RemoveFromRefs(const std::optional<std::string>& key, int32_t id);
    // Waiting animations (the playing one is not counted).
    [[nodiscard]] int32_t GetCount() const { return static_cast<int32_t>(m_Animations.size()); }
    // Waiting and playing animations of the key; 0 (logged) for a key never added.
    [[nodiscard]] int32_t GetCount(const std::string& key) const;

private:
    std::deque<AnimationPtr> m_Animations;
    std::map<std::string, std::map<int32_t, AnimationPtr>> m_AnimationRefs;
};

} // namespace Core::Animation
