/*
 * Assembles the game's window manager from its settings, its sound observers and a dimmer. The
 * factory fills the settings first, then builds a wrapper that owns the real manager with its
 * logger, routine runner and stack, and last attaches the dimmer controller, which needs the
 * finished manager. Callers see only the IWindowsManager interface, whose calls the wrapper
 * forwards unchanged. The factory keeps just a weak link to the dimmer controller, so it does not
 * prolong the controller's life.
 */
#include "App/Core/Windows/Examples/Runtime/TesselBridge/ExampleWindowManagerFactory.h"

#include "App/Core/AudioService/IAudioService.h"
#include "App/Core/Windows/Examples/Runtime/Animations/MoveAndFadeWindowAnimation.h"
#include "App/Core/Windows/Examples/Runtime/TesselBridge/SoundProducers.h"
#include "engine/core/Logger.h"
#include "libs/windows/Runtime/Animations/SceneObjectAnimatableEntity.h"
#include "libs/windows/Runtime/Background/DefaultFade.h"
#include "libs/windows/Runtime/Background/UIBackgroundController.h"
#include "libs/windows/Runtime/Context/IWindowContext.h"
#include "libs/windows/Runtime/StackManagement/WindowsStackController.h"
#include "libs/windows/Runtime/WindowRoutineRunner.h"
#include "libs/windows/Runtime/WindowsManager.h"

namespace App::Core::Windows::Examples::Runtime::TesselBridge {

namespace W = App::Core::Windows::Runtime;
using Animations::MoveAndFadeWindowAnimationHelper;
using Animations::MoveWindowAnimationFactory;

namespace {

// The manager with everything it depends on, destroyed in the right order: the dimmer controller
// detaches before the manager goes, the manager before its logger.
class ConfiguredWindowsManager final : public W::IWindowsManager {
public:
    // The logger must not be null, since it is dereferenced while the members are being
    // initialised. The initialisers read m_Logger and not the parameter, which has already been
    // moved from by then.
    ConfiguredWindowsManager(std::shared_ptr<Engine::ILogger> logger, W::WindowsManagerSettings settings)
        : m_Logger(std::move(logger)), m_Runner(std::make_shared<W::WindowRoutineRunner>()),
          m_Stack(std::make_shared<W::StackManagement::WindowsStackController>(*m_Logger)),
          m_Manager(std::move(settings), m_Stack, m_Runner, *m_Logger) {}
    // A destructor's body runs before the members are destroyed, so this owner lets go of the
    // controller while the manager and logger it was built on still exist.
    ~ConfiguredWindowsManager() override { m_Background.reset(); }

    void AttachBackground(std::shared_ptr<W::Background::UIBackgroundController> background) {
        m_Background = std::move(background);
    }
    // The dimmer controller is built on this concrete manager rather than on the wrapper. The
    // reference is good only while the wrapper lives.
    [[nodiscard]] W::WindowsManager& Inner() { return m_Manager; }
    [[nodiscard]] Engine::ILogger& Logger() { return *m_Logger; }

