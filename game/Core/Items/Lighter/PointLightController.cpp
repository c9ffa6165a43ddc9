/*
 * Keeps the lamps in the order they were placed and decides which are lit, dark or destroyed. Add
 * appends at the back and trims from the front, while Remove walks from the back to light lamps
 * again. Both first or last sweep out entries whose component is gone, so dead pointers are not
 * called.
 */
#include "Core/Items/Lighter/PointLightController.h"

#include <algorithm>

#include "Core/Items/Lighter/IPointLight.h"
#include "engine/core/Component.h"

namespace Core::Items::Lighter {

std::vector<IPointLight*> PointLightController::Lights() const {
    std::vector<IPointLight*> out;
    out.reserve(m_PointLights.size());
    for (const auto& entry : m_PointLights) {
        if (!entry.Gone()) {
            out.push_back(entry.light);
        }
    }
    return out;
}

void PointLightController::DropGone() {
    std::erase_if(m_PointLights, [](const Entry& entry) { return entry.Gone(); });
}

bool PointLightController::Listed(const IPointLight* light) const {
    return std::any_of(m_PointLights.begin(), m_PointLights.end(),
                       [light](const Entry& entry) { return entry.light == light && !entry.Gone(); });
}

void PointLightController::Add(IPointLight* light) {
    DropGone();
    if (!light || Listed(light)) {
        return;
    }
    auto* component = dynamic_cast<Engine::Component*>(light);
    // A light that is not a component gets tracked = false and so never counts as gone; it stays
    // until Remove or the size limit takes it out.
    m_PointLights.push_back(Entry{light, Engine::Ref<Engine::Component>(component), component != nullptr});
    if (m_PointLights.size() > kMaxLights) {
        IPointLight* oldest = m_PointLights.front().light;
        // The 41st lamp pushes out the first. It leaves the list before its object is destroyed.
        m_PointLights.erase(m_PointLights.begin());
        m_ObjectDestroyer.Destroy(oldest->GetSelf());
    }
    if (m_PointLights.size() >= kLit) {
        m_PointLights[m_PointLights.size() - kLit].light->SwitchOff();
    }
}

void PointLightController::Remove(IPointLight* light) {
    std::erase_if(m_PointLights, [light](const Entry& entry) { return entry.light == light; });
    DropGone();
    // Lighting a lamp may remove it (or others): walk a copy, and skip what has left the list meanwhile.
    const std::vector<Entry> walk = m_PointLights;
    size_t lit = 0;
    // The index is tested before it is decremented, so an empty list ends the loop without
    // wrapping.
    for (size_t i = walk.size(); i-- > 0 && lit < kLit;) {
        if (walk[i].Gone() || !Listed(walk[i].light)) {
            continue;
        }
        if (!walk[i].light->IsDestroying()) {
            walk[i].light->SwitchOn();
            ++lit;
        }
    }
}

} // namespace Core::Items::Lighter
