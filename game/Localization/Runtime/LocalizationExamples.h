#pragma once
// Two sample components of the localization library: one that starts the manager with its own
// configuration and tables, one that shows a localized text on a label.
#include <cstdint>
#include <string>
#include <vector>

#include "Localization/Runtime/LocalizedString.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Plugins::Examples {

class AddLocalizationExample : public Engine::Component {
public:
    // Reads the configuration, initialises the manager, sets the language (saved) and adds the tables.
    void Awake() override;

    // Content paths; each table is filed under its file's name.
    std::string _configAsset;
    std::vector<std::string> _csvAssets;
    int32_t _language = 10;
};

class LocalizeTextExample : public Engine::Component {
public:
    LocalizeTextExample();
    // Adds the table, then shows the text, or waits for it when the key is not there yet.
    void Start() override;

    std::string _csvAsset;
    Engine::Ref<Engine::UI::Text> _labelText;
    TarnPlugins::Localization::LocalizedString _localizationString;

private:
    void UpdateLabelText(const std::string& text);
};

} // namespace Plugins::Examples
