/*
 * Turns a support request signal into a ready-filled mail. Init subscribes to the signal; its
 * handler reads the support address, gathers the ids and device facts, has them composed into a
 * mailto link and passes that to the URL opener. An unsuitable address yields an empty link, which
 * the handler logs instead of opening.
 */
#include "Common/SupportMail/SupportController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/Advertisement/KeyMasterHolder.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/SupportMail/UserIdController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"

using Common::SupportMail::SupportController;

DIGSITE_TYPE(Common::SupportMail::SupportController, "Common.SupportMail.SupportController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(5))
    .Field("m_UserIdController", &SupportController::m_UserIdController, Tessel::Inject{})
    .Field("m_PlayerIdController", &SupportController::m_PlayerIdController, Tessel::Inject{})
    .Field("m_EventManager", &SupportController::m_EventManager, Tessel::Inject{});

namespace Common::SupportMail {

// The values fill SupportFacts by position and all end up as strings, so a swapped pair would
// still compile and mislabel the mail; keep the struct's field order.
SupportFacts SupportFacts::Current() {
    return {Engine::Application::version(),
            Engine::Application::platform(),
            Engine::DeviceInfo::SystemLanguageName(),
            Engine::DeviceInfo::InstallMode(),
            Engine::DeviceInfo::BuildId(),
            Engine::DeviceInfo::Model()};
}

// The flag keeps a repeated Init from subscribing twice. Without an event manager it stays false,
// so a later Init can still subscribe.
void SupportController::Init() {
    if (m_EventManager && !m_Subscribed) {
        m_EventManager->Subscribe<SupportRequestSignal>(this, [this] { OnSupportRequestSignalReceived(); });
        m_Subscribed = true;
    }
}

// The event manager is a raw pointer that may be gone before this component, hence the IsLive
// check before it is used.
void SupportController::OnDestroy() {
    if (m_Subscribed && App::Core::EventBus::IsLive(m_EventManager)) {
        m_EventManager->UnSubscribe<SupportRequestSignal>(this);
    }
    m_Subscribed = false;
}

// Works byte by byte, so a UTF-8 letter becomes several escapes: "é" is the bytes C3 A9 and gives
// "%C3%A9". Three characters per byte is the longest result, which the reserve covers.
std::string SupportController::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Where char is signed, a byte such as C3 would be negative and its shift would index
        // outside kHex; the unsigned cast prevents that.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

bool SupportController::IsPlainAddress(std::string_view address) {
    if (address.empty()) {
        return false;
    }
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || c == '?' || c == '&' || c == '%') {
            return false;
        }
    }
    return true;
}

std::string SupportController::ComposeMailLink(std::string_view address, const std::string& userId,
                                               const std::string& playerId, const SupportFacts& facts) {
    // The address goes into the link unescaped, unlike subject and body, so it must be checked
    // before anything is built.
    if (!IsPlainAddress(address)) {
        return {};
    }
    std::string body = kIntro;
    body += "\nUID: " + userId + " | PID: " + playerId + "\n";
    body += "App version: " + facts.appVersion + " | ";
    body += "Platform: " + facts.platform + " | ";
    body += "Language: " + facts.language + " | ";
    body += "InstallMode: " + facts.installMode + " | ";
    body += "Build GUID: " + facts.buildGuid + " | ";
    body += "Device: " + facts.device;
    std::string link = "mailto:";
    link += address;
    link += "?subject=" + EscapeURL(kSubject) + "&body=" + EscapeURL(body);
    return link;
}

void SupportController::OnSupportRequestSignalReceived() {
    const std::string address = Common::Advertisement::KeyMasterHolder::SupportUrl();
    const std::string link = ComposeMailLink(
        address, m_UserIdController ? m_UserIdController->GetUserId() : std::string(),
        m_PlayerIdController ? m_PlayerIdController->GetPlayerId() : std::string(), SupportFacts::Current());
    // Only a refused address gives an empty link; any other result starts with "mailto:". A
    // missing id controller merely leaves its id blank in the body.
    if (link.empty()) {
        Engine::Debug::LogError(
            "[SupportController] the support address is not a plain address: no mail opened");
        return;
    }
    (void)Engine::Services::UrlOpener::Instance().Open(link);
}

} // namespace Common::SupportMail
