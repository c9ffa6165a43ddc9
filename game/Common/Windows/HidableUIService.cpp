/*
 * Hides and shows an object by switching its active state, with no animation.
 */
#include "Common/Windows/HidableUIService.h"

#include "engine/core/Object.h"

namespace Common {

void HidableUIService::Hide(Engine::Object& object) {
    object.SetActive(false);
}
void HidableUIService::Show(Engine::Object& object) {
    object.SetActive(true);
}

} // namespace Common
