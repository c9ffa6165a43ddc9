/*
 * Turns window stack events into dimmer actions. Each event first makes sure a dimmer exists, then
 * hides it if the last window was popped, or else fits it to the top window: colour, parent, safe
 * area and sibling order. Only the push that brings the stack to one window starts the fade-in. A
 * tap goes the other way: it asks the manager to pop, and the dimmer itself changes only when a
 * stack event comes back.
 */
#include "libs/windows/Runtime/Background/UIBackgroundController.h"

#include <stdexcept>
#include <string>

#include "App/Core/Canvases/ICanvasProvider.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "engine/core/World.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/RectTransform.h"
#include "libs/windows/Runtime/Animations/IAnimatableEntity.h"
#include "libs/windows/Runtime/WindowStates.h"
#include "libs/windows/Runtime/WindowsManager.h"

namespace App::Core::Windows::Runtime::Background {

UIBackgroundController::UIBackgroundController(WindowsManager& windowsManager,
                                               BackgroundConfig backgroundConfig,
                                               DefaultFadeFactory defaultFadeFactory, Engine::ILogger& logger)
    : m_WindowsManager(&windowsManager), m_BackgroundConfig(backgroundConfig),
      m_DefaultFadeFactory(defaultFadeFactory), m_Logger(&logger) {
    m_WindowsManager->WindowStackEventProducer().Attach(this);
}

// The producer was handed a plain pointer to this object, so it has to be withdrawn before the
// object goes.
UIBackgroundController::~UIBackgroundController() {
    m_WindowsManager->WindowStackEventProducer().Detach(this);
}

void UIBackgroundController::Initialize() {
    if (m_DefaultFade.IsNotNull()) {
        return;
    }
    DefaultFade* fade = m_DefaultFadeFactory.Create(m_BackgroundConfig);
    // Keeps the new dimmer across scene loads. Later it is moved under a window's parent and can
    // be destroyed along with it, which is why each stack event calls Initialize again.
    Engine::DontDestroyOnLoad(&fade->gameObject());
    m_ClickConnection = fade->BackgroundClickEvent().Connect([this] { OnFadeClick(); });
    if (m_BackgroundConfig.SiblingPosition == SiblingPosition::Lowest) {
        fade->transform().SetAsFirstSibling();
    }
    m_DefaultFade = fade;
}

void UIBackgroundController::NotifyOnStackChanged(const StackManagement::StackOperationInfo& info) {
    Initialize();
    DefaultFade* fade = m_DefaultFade.Get();
    if (info.StackOperationName() == StackOperations::Pop && info.StackCount() == 0) {
        fade->Hide();
        return;
    }
    const std::string key = info.TopWindowOrEmpty();
    const auto node = m_WindowsManager->GetNode(key);
    if (!node->IsSubmitted()) {
        m_Logger->LogError("Window with key '" + key + "' is not submitted yet!");
        return;
    }
    // Back to the configured colour first, so that a window with an empty or unreadable colour
    // string does not inherit the previous window's.
    fade->SetDefaultActiveColor();
    Engine::Color color;
    if (!node->WindowBackgroundColor.empty() &&
        Engine::UI::ColorUtility::TryParseHtmlString(node->WindowBackgroundColor, color)) {
        fade->ChangeActiveColor(color);
    }
    const auto entity = node->WindowController() ? node->WindowController()->GetAnimatableEntity() : nullptr;
    if (entity) {
        FadeArgs args;
        if (Engine::Transform* parent = entity->Parent()) {
            args.Parent = Engine::UI::RectTransform::Of(parent->gameObject());
        }
        if (Canvases::ICanvasProvider* canvas = node->Canvas.Get()) {
            if (UI::Utility::SafeArea::ISafeArea* safe = canvas->SafeArea()) {
                args.SafeArea = safe->Rect();
            }
        }
        // Re-parenting comes before the sibling index, because an index only has meaning among the
        // children of one parent.
        fade->ReconfigureForWindow(args);
        switch (m_BackgroundConfig.SiblingPosition) {
        case SiblingPosition::Lowest:
            fade->transform().SetSiblingIndex(0);
            break;
        case SiblingPosition::BehindWindow:
            fade->transform().SetSiblingIndex(entity->GetSiblingIndex() - 1);
            break;
        default:
            throw std::out_of_range("SiblingPosition: " +
                                    std::to_string(static_cast<int32_t>(m_BackgroundConfig.SiblingPosition)) +
                                    " is neither Lowest (0) nor BehindWindow (1)");
        }
    }
    // Comes last, so the fade-in starts with the colour and place set above. Going from one window
    // to two, or from three back to two, only re-fits the dimmer.
    if (info.StackOperationName() == StackOperations::Push && info.StackCount() == 1) {
        fade->Show();
    }
}

void UIBackgroundController::OnFadeClick() {
    (void)m_WindowsManager->PopWindow();
}

} // namespace App::Core::Windows::Runtime::Background
