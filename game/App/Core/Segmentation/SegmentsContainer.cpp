/*
 * Registers the segment list as a controller and implements its two edits, both of which raise the
 * changed flag.
 */
#include "App/Core/Segmentation/SegmentsContainer.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Segmentation::SegmentsContainer, "Core.Segmentation.SegmentsContainer")
    .Marker(Tessel::Controller());

namespace Core::Segmentation {

void SegmentsContainer::AddSegment(const std::string& segment) {
    m_SegmentsToLiveops.push_back(segment);
    m_WasChanged = true;
}

void SegmentsContainer::ClearSegments() {
    m_SegmentsToLiveops.clear();
    // Raised even if the list was already empty.
    m_WasChanged = true;
}

} // namespace Core::Segmentation
