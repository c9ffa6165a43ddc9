/*
 * Holds a tag and a key and asks TranslationManager for the text at each conversion, so no
 * translated text is cached. The first call of OnTextUpdated creates the string's own event and
 * registers a callback with the manager, which filters by tag and passes on the new text. That
 * callback holds the address of the string, and this is why copies leave it behind and moves
 * register again.
 */
#include "Localization/Runtime/LocalizedString.h"

#include "Localization/Runtime/TextCase.h"
#include "Localization/Runtime/TranslationManager.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(TarnPlugins::Localization::LocalizedString, "TarnPlugins.Localization.LocalizedString")
    .Field("m_Tag", &TarnPlugins::Localization::LocalizedString::m_Tag)
    .Field("m_Key", &TarnPlugins::Localization::LocalizedString::m_Key);

namespace TarnPlugins::Localization {

LocalizedString::LocalizedString(std::string tag, std::string key)
    : m_Tag(std::move(tag)), m_Key(std::move(key)) {}

// Members are initialised in the order of their declaration, m_Tag before m_Key, so FindTag still
// sees the key before it is moved away. Swapping the two declarations would make it search for a
// moved-from string.
LocalizedString::LocalizedString(std::string key)
    : m_Tag(TranslationManager::FindTag(key)), m_Key(std::move(key)) {}

LocalizedString::LocalizedString(const LocalizedString& other)
    : m_Tag(other.m_Tag), m_Key(other.m_Key), m_IsValid(other.m_IsValid) {}

// The target keeps its own event and registration. Its callback reads m_Tag when it runs, so
// existing listeners follow the newly assigned tag.
LocalizedString& LocalizedString::operator=(const LocalizedString& other) {
    m_Tag = other.m_Tag;
    m_Key = other.m_Key;
    m_IsValid = other.m_IsValid;
    return *this;
}

LocalizedString::LocalizedString(LocalizedString&& other) noexcept
    : m_Tag(std::move(other.m_Tag)), m_Key(std::move(other.m_Key)), m_IsValid(other.m_IsValid),
      m_OnTextUpdated(std::move(other.m_OnTextUpdated)) {
    // The old callback captured the address of `other`, so it can't simply be taken over. It is
    // disconnected, and this object registers itself if there is an event to serve.
    other.m_Registration.Disconnect();
    if (m_OnTextUpdated) {
        Register();
    }
}

LocalizedString& LocalizedString::operator=(LocalizedString&& other) noexcept {
    // Without this check a self-move would move the strings and the event onto themselves and then
    // drop the registration.
    if (this != &other) {
        m_Tag = std::move(other.m_Tag);
        m_Key = std::move(other.m_Key);
        m_IsValid = other.m_IsValid;
        m_OnTextUpdated = std::move(other.m_OnTextUpdated);
        other.m_Registration.Disconnect();
        m_Registration.Disconnect();
        if (m_OnTextUpdated) {
            Register();
        }
    }
    return *this;
}

std::string LocalizedString::ToString() const {
    if (m_Tag.empty() || m_Key.empty()) {
        return {};
    }
    std::string translation;
    // The flag is mutable so that this const method can record whether the key was found.
    m_IsValid = TranslationManager::Translate(m_Key, m_Tag, translation);
    return translation;
}

std::string LocalizedString::ToUpper() const {
    return TextCase::ToUpper(ToString());
}
std::string LocalizedString::ToLower() const {
    return TextCase::ToLower(ToString());
}

// Leaves m_IsValid untouched, so IsValid still describes the last ToString.
std::string LocalizedString::Raw() const {
    if (m_Tag.empty() || m_Key.empty()) {
        return {};
    }
    return TranslationManager::TranslateRaw(m_Key, m_Tag);
}

Engine::Event<const std::string&>& LocalizedString::OnTextUpdated() {
    if (!m_OnTextUpdated) {
        m_OnTextUpdated = std::make_unique<Engine::Event<const std::string&>>();
    }
    // Connects once, however many listeners subscribe, so a change raises the event once for each
    // string.
    if (!m_Registration.Connected()) {
        Register();
    }
    return *m_OnTextUpdated;
}

void LocalizedString::Register() {
    m_Registration = TranslationManager::OnTranslationChanged().Connect([this](const std::string& tag) {
        // The manager's event carries the tag of the table concerned, and strings of other tables
        // ignore it. ToString also refreshes m_IsValid before listeners run.
        if (tag == m_Tag && m_OnTextUpdated) {
            m_OnTextUpdated->Invoke(ToString());
        }
    });
}

} // namespace TarnPlugins::Localization
