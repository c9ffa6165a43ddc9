/*
 * Suspends for one frame, then finishes without touching any entity.
 */
#include "libs/windows/Runtime/Animations/EmptyAnimation.h"

namespace App::Core::Windows::Runtime::Animations {

Engine::Routine EmptyAnimation::Animate() {
    co_await Engine::NextFrame{};
}

} // namespace App::Core::Windows::Runtime::Animations
