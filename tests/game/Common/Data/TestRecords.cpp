/*
 * Registers the three test records by type name as IData implementers; just the fields listed here
 * reach the saved JSON, so the counters and throwOnSave stay out of it.
 */
#include "TestRecords.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Tests::CoinsSave, "Tests.CoinsSave")
    .Module("Tests")
    .Implements<Common::Data::IData>()
    .Field("m_Coins", &Tests::CoinsSave::m_Coins)
    .Field("m_Label", &Tests::CoinsSave::m_Label);
DIGSITE_TYPE(Tests::DepthSave, "Tests.DepthSave")
    .Module("Tests")
    .Implements<Common::Data::IData>()
    .Field("m_Depth", &Tests::DepthSave::m_Depth);
DIGSITE_TYPE(Tests::FlakySave, "Tests.FlakySave")
    .Module("Tests")
    .Implements<Common::Data::IData>()
    .Field("m_Value", &Tests::FlakySave::m_Value);
