#pragma once
// The older popups' controller: the direct children of `root` that are popups, the one in front, the
// covered ones (oldest first), and the shared background. A newer popup hides the one in front for a
// while; when the front one has gone, the newest covered one comes back. A tap on the background closes
// the front popup.
#include <vector>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"

namespace Common::Windows {

class PublicBackground;
class Window;

class WindowsController : public Engine::Component, public Korvex::IControlEntity {
    DIGSITE_REFLECTED;

public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    // Collects and wires the popups and the background.
    void Preload();
    void FindAllWindows();
    void SubscribeWindows();

    [[nodiscard]] Window* ActiveWindow() const;
    [[nodiscard]] bool HasActiveWindow() const { return ActiveWindow() != nullptr; }
    // Whether a popup is in front (for input that should wait).
    [[nodiscard]] bool BlocksClick() const { return HasActiveWindow(); }
    [[nodiscard]] bool CloseByBackgroundEnabled() const { return m_CloseByBackgroundEnabled; }
    void SetCloseByBackgroundEnabled(bool enabled) { m_CloseByBackgroundEnabled = enabled; }

    // The first popup that is a T.
    template <typename T> bool TryGetWindow(T*& out) const;
    // Drops covered popups that may no longer be shown (force-hiding them) and destroyed ones; true when
    // covered popups are left.
    bool HasAnyWindowInStack();
    void RemoveWindowFromStack(const Window* window);
    void RemoveAllWindowFromStack() { showStack.clear(); }

    [[nodiscard]] const std::vector<Engine::Ref<Window>>& AllWindows() const { return allWindows; }
    [[nodiscard]] const std::vector<Engine::Ref<Window>>& ShowStack() const { return showStack; }

    void AtWindowBecomeShow(Window& sender, bool needEnableWindowInStack);
    void AtWindowBecomeHide(Window& sender);
    void AtWindowEndHide(Window& sender);
    void AtBackgroundClick();

private:
    void SetCustomBack(Window& window);

    Engine::Ref<PublicBackground> background;
    Engine::Ref<Engine::Object> root;
    std::vector<Engine::Ref<Window>> allWindows;
    std::vector<Engine::Ref<Window>> showStack;
    Engine::Ref<Window> m_ActiveWindow;
    bool m_CloseByBackgroundEnabled = true;
    std::vector<Engine::ScopedConnection> m_Connections;
};

template <typename T> bool WindowsController::TryGetWindow(T*& out) const {
    for (const auto& w : allWindows) {
        if (auto* typed = dynamic_cast<T*>(w.Get())) {
            out = typed;
            return true;
        }
    }
    out = nullptr;
    return false;
}

} // namespace Common::Windows
