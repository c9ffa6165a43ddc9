#pragma once
// Deactivates the clone, then destroys it (it goes at the end of the frame).
#include "Common/ResourceManager/DestroyStrategy/IDestroyStrategy.h"

namespace ResourceManager::DestroyStrategy {

class CommonDestroyStrategy final : public IDestroyStrategy {
public:
    void Destroy(Engine::Object& object) override;
    void Destroy(Engine::Component& component) override;
};

} // namespace ResourceManager::DestroyStrategy
