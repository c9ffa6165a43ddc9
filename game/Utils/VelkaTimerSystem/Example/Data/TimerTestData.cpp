#include "Utils/VelkaTimerSystem/Example/Data/TimerTestData.h"

DIGSITE_TYPE(Utils::VelkaTimerSystem::Example::Data::TimerTestData,
             "Utils.VelkaTimerSystem.Example.Data.TimerTestData")
    .Field("m_VelkaTimer", &Utils::VelkaTimerSystem::Example::Data::TimerTestData::m_VelkaTimer)
    .Field("m_VelkaTimer2", &Utils::VelkaTimerSystem::Example::Data::TimerTestData::m_VelkaTimer2);
