#pragma once
// The fluent way to make a library timer:
//   VelkaTimerBuilder().WithData(data).WithEndTimerCallback(...).WithTimeManager(manager).Counter().Build();
#include <functional>
#include <memory>

#include "Utils/VelkaTimerSystem/Runtime/IDateTimer.h"
#include "Utils/VelkaTimerSystem/Runtime/ITimerManager.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimeInfo.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimerData.h"

namespace Utils::VelkaTimerSystem::External::Builder {

class IVelkaTimerWithDataBuilder {
public:
    virtual ~IVelkaTimerWithDataBuilder() = default;
    virtual IVelkaTimerWithDataBuilder& WithTimeTickCallback(
        std::function<void(const Utils::VelkaTimerSystem::Runtime::VelkaTimeInfo&)> callback) = 0;
    virtual IVelkaTimerWithDataBuilder& WithEndTimerCallback(std::function<void()> callback) = 0;
    // Not owned; must outlive the timer's registration.
    virtual IVelkaTimerWithDataBuilder&
    WithTimeManager(Utils::VelkaTimerSystem::Runtime::ITimerManager* manager) = 0;
    // A counting timer instead of an exact one.
    virtual IVelkaTimerWithDataBuilder& Counter() = 0;
    virtual IVelkaTimerWithDataBuilder&
    WithDateTimer(std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IDateTimer> dateTimer) = 0;
    // Makes the timer and registers it with the manager given, else with the static manager.
    virtual std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer> Build() = 0;
};

class IVelkaTimerBuilder {
public:
    virtual ~IVelkaTimerBuilder() = default;
    virtual std::unique_ptr<IVelkaTimerWithDataBuilder>
    WithData(const Utils::VelkaTimerSystem::Runtime::VelkaTimerData& data) = 0;
};

} // namespace Utils::VelkaTimerSystem::External::Builder
