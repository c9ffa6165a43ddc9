/*
 * Carries a button click to the device: the click handler calls the service, which asks the sound
 * controller's switch first and the shared vibrator slot second. A switch that is off or an empty
 * slot ends the path silently. The slot should be filled before the controller's Initing runs,
 * because Init is called there and not in Use.
 */
#include "Common/VibrationPlugin/VibrationService.h"

#include "Common/Sound/SoundController.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

DIGSITE_TYPE(Common::VibrationPlugin::VibrationButton, "Common.VibrationPlugin.VibrationButton").Module("Common");
DIGSITE_TYPE(Common::VibrationPlugin::VibrationController, "Common.VibrationPlugin.VibrationController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController());

namespace Common::VibrationPlugin {

namespace {
// A function-local static is built on first use, so the slot works whichever file's static
// initialisation touches it first.
std::shared_ptr<IVibrator>& Slot() {
    static std::shared_ptr<IVibrator> vibrator;
    return vibrator;
}
} // namespace

IVibrator* Vibrator::Current() { return Slot().get(); }
void Vibrator::Use(std::shared_ptr<IVibrator> vibrator) { Slot() = std::move(vibrator); }

void VibrationService::Vibrate() {
    if (!Common::Sound::SoundController::Instance().IsVibrationActive()) {
        return;
    }
    if (IVibrator* v = Vibrator::Current()) {
        v->Vibrate(kMilliseconds);
    }
}

void VibrationButton::Start() {
    auto* button = GetComponent<Engine::UI::Button>();
    if (!button) {
        Engine::Debug::LogError("VibrationButton >>> no button on " + gameObject().name());
        return;
    }
    // The handler captures this, so the connection kept in m_Click must not outlive the component.
    m_Click = button->onClick().AddListener([this] { m_VibrationService.Vibrate(); });
}

Korvex::OperationStatus VibrationController::Initing() {
    if (IVibrator* v = Vibrator::Current()) {
        v->Init();
    }
    return Korvex::OperationStatus::Success();
}

} // namespace Common::VibrationPlugin
