#pragma once
// The placed lamps, oldest first: at most 40 are kept (the oldest goes) and only the newest few are lit.
#include <cstddef>
#include <vector>

#include "Common/Spawner/ObjectDestroyer.h"
#include "engine/core/Ref.h"

namespace Core::Items::Lighter {

class IPointLight;
class LighterItem;

class PointLightController {
public:
    static constexpr size_t kMaxLights = 40;
    static constexpr size_t kLit = 5;

    void Add(IPointLight* light);
    void Remove(IPointLight* light);
    // Oldest first.
    [[nodiscard]] std::vector<IPointLight*> Lights() const;
    [[nodiscard]] size_t Count() const { return m_PointLights.size(); }

private:
    struct Entry {
        IPointLight* light = nullptr;
        // A lamp that is a component is held through its handle: once its object is gone it is dropped.
        Engine::Ref<Engine::Component> handle;
        bool tracked = false;
        [[nodiscard]] bool Gone() const { return tracked && !handle; }
    };
    void DropGone();
    [[nodiscard]] bool Listed(const IPointLight* light) const;

    std::vector<Entry> m_PointLights;
    Common::Spawner::ObjectDestroyer m_ObjectDestroyer;
};

} // namespace Core::Items::Lighter
