#pragma once
// Fluent builders of the smart observers: each holds one new observer and hands it out on Submit.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Logger.h"
#include "libs/windows/Runtime/Common/InternalWindowSmartSignalObserver.h"
#include "libs/windows/Runtime/Common/InternalWindowSmartStateObserver.h"

namespace App::Core::Windows::Runtime::Common {

class ISmartSignalObserverBuilder {
public:
    virtual ~ISmartSignalObserverBuilder() = default;
    // With none, the engine's default logger.
    virtual ISmartSignalObserverBuilder& WithLogger(Engine::ILogger* logger = nullptr) = 0;
    virtual ISmartSignalObserverBuilder& Add(const std::string& signalKey, std::function<void()> action) = 0;
    // The signal is accepted without effect and without an error.
    virtual ISmartSignalObserverBuilder& AddExpected(const std::string& signalKey) = 0;
    // Sets the universal action and hands out the observer.
    virtual std::shared_ptr<ISmartSignalObserver>
    AddAndSubmit(std::function<void(const std::string&)> action) = 0;
    virtual std::shared_ptr<ISmartSignalObserver> Submit() = 0;
};

class ISmartStateObserverBuilder {
public:
    virtual ~ISmartStateObserverBuilder() = default;
    virtual ISmartStateObserverBuilder& WithLogger(Engine::ILogger* logger = nullptr) = 0;
    virtual ISmartStateObserverBuilder& AddOnOpening(std::function<void()> action) = 0;
    virtual ISmartStateObserverBuilder& AddOnOpened(std::function<void()> action) = 0;
    virtual ISmartStateObserverBuilder& AddOnHiding(std::function<void()> action) = 0;
    virtual ISmartStateObserverBuilder& AddOnHidden(std::function<void()> action) = 0;
    virtual ISmartStateObserverBuilder& AddOnClosing(std::function<void()> action) = 0;
    virtual ISmartStateObserverBuilder& AddOnClosed(std::function<void()> action) = 0;
    virtual ISmartStateObserverBuilder& AddOnRevealing(std::function<void()> action) = 0;
    virtual ISmartStateObserverBuilder& LogErrorOnUnexpectedState() = 0;
    virtual std::shared_ptr<IWindowStatementObserver> Submit() = 0;
};

class SmartSignalObserverBuilder final : public ISmartSignalObserverBuilder {
public:
    SmartSignalObserverBuilder() : m_Observer(std::make_shared<InternalWindowSmartSignalObserver>()) {}
    ISmartSignalObserverBuilder& WithLogger(Engine::ILogger* logger = nullptr) override;
    ISmartSignalObserverBuilder& Add(const std::string& signalKey, std::function<void()> action) override;
    ISmartSignalObserverBuilder& AddExpected(const std::string& signalKey) override;
    std::shared_ptr<ISmartSignalObserver>
    AddAndSubmit(std::function<void(const std::string&)> action) override;
    std::shared_ptr<ISmartSignalObserver> Submit() override { return m_Observer; }

private:
    std::shared_ptr<InternalWindowSmartSignalObserver> m_Observer;
};

class SmartStateObserverBuilder final : public ISmartStateObserverBuilder {
public:
    SmartStateObserverBuilder() : m_Observer(std::make_shared<InternalWindowSmartStateObserver>()) {}
    ISmartStateObserverBuilder& WithLogger(Engine::ILogger* logger = nullptr) override;
    ISmartStateObserverBuilder& AddOnOpening(std::function<void()> action) override;
    ISmartStateObserverBuilder& AddOnOpened(std::function<void()> action) override;
    ISmartStateObserverBuilder& AddOnHiding(std::function<void()> action) override;
    ISmartStateObserverBuilder& AddOnHidden(std::function<void()> action) override;
    ISmartStateObserverBuilder& AddOnClosing(std::function<void()> action) override;
    ISmartStateObserverBuilder& AddOnClosed(std::function<void()> action) override;
    ISmartStateObserverBuilder& AddOnRevealing(std::function<void()> action) override;
    ISmartStateObserverBuilder& LogErrorOnUnexpectedState() override;
    std::shared_ptr<IWindowStatementObserver> Submit() override { return m_Observer; }

private:
    std::shared_ptr<InternalWindowSmartStateObserver> m_Observer;
};

} // namespace App::Core::Windows::Runtime::Common
