#pragma once
// The sample of the timer library: a counting timer and an exact timer that survive restarts through
// the save record "TimerTestData", and an exact timer on a clock that runs in 1970. Each tick shows the
// time left as a plain duration text.
#include <functional>
#include <memory>
#include <string>

#include "Korvex/Scripts/IControlEntity.h"
#include "Utils/VelkaTimerSystem/Example/Data/TimerTestData.h"
#include "Utils/VelkaTimerSystem/Example/PastDateTimer.h"
#include "Utils/VelkaTimerSystem/External/TimerManagers/TimerUpdateManager.h"
#include "Utils/VelkaTimerSystem/Runtime/IVelkaTimer.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI

namespace Utils::VelkaTimerSystem::Example {

class TimerTestController : public Engine::Component, public Korvex::IControlEntity {
public:
    // What the container injects.
    void SetTimerManager(External::TimerManagers::TimerUpdateManager* manager);
    void SetDataStore(Data::ITimerTestDataStore* store) { m_DataManager = store; }
    // What the scene sets.
    void SetLabels(Engine::UI::Text* text, Engine::UI::Text* text2, Engine::UI::Text* text3);
    void SetTimeScaleButton(Engine::UI::Button* button);

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    // Calls Init.
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    // Reads the save node, starts the three timers and binds the time-scale button.
    void Init();
    // The time-scale button: switches the game's time scale between 0 and 1.
    void ToggleTimeScale();

    // The text of label 0, 1 or 2; empty without that label.
    [[nodiscard]] std::string LabelText(int index) const;
    [[nodiscard]] const std::shared_ptr<Runtime::IVelkaTimer>& Timer(int index) const;

private:
    DIGSITE_REFLECTED;
    using Label = Engine::Ref<Engine::UI::Text> TimerTestController::*;
    // Shows the time left of each tick on a label of this controller, while both are alive.
    [[nodiscard]] std::function<void(const Runtime::VelkaTimeInfo&)> ShowOn(Label label);
    Engine::Routine SecondTimerRoutine();
    [[nodiscard]] Runtime::ITimerManager* Manager() const;

    Engine::Ref<Engine::UI::Text> m_TimerText;
    Engine::Ref<Engine::UI::Text> m_TimerText2;
    Engine::Ref<Engine::UI::Text> m_TimerText3;
    Engine::Ref<Engine::UI::Button> m_TimeScaleButton;
    Engine::ScopedConnection m_TimeScaleClick;
    Engine::Ref<External::TimerManagers::TimerUpdateManager> m_TimerManager;
    Data::ITimerTestDataStore* m_DataManager = nullptr;
    Data::TimerTestData* m_TimerTestData = nullptr;
    std::shared_ptr<Runtime::IVelkaTimer> m_VelkaTimer;
    std::shared_ptr<Runtime::IVelkaTimer> m_VelkaTimer2;
    std::shared_ptr<Runtime::IVelkaTimer> m_VelkaTimer3;
    std::shared_ptr<PastDateTimer> m_PastDateTimer = std::make_shared<PastDateTimer>();
};

} // namespace Utils::VelkaTimerSystem::Example
