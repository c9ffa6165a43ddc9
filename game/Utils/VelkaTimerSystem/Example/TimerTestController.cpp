/*
 * Runs three sample timers and writes their remaining time to three labels. Initing leads to Init,
 * which restores the first timer from the save record or builds and stores a new one, launches a
 * coroutine that does the same for the second, and builds the third on the 1970 clock without
 * saving it. The injected manager, the data store and the scene references have to be set before
 * Init, which reads them once.
 */
#include "Utils/VelkaTimerSystem/Example/TimerTestController.h"

#include "Korvex/Scripts/Stage.h"
#include "Utils/Timer/Seconds.h"
#include "Utils/Timer/TimeMaster.h"
#include "Utils/VelkaTimerSystem/External/Builder/VelkaTimerBuilder.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaExactlyTimer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Utils::VelkaTimerSystem::Example::TimerTestController,
             "Utils.VelkaTimerSystem.Example.TimerTestController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Korvex::Stage("MetaSceneInitPhase", 52))
    .Marker(Korvex::Stage("CoreSceneInitPhase", 52))
    .Field("m_TimerText", &Utils::VelkaTimerSystem::Example::TimerTestController::m_TimerText)
    .Field("m_TimerText2", &Utils::VelkaTimerSystem::Example::TimerTestController::m_TimerText2)
    .Field("m_TimerText3", &Utils::VelkaTimerSystem::Example::TimerTestController::m_TimerText3)
    .Field("m_TimeScaleButton", &Utils::VelkaTimerSystem::Example::TimerTestController::m_TimeScaleButton)
    .Method("Init", &Utils::VelkaTimerSystem::Example::TimerTestController::Init);

