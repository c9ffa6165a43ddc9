// Binds what the player asks of the tools, the battery, the look and the aim to the scene's controllers.
// A link already set (a tuning panel, a test) is kept.
#include "LunvarMobile/Scripts/MovementController.h"

namespace Trevik::Lunvar {

void MovementController::BindLinks() {
    auto& l = m_Links;
    if (!l.GetMethod) {
        l.GetMethod = [] { return 0; };
    }
    if (!l.GetRange) {
        l.GetRange = [] { return 1.0f; };
    }
    if (!l.GetFrequency) {
        l.GetFrequency = [] { return 0.5f; };
    }
    if (!l.GetEnergy) {
        l.GetEnergy = [] { return 0.0f; };
    }
    if (!l.TryDecreaseValue) {
        l.TryDecreaseValue = [](float) { return true; };
    }
    if (!l.BatteryValue) {
        l.BatteryValue = [] { return 0.0f; };
    }
}

} // namespace Trevik::Lunvar
