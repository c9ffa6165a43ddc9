/*
 * Registers the saved segmentation record and its two nested structs with the reflection system,
 * under field names equal to the member names.
 */
#include "App/Core/Segmentation/SegmentationData.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

namespace Sg = Core::Segmentation;

DIGSITE_TYPE(Sg::PropertyData, "Core.Segmentation.PropertyData")
    .Field("m_Key", &Sg::PropertyData::m_Key)
    .Field("m_Value", &Sg::PropertyData::m_Value);
DIGSITE_TYPE(Sg::SegmentData, "Core.Segmentation.SegmentData")
    .Field("m_Key", &Sg::SegmentData::m_Key)
    .Field("m_Properties", &Sg::SegmentData::m_Properties);
// Of the three types only this one implements IData; the others are reached through m_Segments.
DIGSITE_TYPE(Sg::SegmentationData, "Core.Segmentation.SegmentationData")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_Segments", &Sg::SegmentationData::m_Segments);
