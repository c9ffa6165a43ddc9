#pragma once
// Registered objects to JSON text and back under a set of settings; what the JSON serializers share.
// Failures throw std::runtime_error with the reason; the serializers log it.
#include <string>
#include <string_view>

#include "Common/Serialization/JsonStandardSettings.h"
#include "engine/reflect/Registry.h"

namespace Common::Serialization::JsonText {

// Throws when a value has no JSON form: a float that is not finite, a string that is not UTF-8, an
// object of an unregistered class.
[[nodiscard]] std::string Write(const void* object, const Engine::Reflect::TypeInfo& type,
                                const JsonSettings& settings);
// The object as a JSON value (the same checks, no text).
[[nodiscard]] Engine::Reflect::Json ToJson(const void* object, const Engine::Reflect::TypeInfo& type,
                                           const JsonSettings& settings);

// Parses `text` (a leading byte-order mark and comments allowed); a null document for an empty text or
// "null". Throws on malformed text.
[[nodiscard]] Engine::Reflect::Json Parse(std::string_view text);
// Fills `object` from a parsed document; false for a null document. Throws when the document is not an
// object or a member doesn't read.
bool Read(const Engine::Reflect::Json& document, const Engine::Reflect::TypeInfo& type, void* object,
          const JsonSettings& settings);
// Parse, then Read.
bool ReadText(std::string_view text, const Engine::Reflect::TypeInfo& type, void* object,
              const JsonSettings& settings);

// The forms the engine's plain field form adds: dates in the standard date format.
[[nodiscard]] const Engine::Reflect::ValueConverters& PlainForms();

// Throws when `value` holds a number that is not finite.
void CheckFinite(const Engine::Reflect::Json& value);

} // namespace Common::Serialization::JsonText