namespace Utils::VelkaTimerSystem::Example {

using Runtime::VelkaTimeInfo;
using Runtime::VelkaTimerData;

namespace {
// The end callback of the first two timers, whether restored or newly built.
void LogTimerEnds() {
    Engine::Debug::LogError("timer ends");
}
} // namespace

void TimerTestController::SetTimerManager(External::TimerManagers::TimerUpdateManager* manager) {
    m_TimerManager = Engine::Ref<External::TimerManagers::TimerUpdateManager>(manager);
}

void TimerTestController::SetLabels(Engine::UI::Text* text, Engine::UI::Text* text2,
                                    Engine::UI::Text* text3) {
    m_TimerText = Engine::Ref<Engine::UI::Text>(text);
    m_TimerText2 = Engine::Ref<Engine::UI::Text>(text2);
    m_TimerText3 = Engine::Ref<Engine::UI::Text>(text3);
}

void TimerTestController::SetTimeScaleButton(Engine::UI::Button* button) {
    m_TimeScaleButton = Engine::Ref<Engine::UI::Button>(button);
}

// Every index other than 0 and 1 means the third label, so 2 and 7 give the same text.
std::string TimerTestController::LabelText(int index) const {
    const auto& label = index == 0 ? m_TimerText : (index == 1 ? m_TimerText2 : m_TimerText3);
    return label ? label->text() : std::string();
}

// None when no manager was injected or it has been destroyed; Build then registers the timer with
// StaticTimerManager instead.
Runtime::ITimerManager* TimerTestController::Manager() const {
    return m_TimerManager.Get();
}

// Empty until that timer has been made; the second one is still empty right after the first Init,
// because its coroutine waits first.
const std::shared_ptr<Runtime::IVelkaTimer>& TimerTestController::Timer(int index) const {
    return index == 0 ? m_VelkaTimer : (index == 1 ? m_VelkaTimer2 : m_VelkaTimer3);
}

// The callback keeps a Ref to the controller and a pointer to the member, not the label itself.
// The label is looked up on each tick, so one set later through SetLabels is used from the next
// tick on, and a tick after the controller or label is gone does nothing.
std::function<void(const VelkaTimeInfo&)> TimerTestController::ShowOn(Label label) {
    const Engine::Ref<TimerTestController> self(this);
    return [self, label](const VelkaTimeInfo& info) {
        TimerTestController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
        if (Engine::UI::Text* text = (controller->*label).Get()) {
            text->SetText(Utils::Timer::Seconds::ToNotLocalizeString(info.TimeLeft(), true, true));
        }
    };
}

// Reports success even without a save node, since Init only logs that and starts the timers
// anyway.
Korvex::OperationStatus TimerTestController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void TimerTestController::Init() {
    m_TimerTestData = m_DataManager ? m_DataManager->GetTimerTestData() : nullptr;
    if (m_TimerTestData == nullptr) {
        Engine::Debug::LogError(
            "TimerTestController: the save node TimerTestData is missing; the timers won't be kept");
    }
    // A stored timer continues from its saved data instead of starting again with 100. It bypasses
    // the builder, so it has to be added to the manager's holder here.
    if (m_TimerTestData != nullptr && m_TimerTestData->VelkaTimer()) {
        m_VelkaTimer = std::make_shared<Runtime::VelkaExactlyTimer>(
            *m_TimerTestData->VelkaTimer(), LogTimerEnds, ShowOn(&TimerTestController::m_TimerText));
        if (m_TimerManager) {
            m_TimerManager->Holder().AddTimer(m_VelkaTimer);
        }
    } else {
        // WithData returns a unique_ptr, hence the arrow before the dots. That temporary builder
        // lives until the end of the whole statement, long enough for Build to hand out the timer.
        m_VelkaTimer = External::Builder::VelkaTimerBuilder()
                           .WithData(VelkaTimerData(Utils::Timer::TimeMaster::UtcNow(), 100))
                           ->WithEndTimerCallback(LogTimerEnds)
                           .WithTimeTickCallback(ShowOn(&TimerTestController::m_TimerText))
                           .WithTimeManager(Manager())
                           .Counter()
                           .Build();
        // Stored so that a later Init finds the data and takes the restoring branch.
        if (m_TimerTestData != nullptr) {
            m_TimerTestData->SetVelkaTimer(m_VelkaTimer->GetData());
        }
    }

    // Init does not wait for this routine, so the third timer below is made before the second.
    StartCoroutine(SecondTimerRoutine());

    // The same clock supplies the start time and drives the timer; a start taken from the real
    // date would lie decades away from what m_PastDateTimer reports.
    m_VelkaTimer3 = External::Builder::VelkaTimerBuilder()
                        .WithData(VelkaTimerData(m_PastDateTimer->GetNow(), 100, m_PastDateTimer))
                        ->WithEndTimerCallback([] { Engine::Debug::LogError("past timer complete"); })
                        .WithTimeTickCallback(ShowOn(&TimerTestController::m_TimerText3))
                        .WithTimeManager(Manager())
                        .WithDateTimer(m_PastDateTimer)
                        .Build();

    if (Engine::UI::Button* button = m_TimeScaleButton.Get()) {
        const Engine::Ref<TimerTestController> self(this);
        // The listener holds a Ref, so a click that arrives after the controller is destroyed is
        // ignored.
        m_TimeScaleClick = button->onClick().AddListener([self] {
            if (TimerTestController* controller = self.Get()) {
                controller->ToggleTimeScale();
            }
        });
    }
}

Engine::Routine TimerTestController::SecondTimerRoutine() {
    co_await Engine::WaitForSeconds{0.5f};
    // The record is checked after the wait, so data set during that half second is still picked
    // up.
    if (m_TimerTestData != nullptr && m_TimerTestData->VelkaTimer2()) {
        m_VelkaTimer2 = std::make_shared<Runtime::VelkaExactlyTimer>(
            *m_TimerTestData->VelkaTimer2(), LogTimerEnds, ShowOn(&TimerTestController::m_TimerText2));
        if (m_TimerManager) {
            m_TimerManager->Holder().AddTimer(m_VelkaTimer2);
        }
        co_return;
    }
    // The start is given here as Unix seconds, not as a DateTime as for the first timer.
    m_VelkaTimer2 = External::Builder::VelkaTimerBuilder()
                        .WithData(VelkaTimerData(Utils::Timer::TimeMaster::UtcNow().ToUnixTimeSeconds(), 200))
                        ->WithEndTimerCallback(LogTimerEnds)
                        .WithTimeTickCallback(ShowOn(&TimerTestController::m_TimerText2))
                        .WithTimeManager(Manager())
                        .Build();
    if (m_TimerTestData != nullptr) {
        m_TimerTestData->SetVelkaTimer2(m_VelkaTimer2->GetData());
    }
}

// Only an exact 0 turns into 1; any other scale, such as 0.5, goes to 0 first and to 1 on the next
// click.
void TimerTestController::ToggleTimeScale() {
    Engine::Time::SetTimeScale(Engine::Time::timeScale() == 0 ? 1.0f : 0.0f);
}

} // namespace Utils::VelkaTimerSystem::Example
