/*
 * Rewires one button according to how the window is used: SetOnRetry and SetOk each clear the
 * button's listeners before adding their own, so actions from successive shows do not pile up. The
 * showing flag, which NoInternetController tests before opening the window, is raised by
 * AtBecomeShow or SetOnRetry and lowered by AtEndShow or a retry press.
 */
#include "Common/Internet/NoInternetWindow.h"

#include "Localization/Runtime/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Common::Internet::NoInternetWindow, "Common.Internet.NoInternetWindow")
    .Module("Common")
    .Base<Common::Windows::Window>()
    .Field("m_OkButton", &Common::Internet::NoInternetWindow::m_OkButton)
    .Field("m_TextButton", &Common::Internet::NoInternetWindow::m_TextButton);

namespace Common::Internet {

void NoInternetWindow::Start() {
    // A window shown before its first start already has its button's actions.
    if (Engine::UI::Button* button = m_OkButton.Get(); button && button->onClick().listenerCount() == 0) {
        button->onClick().AddListener([this] { Hide(); });
    }
}

void NoInternetWindow::BindHide() {
    if (Engine::UI::Button* button = m_OkButton.Get()) {
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([this] { Hide(); });
    }
}

void NoInternetWindow::SetCaption(const char* key) {
    // The key is looked up in the "general" table, so "retry" and "ok" are localization keys, not
    // the text displayed.
    if (Engine::UI::Text* text = m_TextButton.Get()) {
        text->SetText(TarnPlugins::Localization::LocalizedString("general", key).ToString());
    }
}

void NoInternetWindow::SetOnRetry(std::function<void()> retry) {
    m_IsShowing = true;
    SetCaption("retry");
    Engine::UI::Button* button = m_OkButton.Get();
    if (!button) {
        return;
    }
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([this] { Hide(); });
    // Added ahead of the retry action, because a retry that asks for the window again would be
    // turned away while IsShowing is still true.
    button->onClick().AddListener([this] { m_IsShowing = false; });
    button->onClick().AddListener([retry = std::move(retry)] {
        if (retry) {
            retry();
        }
    });
}

void NoInternetWindow::SetOk() {
    SetCaption("ok");
    // An "ok" button that still ran an earlier window's retry action would retry what the player
    // only acknowledged.
    BindHide();
}

void NoInternetWindow::AtBecomeShow() {
    m_IsShowing = true;
}

void NoInternetWindow::AtEndShow() {
    m_IsShowing = false;
}

} // namespace Common::Internet
