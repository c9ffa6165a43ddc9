/*
 * Keeps one older popup in front and the popups it covers in a stack, and drives the shared
 * background to match. PreInit collects the popups and connects to their events; from then on the
 * popups report and the controller reacts. When one becomes shown, the previous front popup is
 * hidden for a while and may go onto the stack. When one starts to hide, the background already
 * takes the look of the next in line, and only the end of the hide brings that popup back. All
 * handlers share `showStack` and `m_ActiveWindow`.
 */
#include "Common/Windows/WindowsController.h"

#include <algorithm>

#include "Common/Windows/PublicBackground.h"
#include "Common/Windows/Window.h"
#include "Tessel/Runtime/Attributes/MonoController.h"

DIGSITE_TYPE(Common::Windows::WindowsController, "Common.Windows.WindowsController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Field("background", &Common::Windows::WindowsController::background)
    .Field("root", &Common::Windows::WindowsController::root);

namespace Common::Windows {

Korvex::OperationStatus WindowsController::PreInit() {
    Preload();
    return Korvex::OperationStatus::Success();
}

void WindowsController::Preload() {
    // The popups must be collected first, because SubscribeWindows walks the list that
    // FindAllWindows fills.
    FindAllWindows();
    SubscribeWindows();
    if (PublicBackground* b = background.Get()) {
        m_Connections.emplace_back(b->OnClick.Connect([this] { AtBackgroundClick(); }));
    }
}

// The list is appended to and not cleared, so a second call would enter the same popups again and
// SubscribeWindows would connect them twice.
void WindowsController::FindAllWindows() {
    Engine::Object* r = root.Get();
    if (!r) {
        return;
    }
    for (const auto& child : r->children()) {
        if (Window* w = child->GetComponent<Window>()) {
            allWindows.emplace_back(w);
        }
    }
}

void WindowsController::SubscribeWindows() {
    for (const auto& ref : allWindows) {
        Window* w = ref.Get();
        if (!w) {
            continue;
        }
        m_Connections.emplace_back(
            w->OnBecomeShow.Connect([this](Window& s, bool need) { AtWindowBecomeShow(s, need); }));
        m_Connections.emplace_back(w->OnBecomeHide.Connect([this](Window& s) { AtWindowBecomeHide(s); }));
        m_Connections.emplace_back(w->OnEndHide.Connect([this](Window& s) { AtWindowEndHide(s); }));
    }
}

Window* WindowsController::ActiveWindow() const {
    return m_ActiveWindow.Get();
}

void WindowsController::RemoveWindowFromStack(const Window* window) {
    // Compares raw pointers and removes every matching entry, so a popup that was pushed twice
    // leaves completely.
    std::erase_if(showStack, [window](const Engine::Ref<Window>& w) { return w.Raw() == window; });
}

bool WindowsController::HasAnyWindowInStack() {
    // A destroyed popup left in the stack is passed over.
    while (!showStack.empty() && showStack.back().IsNull()) {
        showStack.pop_back();
    }
    if (!showStack.empty()) {
        Window* last = showStack.back().Get();
        if (!last->IsValidateShowWindow()) {
            // Leaves the stack before ForceHide, so a handler that runs during the call no longer
            // finds it here.
            RemoveWindowFromStack(last);
            last->ForceHide();
        }
    }
    return !showStack.empty();
}

void WindowsController::SetCustomBack(Window& window) {
    if (window.WindowConfig().GetUseCustomBack()) {
        if (PublicBackground* b = background.Get()) {
            b->SetCustomBack(window.WindowConfig().GetTopColor(), window.WindowConfig().GetBottomColor());
        }
    }
}

void WindowsController::AtWindowBecomeShow(Window& sender, bool needEnableWindowInStack) {
    Window* active = ActiveWindow();
    // A front popup that has been destroyed counts as none: the new one shows at once.
    if (active && active != &sender) {
        Engine::Ref<Window> next(&sender);
        // The newcomer waits for the old popup's temporary hide and only then plays its tween. The
        // callback holds a Ref, because the newcomer may be destroyed during that wait.
        active->TempHide([next] {
            if (Window* w = next.Get()) {
                w->SetActive(true);
                w->PlayTween();
            }
        });
        if (!active->IsNotNeedAddToStack()) {
            showStack.emplace_back(active);
        }
        sender.PauseTween();
        sender.SetActive(needEnableWindowInStack);
    }
    if (PublicBackground* b = background.Get()) {
        b->DoAlpha(sender.WindowConfig().BackAlpha(), active == nullptr,
                   sender.WindowConfig().NeedIUGradient());
    }
    SetCustomBack(sender);
    m_ActiveWindow = &sender;
    if (PublicBackground* b = background.Get()) {
        b->SetAllowCloseClick(sender.WindowConfig().AllowBackClose());
    }
}

void WindowsController::AtWindowBecomeHide(Window& sender) {
    if (HasAnyWindowInStack()) {
        // The closing popup may itself be in the stack. With A covered by B the stack is [A]; if A
        // is shown again it becomes [A, B] with A in front. Closing A must drop its old entry, or
        // A would return after B closes.
        RemoveWindowFromStack(ActiveWindow());
    }
    if (HasAnyWindowInStack()) {
        // The next popup is only looked at here; it stays in the stack for AtWindowEndHide to take
        // out.
        Window* last = showStack.back().Get();
        if (PublicBackground* b = background.Get()) {
            b->DoAlpha(last->WindowConfig().BackAlpha(), false, false);
        }
        SetCustomBack(*last);
        if (PublicBackground* b = background.Get()) {
            b->SetAllowCloseClick(last->WindowConfig().AllowBackClose());
        }
        return;
    }
    if (PublicBackground* b = background.Get()) {
        b->DoHide(sender.WindowConfig().ShowTime());
    }
}

void WindowsController::AtWindowEndHide(Window&) {
    if (HasAnyWindowInStack()) {
        // With the stack [A, B] and C just hidden, B becomes the front popup and the stack shrinks
        // to [A]. The front popup is taken out so that it does not count as covered too.
        Window* next = showStack.back().Get();
        m_ActiveWindow = next;
        next->TempUnhide(nullptr);
        RemoveWindowFromStack(next);
        if (PublicBackground* b = background.Get()) {
            b->DoAlpha(next->WindowConfig().BackAlpha(), false, next->WindowConfig().NeedIUGradient());
        }
        SetCustomBack(*next);
        if (PublicBackground* b = background.Get()) {
            b->SetAllowCloseClick(next->WindowConfig().AllowBackClose());
        }
        return;
    }
    m_ActiveWindow = nullptr;
}

void WindowsController::AtBackgroundClick() {
    Window* active = ActiveWindow();
    // A tap during the show animation is ignored. AllowBackClose is not read here, since the
    // handlers above pass it to the background.
    if (m_CloseByBackgroundEnabled && active && !active->IsPlayingShowTween()) {
        active->Hide();
    }
}

} // namespace Common::Windows
