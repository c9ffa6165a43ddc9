#pragma once
// What the tutorial steps announce on the event bus.
namespace Core::Tutorial::Custom {

// The movement step has just been completed.
struct OnMoveTutorialComplete {};
// The digging step has just been completed.
struct OnDigTutorialComplete {};

} // namespace Core::Tutorial::Custom
