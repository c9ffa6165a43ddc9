#pragma once
// The player's payment figures changed: every segment is computed again.

namespace Core::Segmentation {

struct UpdateSegmentsSignal {};

} // namespace Core::Segmentation
