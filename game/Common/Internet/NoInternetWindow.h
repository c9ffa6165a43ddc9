#pragma once
// The older popup that says there is no connection, with one button: "retry" (hides the window and runs
// the retry action) or "ok" (only hides it).
#include <functional>

#include "Common/Windows/Window.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI

namespace Common::Internet {

class NoInternetWindow final : public Common::Windows::Window {
public:
    // The button hides the window (unless a show has given it its actions already).
    void Start() override;
    // Shows "retry"; the button then hides the window, clears the showing flag and runs `retry`.
    void SetOnRetry(std::function<void()> retry);
    // Shows "ok"; the button only hides the window (an earlier retry action is dropped).
    void SetOk();
    [[nodiscard]] bool IsShowing() const { return m_IsShowing; }

    void AtBecomeShow() override;
    // The showing flag lasts until the show animation ends; the base's end-of-show step is replaced.
    void AtEndShow() override;

    Engine::Ref<Engine::UI::Button> m_OkButton;
    Engine::Ref<Engine::UI::Text> m_TextButton;

private:
    DIGSITE_REFLECTED;
    void SetCaption(const char* key);
    void BindHide();
    bool m_IsShowing = false;
};

} // namespace Common::Internet
