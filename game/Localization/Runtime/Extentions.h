#pragma once
// Helpers of the localization library.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Localization/Runtime/IParser.h"

namespace Engine::UI {
class Text;
}

namespace TarnPlugins::Localization {

class Extentions {
public:
    // By the path's extension, compared exactly: ".csv", ".xml", ".json"; null for any other.
    [[nodiscard]] static std::unique_ptr<IParser> CreateParserForPath(std::string_view filePath);
    // Sets the label's text; does nothing once the label is destroyed. (Defined with the components.)
    [[nodiscard]] static std::function<void(const std::string&)> GetSetTextMethod(Engine::UI::Text& textComp);
};

} // namespace TarnPlugins::Localization
