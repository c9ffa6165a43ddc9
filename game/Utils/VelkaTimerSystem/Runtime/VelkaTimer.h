#pragma once
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimerBase.h"

namespace Utils::VelkaTimerSystem::Runtime {

// Counts the time its manager gives it, starting from the seconds between its start and now, so a
// timer resumed from a save counts the time the game was closed.
class VelkaTimer final : public VelkaTimerBase {
public:
    VelkaTimer(VelkaTimerData data, std::function<void()> endCallback,
               std::function<void(const VelkaTimeInfo&)> tickCallback = {},
               std::shared_ptr<IDateTimer> dateTimer = {});
    void Update(float time) override;
    [[nodiscard]] float TotalSeconds() const { return m_TotalSeconds; }

private:
    float m_TotalSeconds = 0;
};

} // namespace Utils::VelkaTimerSystem::Runtime
