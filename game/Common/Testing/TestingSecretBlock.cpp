/*
 * Turns taps and typed text into the debug menu's lock state, and separately adds gold on an
 * event. Both tap handlers go through CountTap and ShowField, and both text handlers ask
 * DebugSettings and pass the outcome to TestingController. Each entry keeps its own tap count,
 * while the settings and the stored lock are common to both.
 */
#include "Common/Testing/TestingSecretBlock.h"

#include <algorithm>
#include <limits>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/Testing/TestingController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/bundles/Sha256.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

DIGSITE_TYPE(Common::Testing::TestingSecretBlock, "Common.Testing.TestingSecretBlock")
    .Field("m_SecretButton", &Common::Testing::TestingSecretBlock::m_SecretButton)
    .Field("m_InputField", &Common::Testing::TestingSecretBlock::m_InputField);
DIGSITE_TYPE(Common::Testing::CheatActivatorUI, "Common.Testing.CheatActivatorUI")
    .Field("m_InputField", &Common::Testing::CheatActivatorUI::m_InputField);
DIGSITE_TYPE(Common::Testing::CheatController, "Common.Testing.CheatController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(10000000))
    .Field("m_GoldCurrencyController", &Common::Testing::CheatController::m_GoldCurrencyController,
           Tessel::Inject{});

namespace Common::Testing {

namespace {

// Upper-case digits are refused because the digest is compared as text, where "AB" and "ab"
// differ.
bool IsLowerHexDigest(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Shows the code field on exactly the tap that reaches the reveal count.
bool CountTap(int& clicks) {
    // Stops at the largest int, since one more increment would be signed overflow, which is
    // undefined.
    if (clicks == std::numeric_limits<int>::max()) {
        return false;
    }
    // With the default of 5, taps one to four give false, the fifth gives true and the sixth gives
    // false again.
    return ++clicks == DebugSettings::RevealTaps();
}

void ShowField(const Engine::Ref<Engine::UI::InputField>& field) {
    if (field) {
        field->gameObject().SetActive(true);
    }
}

} // namespace

int DebugSettings::RevealTaps() {
    return static_cast<int>(
        Engine::Services::ServiceSettings::Number(kFile, "RevealTaps", kDefaultRevealTaps, 1, 100));
}

bool DebugSettings::IsAccessCode(const std::string& typed) {
    const std::string digest = Engine::Services::ServiceSettings::Text(kFile, "AccessCodeSha256", "");
    // Tested before the typed text, so a malformed setting is reported at every text change, even
    // for an empty field.
    if (!IsLowerHexDigest(digest)) {
        Engine::Debug::LogError("Services/Debug.json: \"AccessCodeSha256\" is not 64 lower-case hex digits; "
                                "no text unlocks the debug menu");
        return false;
    }
    // An empty text is refused separately because an empty string has a digest as well.
    return !typed.empty() && Engine::Sha256(typed) == digest;
}

void TestingSecretBlock::Start() {
    if (m_SecretButton) {
        m_Click = m_SecretButton->onClick().AddListener([this] { OnSecretButtonClick(); });
    }
    if (m_InputField) {
        m_Changed =
            m_InputField->onValueChanged().AddListener([this](const std::string& t) { OnInputChanged(t); });
    }
}

void TestingSecretBlock::OnSecretButtonClick() {
    if (!CountTap(m_SecretClicks)) {
        return;
    }
    if (m_SecretButton) {
        m_SecretButton->gameObject().SetActive(false);
    }
    ShowField(m_InputField);
}

void TestingSecretBlock::OnInputChanged(const std::string& text) {
    // This entry only unlocks: a half-typed or wrong text leaves the stored state alone.
    if (DebugSettings::IsAccessCode(text)) {
        TestingController::SetSecretKeyInserted(true);
    }
}

void CheatActivatorUI::Start() {
    if (m_InputField) {
        m_Changed =
            m_InputField->onValueChanged().AddListener([this](const std::string& t) { OnInputChanged(t); });
    }
}

void CheatActivatorUI::OnPointerClick(Engine::UI::PointerEventData&) {
    if (CountTap(m_SecretClicks)) {
        ShowField(m_InputField);
    }
}

void CheatActivatorUI::OnInputChanged(const std::string& text) {
    // The outcome is stored at each change, so a partial code writes 0, the full code 1, and one
    // character more 0 again.
    TestingController::SetSecretKeyInserted(DebugSettings::IsAccessCode(text));
}

void CheatController::Init() {
    // A reference that is already set is kept; the search only fills an empty one.
    if (!m_CheatActivatorUI) {
        m_CheatActivatorUI = Engine::FindObjectOfType<CheatActivatorUI>(true);
    }
    if (m_CheatActivatorUI) {
        m_Subscription = m_CheatActivatorUI->Activate().Connect([this] { OnActivate(); });
    }
}

void CheatController::OnActivate() {
    if (m_GoldCurrencyController) {
        m_GoldCurrencyController->Add(777);
    }
}

void CheatController::OnDestroy() {
    // The event belongs to another object, which may outlive this one, and the handler captures
    // this. Assigning an empty connection detaches it.
    m_Subscription = Engine::ScopedConnection();
}

} // namespace Common::Testing
