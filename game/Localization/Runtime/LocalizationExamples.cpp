/*
 * Shows the two halves of using the localization library. One component sets up the static
 * TranslationManager in Awake, the other adds a table in Start and puts one translated string on a
 * label. They share no pointers and meet only through the manager, so the setup has to run before
 * the text is asked for.
 */
#include "Localization/Runtime/LocalizationExamples.h"

#include "Localization/Runtime/CSVParser.h"
#include "Localization/Runtime/TranslationManager.h"
#include "engine/core/Paths.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Plugins::Examples::AddLocalizationExample, "Plugins.Examples.AddLocalizationExample")
    .Field("_configAsset", &Plugins::Examples::AddLocalizationExample::_configAsset)
    .Field("_csvAssets", &Plugins::Examples::AddLocalizationExample::_csvAssets)
    .Field("_language", &Plugins::Examples::AddLocalizationExample::_language);
DIGSITE_TYPE(Plugins::Examples::LocalizeTextExample, "Plugins.Examples.LocalizeTextExample")
    .Field("_csvAsset", &Plugins::Examples::LocalizeTextExample::_csvAsset)
    .Field("_labelText", &Plugins::Examples::LocalizeTextExample::_labelText);

namespace Plugins::Examples {

namespace {
using TarnPlugins::Localization::TranslationManager;

// An unreadable file silently counts as empty text, with no message in the log from here.
std::string Read(const std::string& path) {
    return Engine::Paths::ReadContent(path).value_or(std::string());
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // Without a dot, or with the dot in first place, the name is kept whole so that the tag is
    // never cut down to nothing.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
} // namespace

void AddLocalizationExample::Awake() {
    const auto config = TranslationManager::GetOrCreateTranslationConfig(Read(_configAsset));
    TranslationManager::Initialize(std::make_shared<TarnPlugins::Localization::CSVParser>(), config);
    // The number from the field is cast without a range check; 10, the default, is English. The
    // language is chosen before the tables are added.
    TranslationManager::SetLanguage(static_cast<TarnPlugins::Localization::SystemLanguage>(_language), true);
    for (const auto& path : _csvAssets) {
        TranslationManager::AddFile(Read(path), NameOf(path));
    }
}

// Uses the constructor that takes a tag and a key, which only stores them. The one that takes a
// key alone would ask the manager for a tag while the component is being built.
LocalizeTextExample::LocalizeTextExample() : _localizationString("someTag", "someKey") {}

void LocalizeTextExample::Start() {
    TranslationManager::AddFile(Read(_csvAsset), NameOf(_csvAsset));
    // The conversion has to come before IsValid, because ToString is what sets that flag; a fresh
    // LocalizedString reports false.
    const std::string text = _localizationString.ToString();
    if (_localizationString.IsValid()) {
        UpdateLabelText(text);
        return;
    }
    // For a missing key the "not found" text is not shown. The label waits for the string's event,
    // which belongs to this component's own member.
    _localizationString.OnTextUpdated().Connect([this](const std::string& t) { UpdateLabelText(t); });
}

void LocalizeTextExample::UpdateLabelText(const std::string& text) {
    // The label reference may be unset, in which case the text is dropped.
    if (Engine::UI::Text* label = _labelText.Get()) {
        label->SetText(text);
    }
}

} // namespace Plugins::Examples
