/*
 * Isolates tests that share the static translation manager and the global data path. Set-up saves
 * the path, points it at a temporary folder and resets the manager; tear-down resets the manager
 * again and puts the path back. Tests then call Start, and after it add tables or change the
 * language. A test that needs a stored choice must write it before Start, because the file is read
 * during initialisation.
 */
#pragma once
// A translation manager in its start state, with a fresh data folder and a chosen device language.
#include <gtest/gtest.h>

#include "Localization/Runtime/TranslationManager.h"
#include "TempDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedData = Engine::Paths::PersistentDataPath();
        Engine::Paths::SetPersistentDataPath(m_Data.path());
        TarnPlugins::Localization::TranslationManager::Reset();
        TarnPlugins::Localization::TranslationManager::SetSystemLanguage(
            TarnPlugins::Localization::SystemLanguage::English);
    }
    void TearDown() override {
        TarnPlugins::Localization::TranslationManager::Reset();
        Engine::Paths::SetPersistentDataPath(m_SavedData);
    }

    // Initialises with English and Russian on a device of `device`.
    void Start(TarnPlugins::Localization::SystemLanguage device,
               std::vector<TarnPlugins::Localization::SystemLanguage> languages = {
                   TarnPlugins::Localization::SystemLanguage::English,
                   TarnPlugins::Localization::SystemLanguage::Russian}) {
        using namespace TarnPlugins::Localization;
        // The device language has to be set before Initialize, which uses it to choose the current
        // language.
        TranslationManager::SetSystemLanguage(device);
        TranslationManager::Initialize(nullptr, SerializeConfig{std::move(languages)});
    }
    [[nodiscard]] std::optional<std::string> LanguageFile() const {
        return Engine::Files::ReadText(m_Data.File("runtimeTranslationInfo.json"));
    }

    Testing::TempDir m_Data{"digsite-loc"};
    // Captures from construction on, so messages of the set-up are included; tests that count
    // messages clear it first.
    Engine::LogCapture m_Log;

private:
    std::string m_SavedData;
};
