/*
 * Turns Open and Close on a window's handle, and its view's close signal, into calls on the
 * manager by window key.
 */
#include "libs/windows/Runtime/WindowWrapper.h"

#include "libs/windows/Runtime/IWindowsManager.h"

namespace App::Core::Windows::Runtime {

bool WindowWrapper::Open() {
    return m_Manager->Open(m_WindowKey);
}

bool WindowWrapper::Close() {
    return m_Manager->Close(m_WindowKey);
}

void CloseButtonClickObserver::NotifyOnCloseButtonClick(const std::string& windowKey) {
    (void)m_Manager->Close(windowKey);
}

} // namespace App::Core::Windows::Runtime
