#pragma once
// Culture-invariant upper and lower case of UTF-8 text: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic letters change; everything else (and invalid UTF-8) passes unchanged.
#include <string>
#include <string_view>

namespace TarnPlugins::Localization {

class TextCase {
public:
    [[nodiscard]] static std::string ToUpper(std::string_view text);
    [[nodiscard]] static std::string ToLower(std::string_view text);
    [[nodiscard]] static char32_t ToUpper(char32_t c);
    [[nodiscard]] static char32_t ToLower(char32_t c);
};

} // namespace TarnPlugins::Localization
