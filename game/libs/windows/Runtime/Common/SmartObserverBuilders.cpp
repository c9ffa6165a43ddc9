#include "libs/windows/Runtime/Common/SmartObserverBuilders.h"

#include "libs/windows/Runtime/WindowStates.h"

namespace App::Core::Windows::Runtime::Common {

ISmartSignalObserverBuilder& SmartSignalObserverBuilder::WithLogger(Engine::ILogger* logger) {
    m_Observer->SetLogger(logger ? logger : &Engine::DefaultLogger());
    return *this;
}

ISmartSignalObserverBuilder& SmartSignalObserverBuilder::Add(const std::string& signalKey,
                                                             std::function<void()> action) {
    m_Observer->Add(signalKey, std::move(action));
    return *this;
}

ISmartSignalObserverBuilder& SmartSignalObserverBuilder::AddExpected(const std::string& signalKey) {
    m_Observer->Add(signalKey, [] {});
    return *this;
}

std::shared_ptr<ISmartSignalObserver>
SmartSignalObserverBuilder::AddAndSubmit(std::function<void(const std::string&)> action) {
    m_Observer->AddUniversal(std::move(action));
    return m_Observer;
}

ISmartStateObserverBuilder& SmartStateObserverBuilder::WithLogger(Engine::ILogger* logger) {
    m_Observer->SetLogger(logger ? logger : &Engine::DefaultLogger());
    return *this;
}

ISmartStateObserverBuilder& SmartStateObserverBuilder::AddOnOpening(std::function<void()> action) {
    m_Observer->Add(std::string(WindowStates::Opening), std::move(action));
    return *this;
}
ISmartStateObserverBuilder& SmartStateObserverBuilder::AddOnOpened(std::function<void()> action) {
    m_Observer->Add(std::string(WindowStates::Opened), std::move(action));
    return *this;
}
ISmartStateObserverBuilder& SmartStateObserverBuilder::AddOnHiding(std::function<void()> action) {
    m_Observer->Add(std::string(WindowStates::Hiding), std::move(action));
    return *this;
}
ISmartStateObserverBuilder& SmartStateObserverBuilder::AddOnHidden(std::function<void()> action) {
    m_Observer->Add(std::string(WindowStates::Hidden), std::move(action));
    return *this;
}
ISmartStateObserverBuilder& SmartStateObserverBuilder::AddOnClosing(std::function<void()> action) {
    m_Observer->Add(std::string(WindowStates::Closing), std::move(action));
    return *this;
}
ISmartStateObserverBuilder& SmartStateObserverBuilder::AddOnClosed(std::function<void()> action) {
    m_Observer->Add(std::string(WindowStates::Closed), std::move(action));
    return *this;
}
ISmartStateObserverBuilder& SmartStateObserverBuilder::AddOnRevealing(std::function<void()> action) {
    m_Observer->Add(std::string(WindowStates::Revealing), std::move(action));
    return *this;
}
ISmartStateObserverBuilder& SmartStateObserverBuilder::LogErrorOnUnexpectedState() {
    m_Observer->SetLogErrorOnUnexpectedState(true);
    return *this;
}

} // namespace App::Core::Windows::Runtime::Common
