#pragma once
// A window's state machine. Each state change the manager asks for switches at once to the transitional
// state ("opening", "closing", "revealing", "hiding"), plays that state's animation as a routine on the
// runner and, when it ends, moves to the end state ("opened", "closed", "opened", "hidden"), hides the view
// for "closed" and "hidden", raises the transition's completion (where the manager may already start the
// next change) and only then reports the end state.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Logger.h"
#include "libs/windows/Runtime/AnimationTransition.h"
#include "libs/windows/Runtime/Common/SignalsTransmitter.h"
#include "libs/windows/Runtime/Common/WindowStateEventsProducer.h"
#include "libs/windows/Runtime/IWindowController.h"
#include "libs/windows/Runtime/IWindowGraphicsConfigurator.h"
#include "libs/windows/Runtime/IWindowRoutineRunner.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"

namespace App::Core::Windows::Runtime::Animations {
class IWindowAnimation;
}

namespace App::Core::Windows::Runtime {

class WindowController final : public IWindowController,
                               public std::enable_shared_from_this<WindowController> {
public:
    using AnimationMap = std::map<std::string, std::shared_ptr<Animations::IWindowAnimation>>;

    WindowController(std::string windowKey, std::unique_ptr<IWindowGraphicsWrapper> graphicsWrapper,
                     IWindowRoutineRunner& routineRunner, AnimatableEntityFunc animatableEntityFactory,
                     AnimationMap animations, Engine::ILogger& logger);

    [[nodiscard]] bool IsVisible() const override { return m_IsVisible; }
    // Logs "Instance of IWindowGraphics can't be null! Window key '...'" and gives an invalid transition when
    // the window has no view (also once its view has been destroyed).
    std::shared_ptr<AnimationTransition> ChangeState(const std::string& fromState) override;
    [[nodiscard]] Common::IWindowStateEventsProducer& StateEvents() override {
        return *m_WindowStateEventsProducer;
    }
    [[nodiscard]] Common::IWindowSignalsProducer& Signals() override { return *m_WindowSignals; }
    std::shared_ptr<Animations::IAnimatableEntity> GetAnimatableEntity() override;
    // Takes effect only before the view is first obtained.
    void SetAnimatableEntityFactory(AnimatableEntityFunc factory) override {
        m_AnimatableEntityFactory = std::move(factory);
    }
    // Stops forwarding the view's signals to the window.
    void Dispose() override;

    void AddPreStateConfigurator(const std::string& stateKey,
                                 Common::Held<IWindowGraphicsConfigurator> configurator);
    // The end-of-animation step for `transition`; nothing when the window has moved on or the transition
    // has ended already.
    void OnAfterAnimation(AnimationTransition& transition);
    // Stops the running animation routine and forgets it.
    void BreakCurrentAnimation();
    void SetVisible(bool visible);
    GraphicsHandle GetCachedOrWrappedGraphics();

    [[nodiscard]] const std::optional<std::string>& CurrentState() const { return m_CurrentState; }
    [[nodiscard]] const std::string& WindowKey() const { return m_WindowKey; }
    [[nodiscard]] std::shared_ptr<Common::WindowStateEventsProducer> StateEventsProducer() const {
        return m_WindowStateEventsProducer;
    }
    [[nodiscard]] std::shared_ptr<Common::WindowSignalsProducer> SignalsProducer() const {
        return m_WindowSignals;
    }

private:
    void InitializeGraphics();
    void OnBeforeAnimation(const std::string& state);
    static Engine::Routine RunAnimation(std::shared_ptr<WindowController> self,
                                        std::shared_ptr<Animations::IWindowAnimation> animation,
                                        std::shared_ptr<AnimationTransition> transition);

    std::string m_WindowKey;
    IWindowRoutineRunner* m_WindowRoutineRunner;
    AnimationMap m_WindowAnimations;
    Engine::ILogger* m_Logger;
    std::shared_ptr<Common::WindowStateEventsProducer> m_WindowStateEventsProducer;
    std::shared_ptr<Common::WindowSignalsProducer> m_WindowSignals;
    std::unique_ptr<IWindowGraphicsWrapper> m_WindowGraphicsWrapper;
    std::map<std::string, Common::Held<IWindowGraphicsConfigurator>> m_Configurators;
    GraphicsHandle m_WindowGraphics;
    const std::map<std::string, std::string> m_StatesMap;
    const std::set<std::string> m_ActivateStates;
    const std::set<std::string> m_DeactivateStates;
    Engine::Coroutine m_CurrentAnimation;
    // The transition whose routine is m_CurrentAnimation (set before the routine starts, so an animation that
    // ends at once still completes its transition).
    AnimationTransition* m_RunningTransition = nullptr;
    std::optional<std::string> m_CurrentState;
    AnimatableEntityFunc m_AnimatableEntityFactory;
    std::shared_ptr<Common::SignalsTransmitter> m_SignalsTransmitter;
    std::shared_ptr<Common::SignalEventsProducer> m_ViewSignals;
    std::shared_ptr<Animations::IAnimatableEntity> m_AnimatableEntity;
    bool m_HasGraphics = false;
    bool m_IsVisible = false;
};

} // namespace App::Core::Windows::Runtime