    bool Open(const std::string& key) override { return m_Manager.Open(key); }
    bool AddHiddenWindow(const std::string& key) override { return m_Manager.AddHiddenWindow(key); }
    bool Close(const std::string& key) override { return m_Manager.Close(key); }
    bool PopWindow() override { return m_Manager.PopWindow(); }
    using W::IWindowsManager::UnsubscribeAllInContext;
    // Overriding one overload would hide the interface's others of the same name, so the
    // using-declaration above keeps them callable on this type.
    int32_t UnsubscribeAllInContext(std::type_index context) override {
        return m_Manager.UnsubscribeAllInContext(context);
    }
    std::shared_ptr<W::IWindowBuilder> Declare(const std::string& key) override { return m_Manager.Declare(key); }
    W::StackManagement::IWindowStackEventsProducer& StackEvents() override { return m_Manager.StackEvents(); }
    int32_t WindowsInStackCount() const override { return m_Manager.WindowsInStackCount(); }
    W::StackManagement::WindowPeekInfo Peek() const override { return m_Manager.Peek(); }
    bool HasWindow(const std::string& key) const override { return m_Manager.HasWindow(key); }
    bool CloseAll() override { return m_Manager.CloseAll(); }
    bool Unregister(const std::string& key) override { return m_Manager.Unregister(key); }

private:
    // Members are built in this order and destroyed in reverse. The stack controller and the
    // manager are both given a reference to the logger, and the manager also takes the stack and
    // the runner, so moving a member up or down can leave one of them using an object that is not
    // yet built or is already gone.
    std::shared_ptr<Engine::ILogger> m_Logger;
    std::shared_ptr<W::WindowRoutineRunner> m_Runner;
    std::shared_ptr<W::StackManagement::WindowsStackController> m_Stack;
    W::WindowsManager m_Manager;
    std::shared_ptr<W::Background::UIBackgroundController> m_Background;
};

// The dimmer is black at 0.7 opacity. Its fades last 0.15, the same as the close and hide
// transitions and half as long as open and reveal.
W::Background::BackgroundConfig GameDimmer() {
    W::Background::BackgroundConfig config;
    config.SiblingPosition = W::Background::SiblingPosition::Lowest;
    config.FadeInDuration = 0.15f;
    config.FadeOutDuration = 0.15f;
    config.Color = Engine::Color(0, 0, 0, 0.7f);
    config.Padding = W::Background::Padding(100, 50, -350, -50);
    return config;
}

} // namespace

ExampleWindowManagerFactory::ExampleWindowManagerFactory(
    std::shared_ptr<Engine::ILogger> logger, std::shared_ptr<::Core::AudioService::IAudioService> audioService)
    : m_Logger(std::move(logger)), m_AudioService(std::move(audioService)) {}

std::unique_ptr<W::IWindowsManager>
ExampleWindowManagerFactory::CreateWindowManager(const SignalObservers* signalsObservers,
                                                 const StatementObservers* statementObservers) {
    // The settings are filled completely before the manager is made, because they are moved into
    // it below and changes made here afterwards would not reach it.
    W::WindowsManagerSettings settings;
    settings.WindowAnimationInteraction = W::WindowAnimationInteraction::Wait;
    settings.IsListenToCloseButtonClick = true;
    settings.IsForegroundOnOpen = true;
    settings.ContextType = typeid(W::Context::SceneWindowContext);
    // Each kind of transition has its own factory and config. Open and reveal arrive from opposite
    // sides over 200 units, and close and hide leave towards opposite sides over 100.
    settings.OpenAnimationFactory =
        std::make_shared<MoveWindowAnimationFactory>(MoveAndFadeWindowAnimationHelper::GetOpenAnimationConfig());
    settings.CloseAnimationFactory =
        std::make_shared<MoveWindowAnimationFactory>(MoveAndFadeWindowAnimationHelper::GetCloseAnimationConfig());
    settings.RevealAnimationFactory =
        std::make_shared<MoveWindowAnimationFactory>(MoveAndFadeWindowAnimationHelper::GetRevealAnimationConfig());
    settings.HideAnimationFactory =
        std::make_shared<MoveWindowAnimationFactory>(MoveAndFadeWindowAnimationHelper::GetHideAnimationConfig());
    // The click producer goes in first and the caller's observers are appended after it, so
    // passing a list adds to the built-in sound and does not replace it. The state observers below
    // follow the same pattern.
    settings.SignalsObservers = {W::Common::Held<W::Common::IWindowSignalsObserver>(
        std::make_shared<ClickSoundProducer>(m_AudioService))};
    settings.StatementObservers = {W::Common::Held<W::Common::IWindowStatementObserver>(
        std::make_shared<WindowSoundProducer>(m_AudioService))};
    // A null list means that the caller has no observers to add; an empty one has the same effect.
    if (signalsObservers) {
        settings.SignalsObservers.insert(settings.SignalsObservers.end(), signalsObservers->begin(),
                                         signalsObservers->end());
    }
    if (statementObservers) {
        settings.StatementObservers.insert(settings.StatementObservers.end(), statementObservers->begin(),
                                           statementObservers->end());
    }
    settings.IsRemainVisibleWhenOverlaid = false;
    settings.IsPopAllowed = true;
    settings.IsUniqueInStack = true;
    settings.CreateAnimatableEntityFunc = &W::Animations::SceneObjectAnimatableEntityHelper::Create;

    // The manager lives on the heap, so the reference that the controller takes to its inner
    // manager stays valid when the unique_ptr is handed on to the caller.
    auto manager = std::make_unique<ConfiguredWindowsManager>(m_Logger, std::move(settings));
    auto background = std::make_shared<W::Background::UIBackgroundController>(
        manager->Inner(), GameDimmer(), W::Background::DefaultFadeFactory(), manager->Logger());
    // The weak link has to be taken before the next line moves the pointer away and leaves it
    // null. A later call overwrites it, so only the newest manager's controller can be reached.
    m_BackgroundController = background;
    manager->AttachBackground(std::move(background));
    return manager;
}

W::Background::UIBackgroundController* ExampleWindowManagerFactory::BackgroundController() const {
    // The lock's temporary share ends with this statement, so the caller gets a plain pointer that
    // does not keep the controller alive. It is null before the first manager is made and after
    // the controller is gone.
    return m_BackgroundController.lock().get();
}

} // namespace App::Core::Windows::Examples::Runtime::TesselBridge
