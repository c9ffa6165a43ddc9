#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Button.h"

DIGSITE_TYPE(App::Core::Windows::Runtime::Components::SimpleWindowGraphics,
             "App.Core.Windows.Runtime.Components.SimpleWindowGraphics")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_CloseButtons", &App::Core::Windows::Runtime::Components::SimpleWindowGraphics::m_CloseButtons);

namespace App::Core::Windows::Runtime::Components {

namespace {
bool NameContainsClose(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("close") != std::string::npos;
}
} // namespace

SimpleWindowGraphics::SimpleWindowGraphics()
    : m_SignalEvents(std::make_shared<Common::SignalEventsProducer>()) {}

void SimpleWindowGraphics::SetActive(bool isActive) {
    if (IsAlive()) {
        gameObject().SetActive(isActive);
    }
}

void SimpleWindowGraphics::ToForeground() {
    if (IsAlive()) {
        transform().SetAsLastSibling();
    }
}

void SimpleWindowGraphics::ProduceSignal(const std::string& signalKey) {
    m_SignalEvents->ProduceSignal(signalKey);
}

void SimpleWindowGraphics::Reset() {
    m_CloseButtons.clear();
    for (Engine::UI::Button* button : gameObject().GetComponentsInChildren<Engine::UI::Button>(true)) {
        if (NameContainsClose(button->gameObject().name())) {
            m_CloseButtons.emplace_back(button);
        }
    }
}

void SimpleWindowGraphics::Awake() {
    if (m_CloseButtons.empty()) {
        Reset();
    }
}

void SimpleWindowGraphics::OnEnable() {
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    for (const auto& ref : m_CloseButtons) {
        if (Engine::UI::Button* button = ref.Get()) {
            m_Connections.emplace_back(button->onClick().AddListener([this] { OnCloseButtonClick(); }));
        }
    }
}

void SimpleWindowGraphics::OnCloseButtonClick() {
    m_SignalEvents->ProduceCloseSignal();
}

} // namespace App::Core::Windows::Runtime::Components
