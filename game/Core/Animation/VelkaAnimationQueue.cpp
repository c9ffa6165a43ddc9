/*
 * Keeps two views of the animations: a list in play order and an index by key and id. Enqueue
 * fills both, but Dequeue shortens only the list, so a playing animation stays in the index until
 * RemoveFromRefs is called for it. Animations without a key are in the list alone.
 */
#include "Core/Animation/VelkaAnimationQueue.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Core::Animation {

void VelkaAnimationQueue::Enqueue(AnimationPtr animation) {
    if (!animation) {
        return;
    }
    if (const auto key = animation->Key()) {
        m_AnimationRefs[*key][animation->Id()] = animation;
    }
    m_Animations.push_back(std::move(animation));
}

Common::Utils::Result<VelkaAnimationQueue::AnimationPtr> VelkaAnimationQueue::Dequeue() {
    if (m_Animations.empty()) {
        return Common::Utils::Result<AnimationPtr>::Fail();
    }
    AnimationPtr head = std::move(m_Animations.front());
    m_Animations.pop_front();
    return Common::Utils::Result<AnimationPtr>::Success(std::move(head));
}

bool VelkaAnimationQueue::RemoveFromRefs(const std::optional<std::string>& key, int32_t id) {
    if (!key) {
        Engine::Debug::LogError(
            "u try cancel animation with key=null, u can't do this! Add key to this animation");
        return false;
    }
    const auto it = m_AnimationRefs.find(*key);
    if (it == m_AnimationRefs.end()) {
        Engine::Debug::LogError("animation with key=" + *key + " does not exist!");
        return false;
    }
    // The key stays in the map even when its last id goes, so a finished key counts as 0 without
    // being logged as unknown.
    it->second.erase(id);
    return true;
}

bool VelkaAnimationQueue::Remove(const std::optional<std::string>& key, int32_t id) {
    // Must be worked out before RemoveFromRefs, which erases the very entry it looks for.
    const bool known = key && m_AnimationRefs.count(*key) && m_AnimationRefs[*key].count(id);
    if (!RemoveFromRefs(key, id)) {
        return false;
    }
    if (!known) {
        // Finished already (or never added under this key): nothing waits to be removed.
        return false;
    }
    // The animation with this key and this id: another of the same key is left alone.
    const auto it = std::find_if(m_Animations.begin(), m_Animations.end(),
                                 [&](const AnimationPtr& a) { return a->Key() == key && a->Id() == id; });
    // An animation that has been dequeued but not yet dropped from the refs ends up here.
    if (it == m_Animations.end()) {
        Engine::Debug::LogError("This is strange! Object with key=" + *key +
                                " was in refs, but not in queue");
        return false;
    }
    // This copy keeps the animation alive after the erase, so Cancel can still be called on it.
    AnimationPtr removed = *it;
    m_Animations.erase(it);
    removed->Cancel();
    return true;
}

int32_t VelkaAnimationQueue::GetCount(const std::string& key) const {
    const auto it = m_AnimationRefs.find(key);
    if (it == m_AnimationRefs.end()) {
        Engine::Debug::LogError("animation with key=" + key + " does not exist!");
        return 0;
    }
    return static_cast<int32_t>(it->second.size());
}

} // namespace Core::Animation
