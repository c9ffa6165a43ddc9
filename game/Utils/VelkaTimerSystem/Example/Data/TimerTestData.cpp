/*
 * Registers the record for reflection with its two optional timers under their own field names;
 * they are private, and DIGSITE_REFLECTED in the class lets this registration reach them.
 */
#include "Utils/VelkaTimerSystem/Example/Data/TimerTestData.h"
#include "Tessel/Runtime/Attributes/Controller.h"

DIGSITE_TYPE(Utils::VelkaTimerSystem::Example::Data::TimerTestData,
             "Utils.VelkaTimerSystem.Example.Data.TimerTestData")
    // A save record whether or not the sample runs.
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_VelkaTimer", &Utils::VelkaTimerSystem::Example::Data::TimerTestData::m_VelkaTimer)
    .Field("m_VelkaTimer2", &Utils::VelkaTimerSystem::Example::Data::TimerTestData::m_VelkaTimer2);
