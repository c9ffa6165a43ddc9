#pragma once
// The support e-mail: on SupportRequestSignal the player's mail program opens a message to the support
// address, titled "Delvora support", whose body holds the user and player ids and the device's facts.
// Subject and body are percent-encoded by EscapeURL; an address that is not plain opens nothing.
#include <string>
#include <string_view>

#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Common::SupportMail {

class IPlayerIdController;
class IUserIdController;

// Open the support e-mail.
struct SupportRequestSignal {};

// What support needs to know of the game and the device.
struct SupportFacts {
    std::string appVersion;
    std::string platform;
    std::string language;
    std::string installMode;
    std::string buildGuid;
    std::string device;

    // The running game's and device's facts.
    [[nodiscard]] static SupportFacts Current();
};

class SupportController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr const char* kSubject = "Delvora support";
    static constexpr const char* kIntro =
        "Describe a problem that is preventing you from playing or your proposal to improve the game.";

    void Init() override;
    // Composes the mail link and hands it to the link opener.
    void OnSupportRequestSignalReceived();
    void OnDestroy() override;

    // Percent-encodes every byte but A-Z, a-z, 0-9 and "-._~" as %XX (upper-case hex): a blank is "%20",
    // never "+".
    [[nodiscard]] static std::string EscapeURL(std::string_view text);
    // True for an address that can't add to or change the link: printable ASCII without blanks, '?', '&'
    // or '%'.
    [[nodiscard]] static bool IsPlainAddress(std::string_view address);
    // "mailto:ADDRESS?subject=...&body=..."; empty when the address is not plain.
    [[nodiscard]] static std::string ComposeMailLink(std::string_view address, const std::string& userId,
                                                     const std::string& playerId, const SupportFacts& facts);

    IUserIdController* m_UserIdController = nullptr;
    IPlayerIdController* m_PlayerIdController = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    DIGSITE_REFLECTED;
    bool m_Subscribed = false;
};

} // namespace Common::SupportMail
