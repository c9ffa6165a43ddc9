#pragma once
// A text shown to the player, held as a tag and a key and translated at every conversion, so a stored
// string always reads in the current language. In configuration JSON: {"m_Tag": tag, "m_Key": key}.
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace TarnPlugins::Localization {

class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(std::string tag, std::string key);
    // The tag is the first one whose table holds the key.
    explicit LocalizedString(std::string key);
    // Copies take the tag and key; listeners stay with the original.
    LocalizedString(const LocalizedString& other);
    LocalizedString& operator=(const LocalizedString& other);
    LocalizedString(LocalizedString&& other) noexcept;
    LocalizedString& operator=(LocalizedString&& other) noexcept;
    ~LocalizedString() = default;

    [[nodiscard]] const std::string& Tag() const { return m_Tag; }
    [[nodiscard]] const std::string& Key() const { return m_Key; }
    // Whether the last conversion found the key.
    [[nodiscard]] bool IsValid() const { return m_IsValid; }

    // The translation; "" for an empty tag or key, "Key <key> not found!" for a missing key.
    [[nodiscard]] std::string ToString() const;
    operator std::string() const { return ToString(); }
    [[nodiscard]] std::string ToUpper() const;
    [[nodiscard]] std::string ToLower() const;
    // Without the language handler.
    [[nodiscard]] std::string Raw() const;

    // Raised with the new text when the string's table or the language changes. Subscribing to it
    // registers the string with the translation manager.
    Engine::Event<const std::string&>& OnTextUpdated();

    std::string m_Tag;
    std::string m_Key;

private:
    void Register();

    mutable bool m_IsValid = false;
    std::unique_ptr<Engine::Event<const std::string&>> m_OnTextUpdated;
    Engine::ScopedConnection m_Registration;
};

} // namespace TarnPlugins::Localization
