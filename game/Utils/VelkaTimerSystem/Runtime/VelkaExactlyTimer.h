#pragma once
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimerBase.h"

namespace Utils::VelkaTimerSystem::Runtime {

// Measures the time left against its clock; the time given by the manager is not used.
class VelkaExactlyTimer final : public VelkaTimerBase {
public:
    VelkaExactlyTimer(VelkaTimerData data, std::function<void()> endCallback,
                      std::function<void(const VelkaTimeInfo&)> tickCallback = {},
                      std::shared_ptr<IDateTimer> dateTimer = {});
    void Update(float time) override;
};

} // namespace Utils::VelkaTimerSystem::Runtime
