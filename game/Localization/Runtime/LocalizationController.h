#pragma once
// Starts the translation manager in the start scene: the language configuration, the CSV parser, then
// every translation table, each filed under its file's name ("Localization/general.csv" is "general").
#include <cstdint>
#include <string>
#include <vector>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace Common::Localization {

class LocalizationController : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

    // Content paths of the translation tables, in the order they are added.
    std::vector<std::string> m_CsvLocalizations;
    // Content path of the language configuration {"availableLanguages": [...]}.
    std::string m_ConfigAsset;
    // The language used in the scene editor (a language number); the game never runs in one.
    int32_t m_EditorLanguage = 10;
};

} // namespace Common::Localization
