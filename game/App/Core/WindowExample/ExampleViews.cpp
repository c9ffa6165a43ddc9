/*
 * Fills the demonstration windows and turns their button clicks into signals. Two views are set up
 * through Configure, one with a fixed button and one that builds a row of buttons at run time. A
 * third component wires four assigned buttons to fixed signal keys in Awake, and a small one shows
 * its object's name. Click listeners capture the component itself, and what AddListener returns is
 * kept in members.
 */
#include "App/Core/WindowExample/ExampleViews.h"

#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace O = App::Core::Windows::Examples::Runtime::Other;
using SimpleView = App::Core::Windows::Runtime::Components::SimpleWindowGraphics;

DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Other::ExampleSpecialComponent,
             "App.Core.Windows.Examples.Runtime.Other.ExampleSpecialComponent")
    .Module("WindowExamples")
    .Base<SimpleView>()
    .Field("m_Title", &O::ExampleSpecialComponent::m_Title)
    .Field("m_Description", &O::ExampleSpecialComponent::m_Description)
    .Field("m_Button", &O::ExampleSpecialComponent::m_Button)
    .Field("m_ButtonLabel", &O::ExampleSpecialComponent::m_ButtonLabel);
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Other::NamedButton,
             "App.Core.Windows.Examples.Runtime.Other.NamedButton")
    .Module("WindowExamples")
    .Field("m_Button", &O::NamedButton::m_Button)
    .Field("m_Label", &O::NamedButton::m_Label);
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Other::WindowWithButtonExample,
             "App.Core.Windows.Examples.Runtime.Other.WindowWithButtonExample")
    .Module("WindowExamples")
    .Base<SimpleView>()
    .Field("m_Title", &O::WindowWithButtonExample::m_Title)
    .Field("m_Container", &O::WindowWithButtonExample::m_Container);
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Other::MyWindowComponentExample,
             "App.Core.Windows.Examples.Runtime.Other.MyWindowComponentExample")
    .Module("WindowExamples")
    .Field("m_Apply", &O::MyWindowComponentExample::m_Apply)
    .Field("m_Reject", &O::MyWindowComponentExample::m_Reject)
    .Field("m_Info", &O::MyWindowComponentExample::m_Info)
    .Field("m_Close", &O::MyWindowComponentExample::m_Close)
    .Field("m_Text", &O::MyWindowComponentExample::m_Text);
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Other::TextToObjectNameSetter,
             "App.Core.Windows.Examples.Runtime.Other.TextToObjectNameSetter")
    .Module("WindowExamples")
    .Field("m_Text", &O::TextToObjectNameSetter::m_Text);

namespace App::Core::Windows::Examples::Runtime::Other {

namespace {
// Labels are optional: an empty reference is skipped, so a view with some texts unassigned still
// works.
void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) {
        t->SetText(text);
    }
}
} // namespace

void ExampleSpecialComponent::Configure(const ExampleSpecialComponentConfig& config) {
    // Kept as a copy because the click listener needs the signal key long after the caller's
    // config may be gone.
    m_Config = config;
    SetText(m_Title, config.Title);
    SetText(m_Description, config.Description);
    SetText(m_ButtonLabel, config.ButtonText);
    if (auto* button = m_Button.Get()) {
        // The key is read from m_Config at the time of the click, not captured, so the signal
        // follows the latest configuration.
        m_Click = button->onClick().AddListener([this] { ProduceSignal(m_Config.ButtonSignalKey); });
    }
}

void ExampleSpecialComponent::SetTitle(const std::string& title) {
    // Changes the label only; the title stored in m_Config stays as configured.
    SetText(m_Title, title);
}

void WindowWithButtonExample::Configure(const std::string& title, const std::vector<ButtonConfig>& buttons) {
    SetText(m_Title, title);
    auto* container = m_Container.Get();
    // Without a container the buttons become children of this view's own object.
    Engine::Object* parent = container ? &container->gameObject() : &gameObject();
    // The steps of 170 start at -255, so four buttons sit at -255, -85, 85 and 255, centred as a
    // row; a fifth would go to 425.
    float x = -1.5f * 170;
    for (const ButtonConfig& config : buttons) {
        Engine::Object* o = Engine::Object::Create(config.Label + "Button", parent);
        auto* rect = o->AddComponent<Engine::UI::RectTransform>();
        // At 150 wide and 170 apart, neighbouring buttons have a gap of 20 between them.
        rect->SetSizeDelta(Engine::Vector2(150, 90));
        rect->SetAnchoredPosition(Engine::Vector2(x, 0));
        x += 170;
        o->AddComponent<Engine::UI::Image>()->SetColor(config.Color);
        auto* button = o->AddComponent<Engine::UI::Button>();
        Engine::Object* labelObject = Engine::Object::Create("Label", o);
        labelObject->AddComponent<Engine::UI::RectTransform>();
        auto* label = labelObject->AddComponent<Engine::UI::Text>();
        label->SetText(config.Label);
        // The label lies over the button's image; taking it out of raycasts lets pointer hits
        // reach the button beneath.
        label->SetRaycastTarget(false);
        // Keeps the button, its label and its click listener together on the button's object.
        auto* named = o->AddComponent<NamedButton>();
        named->m_Button = button;
        named->m_Label = label;
        // Copied for the listener: the loop's reference points into the caller's vector, which may
        // not outlive this call.
        const std::string signal = config.SignalKey;
        named->m_Click = button->onClick().AddListener([this, signal] { ProduceSignal(signal); });
        m_Buttons.emplace_back(named);
    }
}

void MyWindowComponentExample::Awake() {
    // Pairs each button field with its signal key. The table holds pointers to the fields, so
    // nothing is copied and a new button needs just one more row.
    const std::pair<Engine::Ref<Engine::UI::Button>*, const char*> buttons[] = {{&m_Apply, "apply_signal"},
                                                                                {&m_Reject, "reject_signal"},
                                                                                {&m_Info, "info_signal"},
                                                                                {&m_Close, "close_signal"}};
    for (const auto& [button, signal] : buttons) {
        // An unassigned button is skipped, and the others are still wired.
        if (auto* b = button->Get()) {
            const std::string key = signal;
            // m_Signals is read when the click comes, not here, so it may be set after Awake but
            // must be set before the first click.
            m_Clicks.push_back(b->onClick().AddListener([this, key] { m_Signals->ProduceSignal(key); }));
        }
    }
}

// The name is read on each enable, so a rename while enabled shows only after the object is
// enabled again.
void TextToObjectNameSetter::OnEnable() {
    SetText(m_Text, gameObject().name());
}

} // namespace App::Core::Windows::Examples::Runtime::Other
