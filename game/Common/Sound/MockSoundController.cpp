/*
 * The switch setters share one helper that logs an error and changes nothing, so a write made too
 * early shows in the log.
 */
#include "Common/Sound/MockSoundController.h"

#include "engine/core/Log.h"

namespace Common::Sound {

namespace {
void Refuse() { Engine::Debug::LogError("you try set value in mock object"); }
} // namespace

void MockSoundController::SetIsMusicActive(bool /*value*/) { Refuse(); }
void MockSoundController::SetIsSoundActive(bool /*value*/) { Refuse(); }
void MockSoundController::SetIsVibrationActive(bool /*value*/) { Refuse(); }

} // namespace Common::Sound
