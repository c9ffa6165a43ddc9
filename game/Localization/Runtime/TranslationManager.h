#pragma once
// The process-wide translation registry: one table per tag, the available and the current language,
// and change events. Main thread only (AddFileAsync parses on a worker and merges on the main thread).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Localization/Runtime/ILanguageHandler.h"
#include "Localization/Runtime/IParser.h"
#include "Localization/Runtime/LanguageISO.h"
#include "Localization/Runtime/SerializeConfig.h"
#include "Localization/Runtime/Translate.h"
#include "engine/core/Event.h"

namespace TarnPlugins::Localization {

class TranslationManager {
public:
    static constexpr std::string_view ConfigFileName = "config.json";
    static constexpr std::string_view RuntimeTranslationInfoFileName = "runtimeTranslationInfo.json";

    // Once per process: the default parser, the available languages, then the stored language choice.
    static void Initialize(std::shared_ptr<IParser> defaultParser, const SerializeConfig& config);
    static void Initilize(std::shared_ptr<IParser> parser) = delete;
    // The configuration in the text; on a malformed text the default (English alone), which is also
    // written to the data folder.
    static SerializeConfig GetOrCreateTranslationConfig(std::string_view json);
    // Logs and changes nothing when the language is not available.
    static void SetLanguage(SystemLanguage language, bool autoSave = true);

    // Adds or merges the table of `tag`, then raises OnTranslationChanged(tag). The default parser
    // stands in for a null one; an empty or malformed text is logged and adds nothing.
    static void AddFile(std::string_view text, const std::string& tag,
                        std::shared_ptr<IParser> parser = nullptr);
    // The same with the parse on a worker thread; the merge and the event follow on the main thread
    // (through Engine::MainThreadQueue).
    static void AddFileAsync(std::string text, std::string tag, std::shared_ptr<IParser> parser = nullptr);
    // Waits for the workers of AddFileAsync (their merges are still posted to the main thread).
    static void WaitForAsyncParses();

    // The text and true; "Key <key> not found!" and false when the tag, the key or the column is missing.
    static bool Translate(std::string_view key, std::string_view tag, std::string& translation);
    // Translate without the language handler.
    [[nodiscard]] static std::string TranslateRaw(std::string_view key, std::string_view tag);
    // By position in the table's key order; "Key index <i> not found!" when missing.
    [[nodiscard]] static std::string Translate(int32_t keyIndex, std::string_view tag);
    [[deprecated("use Translate(key, tag, translation)")]] [[nodiscard]] static std::string
    Translate(std::string_view key);
    // The first tag whose table holds the key; "Default" when none does.
    [[nodiscard]] static std::string FindTag(std::string_view key);
    // Keys of the tag's table that contain `filter` (all when empty); OnTryGetKeys(tag) first when the
    // tag has no table.
    [[nodiscard]] static std::vector<std::string> GetAllKeys(std::string_view tag,
                                                             std::string_view filter = {});

    [[nodiscard]] static std::vector<std::string> Tags();
    // The table of a tag; null when none.
    [[nodiscard]] static const TranslateTable* GetTable(std::string_view tag);
    static void SetTags(std::vector<std::string> tags);
    static void SetParser(std::shared_ptr<IParser> parser);
    // Registers the handler for its language unless that language has one.
    static void AddLanguageHandler(std::shared_ptr<ILanguageHandler> handler);

    // The device language when it is available, English otherwise.
    [[nodiscard]] static SystemLanguage GetDeviceLanguage();
    // Removes every table and raises OnTranslationChanged for each removed tag.
    static void Clear();

    // The stored choice (when still available) or the device language, which is then stored.
    [[nodiscard]] static SystemLanguage GetRuntimeLanguageInfo();
    static void WriteLanguage(SystemLanguage language);
    // The persistent data folder joined with the file name.
    [[nodiscard]] static std::string GetFullPath(std::string_view fileName);
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& path);
    // Where the default configuration is written: the persistent data folder (the content folder is
    // read-only).
    [[nodiscard]] static std::string ConfigFilePath();

    [[nodiscard]] static const std::vector<SystemLanguage>& AvailableLanguages();
    [[nodiscard]] static SystemLanguage CurrentLanguage();
    [[deprecated("use CurrentLanguage")]] [[nodiscard]] static SystemLanguage DeviceLanguage();
    [[nodiscard]] static bool AlwaysUseDeviceLanguage();
    static void SetAlwaysUseDeviceLanguage(bool value);
    [[nodiscard]] static bool Initialized();

    // The platform's language: set from --language or the locale at start. Until set, it comes from
    // LC_ALL / LANG (English when neither names a language).
    static void SetSystemLanguage(SystemLanguage language);
    [[nodiscard]] static SystemLanguage SystemLanguageOfDevice();

    static Engine::Event<const std::string&>& OnTranslationChanged();
    static Engine::Event<SystemLanguage>& OnLanguageChanged();
    static Engine::Event<>& OnInit();
    static Engine::Event<const std::string&>& OnTryGetKeys();

    // Back to the state at process start (tests; a restart of the app).
    static void Reset();
};

} // namespace TarnPlugins::Localization
