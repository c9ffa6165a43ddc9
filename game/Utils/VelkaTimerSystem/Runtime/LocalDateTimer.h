#pragma once
#include <memory>

#include "Utils/VelkaTimerSystem/Runtime/IDateTimer.h"

namespace Utils::VelkaTimerSystem::Runtime {

// The default clock: the game clock's UTC now, offset included.
class LocalDateTimer final : public IDateTimer {
public:
    [[nodiscard]] Engine::DateTime GetNow() override;
    // The shared instance used wherever no clock is given.
    [[nodiscard]] static std::shared_ptr<IDateTimer> Shared();
};

} // namespace Utils::VelkaTimerSystem::Runtime
