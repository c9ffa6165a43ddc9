#pragma once
// Observers of a window's signals and states.
#include <string>

namespace App::Core::Windows::Runtime::Common {

class IWindowSignalsObserver {
public:
    virtual ~IWindowSignalsObserver() = default;
    virtual void OnSignalReceived(const std::string& windowKey, const std::string& signalKey) = 0;
};

class IWindowCloseButtonClickObserver {
public:
    virtual ~IWindowCloseButtonClickObserver() = default;
    virtual void NotifyOnCloseButtonClick(const std::string& windowKey) = 0;
};

class IWindowStatementObserver {
public:
    virtual ~IWindowStatementObserver() = default;
    virtual void NotifyOnStateChanged(const std::string& windowKey, const std::string& stateKey) = 0;
};

class IWindowOpenedObserver {
public:
    virtual ~IWindowOpenedObserver() = default;
    virtual void NotifyOnWindowOpened(const std::string& windowKey) = 0;
};

class IWindowClosedObserver {
public:
    virtual ~IWindowClosedObserver() = default;
    virtual void NotifyOnWindowClosed(const std::string& windowKey) = 0;
};

class IWindowOpenCloseObserver : public IWindowOpenedObserver, public IWindowClosedObserver {};

class ISmartSignalObserver : public IWindowSignalsObserver {
public:
    virtual void Handle(const std::string& signalKey) = 0;
};

} // namespace App::Core::Windows::Runtime::Common
