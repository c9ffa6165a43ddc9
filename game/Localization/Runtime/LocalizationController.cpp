/*
 * Brings up the translation manager during the Initing step, with PreInit and PostInit only
 * reporting success. The configuration text is read first and handed to the manager together with
 * a CSV parser, and the tables follow in list order. The controller keeps no translations itself;
 * everything goes into the static TranslationManager.
 */
#include "Localization/Runtime/LocalizationController.h"

#include "Korvex/Scripts/Stage.h"
#include "Localization/Runtime/CSVParser.h"
#include "Localization/Runtime/TranslationManager.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Localization::LocalizationController, "Common.Localization.LocalizationController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Korvex::Stage("StartSceneInitPhase", -1))
    .Field("m_CsvLocalizations", &Common::Localization::LocalizationController::m_CsvLocalizations)
    .Field("m_ConfigAsset", &Common::Localization::LocalizationController::m_ConfigAsset)
    .Field("m_EditorLanguage", &Common::Localization::LocalizationController::m_EditorLanguage);

namespace Common::Localization {

namespace {
using TarnPlugins::Localization::TranslationManager;

// A file that can't be read is logged and becomes an empty string, so the start continues and the
// manager receives empty text instead of an error status.
std::string ReadAsset(const std::string& path) {
    if (auto text = Engine::Paths::ReadContent(path)) {
        return std::move(*text);
    }
    Engine::Debug::LogError("[LocalizationController] Can't read [" + path + "]");
    return {};
}

// "Localization/general.csv" -> "general".
std::string AssetName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // Only the last extension goes, so "general.en.csv" gives "general.en". A leading dot is not
    // taken for an extension: ".csv" stays ".csv" rather than becoming an empty tag.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
} // namespace

Korvex::OperationStatus LocalizationController::PreInit() {
    return Korvex::OperationStatus::Success();
}

// Initialize comes before the AddFile calls, so the parser and the configuration are in place when
// the first table arrives. The result is Success even if a file could not be read.
Korvex::OperationStatus LocalizationController::Initing() {
    const auto config = TranslationManager::GetOrCreateTranslationConfig(ReadAsset(m_ConfigAsset));
    TranslationManager::Initialize(std::make_shared<TarnPlugins::Localization::CSVParser>(), config);
    for (const auto& path : m_CsvLocalizations) {
        TranslationManager::AddFile(ReadAsset(path), AssetName(path));
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus LocalizationController::PostInit() {
    return Korvex::OperationStatus::Success();
}

} // namespace Common::Localization
