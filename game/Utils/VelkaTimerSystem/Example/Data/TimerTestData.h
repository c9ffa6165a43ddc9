#pragma once
// The sample's save record "TimerTestData": its first two timers, or none.
#include <optional>
#include <string>

#include "Common/Data/IData.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimerData.h"
#include "engine/reflect/Type.h"

namespace Utils::VelkaTimerSystem::Example::Data {

class TimerTestData : public Common::Data::IData {
public:
    static constexpr const char* NodeName = "TimerTestData";

    [[nodiscard]] std::string Name() const override { return NodeName; }
    // Nothing to prepare for a new save or before writing.
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}

    [[nodiscard]] const std::optional<Utils::VelkaTimerSystem::Runtime::VelkaTimerData>& VelkaTimer() const {
        return m_VelkaTimer;
    }
    void SetVelkaTimer(std::optional<Utils::VelkaTimerSystem::Runtime::VelkaTimerData> data) {
        m_VelkaTimer = std::move(data);
    }
    [[nodiscard]] const std::optional<Utils::VelkaTimerSystem::Runtime::VelkaTimerData>& VelkaTimer2() const {
        return m_VelkaTimer2;
    }
    void SetVelkaTimer2(std::optional<Utils::VelkaTimerSystem::Runtime::VelkaTimerData> data) {
        m_VelkaTimer2 = std::move(data);
    }

private:
    DIGSITE_REFLECTED;
    std::optional<Utils::VelkaTimerSystem::Runtime::VelkaTimerData> m_VelkaTimer;
    std::optional<Utils::VelkaTimerSystem::Runtime::VelkaTimerData> m_VelkaTimer2;
};

// Where the sample finds its save record; the save-data manager provides it.
class ITimerTestDataStore {
public:
    virtual ~ITimerTestDataStore() = default;
    // The save node "TimerTestData", or none.
    [[nodiscard]] virtual TimerTestData* GetTimerTestData() = 0;
};

} // namespace Utils::VelkaTimerSystem::Example::Data
