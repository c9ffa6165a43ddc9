#pragma once
// Marker of a controller that lives across scene loads: machines without any of its stages pass it
// over without an error.

namespace Korvex {

struct IgnoreOtherStages {};

} // namespace Korvex
