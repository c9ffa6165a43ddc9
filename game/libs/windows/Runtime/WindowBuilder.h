/*
 * Declares the fluent builder that turns a window's options into a registration, and the factory
 * that starts each builder from the settings. Both keep plain pointers to the manager and the
 * logger, which must therefore outlive them, while the node is shared with the manager after
 * submitting.
 */
#pragma once
#include <memory>

#include "engine/core/Logger.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/WindowRegistrationNode.h"

namespace App::Core::Windows::Runtime {

// Forward declarations are enough here, as the header uses just references and pointers to these
// classes.
class WindowsManager;
class WindowsManagerSettings;

class WindowBuilder final : public IWindowBuilder {
public:
    WindowBuilder(std::shared_ptr<WindowRegistrationNode> node, WindowsManager& manager,
                  Engine::ILogger& logger);
    // The one invalid builder: every option does nothing and nothing is registered.
    [[nodiscard]] static std::shared_ptr<WindowBuilder> Invalid();

    // False for the builder from Invalid(); its submit methods return null, so check this before
    // relying on a wrapper.
    [[nodiscard]] bool IsValid() const override { return m_Node != nullptr; }
    // Gives the live node and not a copy: changes made through it are seen by the builder and by
    // anyone else who shares the node.
    [[nodiscard]] const std::shared_ptr<WindowRegistrationNode>& Node() const { return m_Node; }

    IWindowBuilder& AtGlobalContext() override;
    IWindowBuilder& AtContextType(std::type_index contextType) override;
    IWindowBuilder& ListenToCloseButtonClick(bool listen) override;
    IWindowBuilder& WithOpenAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) override;
    IWindowBuilder& WithCloseAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) override;
    IWindowBuilder& WithRevealAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) override;
    IWindowBuilder& WithHideAnimation(std::shared_ptr<Animations::IWindowAnimation> animation) override;
    IWindowBuilder& SetIsUniqueInStack(bool unique) override;
    IWindowBuilder& SetPopIsAllowed(bool allowed) override;
    IWindowBuilder& SetInForegroundOnOpen(bool foreground) override;
    IWindowBuilder& SetWindowBackgroundColor(const std::string& htmlColor) override;
    IWindowBuilder& SetRemainVisibleWhenOverlaid(bool remainVisible) override;
    IWindowBuilder& WithPreOpenConfigurator(Common::Held<IWindowGraphicsConfigurator> configurator) override;
    IWindowBuilder& AddSignalsObserver(Common::Held<Common::IWindowSignalsObserver> observer) override;
    IWindowBuilder& ClearSignalsObservers() override;
    IWindowBuilder& AddStatementObserver(Common::Held<Common::IWindowStatementObserver> observer) override;
    IWindowBuilder& ClearStatementObservers() override;
    IWindowBuilder& WithCustomAnimatableEntity(AnimatableEntityFunc factory) override;
    IWindowBuilder& InCanvas(Common::Held<Canvases::ICanvasProvider> canvas) override;
    std::shared_ptr<WindowWrapper> Submit(GraphicsHandle graphics) override;
    std::shared_ptr<WindowWrapper> LazySubmit(std::function<GraphicsHandle()> createWindowFunc) override;

private:
    // Leaves all three pointers null and is private, so that Invalid() is the way to get a builder
    // without a node.
    WindowBuilder() = default;
    // Logs the conflict between being not unique and remaining visible when overlaid; needs a
    // node.
    void RefuseUniqueness();

    std::shared_ptr<WindowRegistrationNode> m_Node;
    WindowsManager* m_WindowsManager = nullptr;
    Engine::ILogger* m_Logger = nullptr;
};

// Makes the builders of Declare, each on a new node preloaded with the settings.
class WindowBuilderFactory {
public:
    WindowBuilderFactory(const WindowsManagerSettings& settings, Engine::ILogger& logger,
                         WindowsManager& manager);
    // Does not register the window or check whether the key is already taken; registration comes
    // with the submit.
    [[nodiscard]] std::shared_ptr<WindowBuilder> Create(const std::string& windowKey) const;

private:
    // Not owned and read on every Create, so the settings must live as long as the factory.
    const WindowsManagerSettings* m_SettingSettings;
    Engine::ILogger* m_Logger;
    WindowsManager* m_WindowsManager;
};

} // namespace App::Core::Windows::Runtime
