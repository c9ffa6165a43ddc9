/*
 * Keeps tables, languages and events in one function-local static reached through S(), so the
 * class itself holds no data. Text enters through AddFile() or AddFileAsync(), is parsed to a grid
 * and merged by tag; it leaves through FindTable(), the table's look-up and, in the Translate()
 * forms that take a tag, the handler of the current language. Initialize() sets the available
 * languages before it picks one, since SetLanguage() refuses a language that is not among them.
 * Nothing here takes a lock: the workers only parse and post, and the registry is left to the main
 * thread.
 */
#include "Localization/Runtime/TranslationManager.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <unordered_map>

#include "Localization/Runtime/CSVParser.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/tasks/MainThreadQueue.h"

namespace TarnPlugins::Localization {

namespace {

// With is_transparent here and std::equal_to<> in the map, byTag.find() takes a string_view
// without building a std::string for each look-up.
struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct State {
    // Tables in the order their tags were first added.
    std::vector<std::pair<std::string, std::unique_ptr<TranslateTable>>> translates;
    // Tag to index in translates. The indexes hold because tables are appended at the end or
    // cleared all together, never removed one by one.
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> byTag;
    std::vector<std::string> editorTags;
    std::vector<SystemLanguage> availableLanguages;
    SystemLanguage currentLanguage = SystemLanguage::English;
    // The stored choice is read back at start; set this to follow the device language instead.
    bool alwaysUseDeviceLanguage = false;
    bool initialized = false;
    std::unordered_map<int32_t, std::shared_ptr<ILanguageHandler>> langHandlers;
    // Never null: Initialize() and SetParser() ignore a null parser, so AddFile() can dereference
    // it unchecked.
    std::shared_ptr<IParser> defaultParser = std::make_shared<CSVParser>();
    // Empty until SetSystemLanguage() or the first SystemLanguageOfDevice() fills it; after that
    // the command line and the environment are not consulted again until Reset().
    std::optional<SystemLanguage> systemLanguage;
    Engine::Event<const std::string&> onTranslationChanged;
    Engine::Event<SystemLanguage> onLanguageChanged;
    Engine::Event<> onInit;
    Engine::Event<const std::string&> onTryGetKeys;
    // A future from std::async waits for its task when destroyed. Keeping them here is what lets
    // AddFileAsync() return while the parse still runs.
    std::vector<std::future<void>> workers;
    // The table of the last tag looked up: a screen asks for many keys of one tag in a row.
    std::string lastTag;
    // Points at the object a unique_ptr owns, so it survives growth of translates. It does not
    // survive removal of the tables, so ForgetLastTable() must run before they are destroyed.
    TranslateTable* lastTable = nullptr;

    State() {
        onInit.Connect([] {});
    }
};

// The state is built at the first call, so it does not depend on the order in which other statics
// are initialized.
State& S() {
    static State state;
    return state;
}

TranslateTable* FindTable(std::string_view tag) {
    auto& s = S();
    if (s.lastTable && tag == s.lastTag) {
        return s.lastTable;
    }
    const auto it = s.byTag.find(tag);
    if (it == s.byTag.end()) {
        // A miss is not remembered, so a tag added later is found at the next call.
        return nullptr;
    }
    s.lastTag.assign(tag);
    s.lastTable = s.translates[it->second].second.get();
    return s.lastTable;
}

void ForgetLastTable() {
    S().lastTable = nullptr;
    S().lastTag.clear();
}

ILanguageHandler* CurrentHandler() {
    auto& s = S();
    if (s.langHandlers.empty()) {
        return nullptr;
    }
    const auto it = s.langHandlers.find(static_cast<int32_t>(s.currentLanguage));
    return it == s.langHandlers.end() ? nullptr : it->second.get();
}

void Merge(const std::string& tag, const TextGrid& grid) {
    auto& s = S();
    if (TranslateTable* table = FindTable(tag)) {
        table->Add(grid);
        return;
    }
    // The size before the append is the new table's index: with two tables stored, the third gets
    // 2. The table takes the language current at the merge, which for AddFileAsync() may differ
    // from the one at the call.
    s.byTag.emplace(tag, s.translates.size());
    s.translates.emplace_back(tag, std::make_unique<TranslateTable>(grid, s.currentLanguage));
}

std::string NotFound(std::string_view key) {
    return "Key " + std::string(key) + " not found!";
}

bool WriteJsonFile(const std::string& path, const std::string& json) {
    // The folder is created first; for "a/b/config.json" that is "a/b". A bare file name has no
    // folder to create.
    const auto slash = path.rfind('/');
    if (slash != std::string::npos) {
        Engine::Files::EnsureDirectory(path.substr(0, slash));
    }
    return Engine::Files::WriteAtomic(path, json);
}

// The program's own small file: a link is not followed, nothing but a regular file is read.
std::optional<std::string> ReadLanguageFile(const std::string& path, std::string& problem) {
    Engine::Files::ReadOptions options;
    options.followLinks = false;
    options.maxSize = 64 * 1024;
    Engine::Files::ReadResult read = Engine::Files::Read(path, options);
    // A missing file leaves `problem` empty, which GetRuntimeLanguageInfo() takes as an ordinary
    // start without a stored choice and does not log.
    if (read.failure != Engine::Files::ReadFailure::Missing) {
        problem = read.reason;
    }
    return std::move(read.text);
}

// The choice stored in the language file; nothing, with `problem` saying why, when it can't be had (an
// empty `problem`: there is no file).
std::optional<SystemLanguage> ReadStoredLanguage(const std::string& path, std::string& problem) {
    const auto text = ReadLanguageFile(path, problem);
    if (!text) {
        return std::nullopt;
    }
    // The depth is checked before FromJson() sees the text, so a file nested too deeply is refused
    // with a message of its own instead of being parsed.
    if (!Engine::JsonNestsWithin(*text)) {
        problem = "nests deeper than " + std::to_string(Engine::kMaxJsonNesting) + " levels";
        return std::nullopt;
    }
    try {
        return RuntimeLanguageInfo::FromJson(*text).CurrentLanguage;
    } catch (const std::exception& e) {
        problem = "does not hold a language: " + Engine::Files::Printable(e.what());
    }
    return std::nullopt;
}

// The device language: the command line's --language, else the environment's, else English.
SystemLanguage LanguageOfDevice() {
    if (const auto* app = Engine::Application::Current(); app && !app->options().language.empty()) {
        const std::string& chosen = app->options().language;
        const SystemLanguage language = SystemLanguageFromLocale(chosen);
        if (language != SystemLanguage::Unknown) {
            return language;
        }
        Engine::Debug::LogWarning("[Translation Manager]: unknown language '" +
                                  Engine::Files::Printable(chosen) + "' given: the environment's is used");
    }
    // LC_ALL comes first because it overrides LANG by the POSIX rules. A variable that is unset,
    // empty or names no known language passes the choice to the next one.
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            const SystemLanguage language = SystemLanguageFromLocale(value);
            if (language != SystemLanguage::Unknown) {
                return language;
            }
        }
    }
    return SystemLanguage::English;
}

} // namespace

void TranslationManager::Initialize(std::shared_ptr<IParser> defaultParser, const SerializeConfig& config) {
    auto& s = S();
    if (s.initialized) {
        return;
    }
    // Set before the work below, so a listener that calls Initialize() again during SetLanguage()
    // or onInit returns at once.
    s.initialized = true;
    if (defaultParser) {
        s.defaultParser = std::move(defaultParser);
    }
    // Must come before the next line: GetRuntimeLanguageInfo() and SetLanguage() both check their
    // language against this list.
    s.availableLanguages = config.availableLanguages;
    SetLanguage(GetRuntimeLanguageInfo(), true);
    s.onInit.Invoke();
}

SerializeConfig TranslationManager::GetOrCreateTranslationConfig(std::string_view json) {
    try {
        return SerializeConfig::FromJson(json);
    } catch (const std::exception& e) {
        Engine::Debug::LogException(e, "TranslationManager.GetOrCreateTranslationConfig");
    }
    // Reached only when FromJson() threw. A failed write is logged, and the default is still
    // returned, so the caller gets a usable configuration either way.
    SerializeConfig config = SerializeConfig::Default();
    const std::string path = ConfigFilePath();
    if (!WriteJsonFile(path, config.ToJson())) {
        Engine::Debug::LogError("[Translation Manager]: Can't write the default language configuration to " +
                                path);
    }
    return config;
}

void TranslationManager::SetLanguage(SystemLanguage language, bool autoSave) {
    auto& s = S();
    if (std::find(s.availableLanguages.begin(), s.availableLanguages.end(), language) ==
        s.availableLanguages.end()) {
        Engine::Debug::LogError(Engine::Format("[Translation Manager]: An error occurred while trying to "
                                               "change the language. '{0}' language not "
                                               "available!",
                                               ToString(language)));
        return;
    }
    s.currentLanguage = language;
    // Handlers may add tables; those added meanwhile already use the new language.
    const size_t count = s.translates.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, because a listener that adds a table may make translates reallocate, and a
        // reference to the name would then dangle.
        const std::string tag = s.translates[i].first;
        // Comes before the events, so that listeners reading this table already get the new
        // language.
        s.translates[i].second->UpdateLanguageIndex(language);
        s.onTranslationChanged.Invoke(tag);
        s.onLanguageChanged.Invoke(language);
    }
    if (autoSave) {
        WriteLanguage(language);
    }
}

void TranslationManager::AddFile(std::string_view text, const std::string& tag,
                                 std::shared_ptr<IParser> parser) {
    auto& s = S();
    if (text.empty()) {
        Engine::Debug::LogError("File with tag [" + tag + "] is empty!");
    } else {
        IParser& p = parser ? *parser : *s.defaultParser;
        try {
            // Parse() finishes before Merge() starts, so a text that throws leaves an existing
            // table of the tag as it was.
            Merge(tag, p.Parse(text));
        } catch (const std::exception& e) {
            Engine::Debug::LogError("[Translation Manager]: File with tag [" + tag +
                                    "] does not parse: " + e.what());
        }
    }
    // Raised on each path, also after an empty or malformed text.
    s.onTranslationChanged.Invoke(tag);
}

void TranslationManager::AddFileAsync(std::string text, std::string tag, std::shared_ptr<IParser> parser) {
    auto& s = S();
    if (text.empty()) {
        Engine::Debug::LogError("[Translation Manager]: File with tag [" + tag + "] is empty!");
        // Posted rather than raised here, so listeners are called from the queue, as after a real
        // parse, and not from inside this call.
        Engine::MainThreadQueue::Instance().Post([tag] { S().onTranslationChanged.Invoke(tag); });
        return;
    }
    std::shared_ptr<IParser> p = parser ? std::move(parser) : s.defaultParser;
    // The zero wait only polls. Finished futures are dropped; destroying one that still runs would
    // block the main thread until its parse ends.
    std::erase_if(s.workers, [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The worker owns its text and tag and shares the parser, so the caller's arguments may go
    // away and SetParser() may replace the default while it runs.
    s.workers.push_back(std::async(std::launch::async, [text = std::move(text), tag = std::move(tag), p] {
        std::shared_ptr<TextGrid> grid;
        std::string error;
        try {
            grid = std::make_shared<TextGrid>(p->Parse(text));
        } catch (const std::exception& e) {
            error = e.what();
        }
        // The merge, the log and the event are left to the main thread. The grid travels by shared
        // pointer, so copying the closure does not copy the cells; a null grid marks a failed
        // parse, with the reason in `error`.
        Engine::MainThreadQueue::Instance().Post([tag, grid, error] {
            if (grid) {
                Merge(tag, *grid);
            } else {
                Engine::Debug::LogError("[Translation Manager]: File with tag [" + tag +
                                        "] does not parse: " + error);
            }
            S().onTranslationChanged.Invoke(tag);
        });
    }));
}

void TranslationManager::WaitForAsyncParses() {
    for (auto& f : S().workers) {
        f.wait();
    }
    S().workers.clear();
}

bool TranslationManager::Translate(std::string_view key, std::string_view tag, std::string& translation) {
    const TranslateTable* table = FindTable(tag);
    // On failure TryGetValue() leaves the key in `translation`; the message below replaces it. An
    // untranslated cell is a success with an empty text, which the handler still receives.
    if (table && table->TryGetValue(key, translation)) {
        if (ILanguageHandler* handler = CurrentHandler()) {
            translation = handler->Process(translation);
        }
        return true;
    }
    translation = NotFound(key);
    return false;
}

std::string TranslationManager::TranslateRaw(std::string_view key, std::string_view tag) {
    std::string translation;
    const TranslateTable* table = FindTable(tag);
    if (!table || !table->TryGetValue(key, translation)) {
        return NotFound(key);
    }
    return translation;
}

std::string TranslationManager::Translate(int32_t keyIndex, std::string_view tag) {
    std::string translation;
    const TranslateTable* table = FindTable(tag);
    if (!table || !table->TryGetValue(keyIndex, translation)) {
        return Engine::Format("Key index {0} not found!", keyIndex);
    }
    if (ILanguageHandler* handler = CurrentHandler()) {
        translation = handler->Process(translation);
    }
    return translation;
}

std::string TranslationManager::Translate(std::string_view key) {
    for (const auto& [tag, table] : S().translates) {
        if (table->ContainsKey(key)) {
            // Tables are asked in the order their tags were added, so the earliest wins when
            // several hold the key. No handler runs, and a table without the current language
            // gives the key itself.
            return (*table)[key];
        }
    }
    return NotFound(key);
}

std::string TranslationManager::FindTag(std::string_view key) {
    for (const auto& [tag, table] : S().translates) {
        if (table->ContainsKey(key)) {
            return tag;
        }
    }
    return "Default";
}

std::vector<std::string> TranslationManager::GetAllKeys(std::string_view tag, std::string_view filter) {
    if (tag.empty()) {
        return {};
    }
    if (!FindTable(tag)) {
        S().onTryGetKeys.Invoke(std::string(tag));
    }
    // Looked up a second time because a listener of onTryGetKeys may have added the table with
    // AddFile() in the meantime.
    const TranslateTable* table = FindTable(tag);
    if (!table) {
        return {};
    }
    std::vector<std::string> keys = table->Keys();
    if (!filter.empty()) {
        std::erase_if(keys, [filter](const std::string& k) { return k.find(filter) == std::string::npos; });
    }
    return keys;
}

std::vector<std::string> TranslationManager::Tags() {
    std::vector<std::string> tags;
    for (const auto& [tag, table] : S().translates) {
        tags.push_back(tag);
    }
    return tags;
}

const TranslateTable* TranslationManager::GetTable(std::string_view tag) {
    return FindTable(tag);
}

void TranslationManager::SetTags(std::vector<std::string> tags) {
    S().editorTags = std::move(tags);
    // The empty tag stands for a change that belongs to no single table.
    S().onTranslationChanged.Invoke(std::string());
}

void TranslationManager::SetParser(std::shared_ptr<IParser> parser) {
    if (parser) {
        S().defaultParser = std::move(parser);
    }
}

void TranslationManager::AddLanguageHandler(std::shared_ptr<ILanguageHandler> handler) {
    if (!handler) {
        return;
    }
    // std::move is only a cast here, so `handler` is still set when TargetLanguage() is called, in
    // whatever order the arguments are evaluated. When the language has a handler already,
    // try_emplace() leaves the map as it is.
    S().langHandlers.try_emplace(static_cast<int32_t>(handler->TargetLanguage()), std::move(handler));
}

SystemLanguage TranslationManager::GetDeviceLanguage() {
    const SystemLanguage device = SystemLanguageOfDevice();
    const auto& available = S().availableLanguages;
    return std::find(available.begin(), available.end(), device) != available.end() ? device
                                                                                    : SystemLanguage::English;
}

void TranslationManager::Clear() {
    auto& s = S();
    ForgetLastTable();
    // The tables leave the registry before any event is raised, so listeners find it empty and may
    // add tables again without disturbing this loop. `removed` keeps the tags alive until the last
    // event.
    auto removed = std::move(s.translates);
    s.translates.clear();
    s.byTag.clear();
    s.editorTags.clear();
    for (const auto& [tag, table] : removed) {
        s.onTranslationChanged.Invoke(tag);
    }
}

SystemLanguage TranslationManager::GetRuntimeLanguageInfo() {
    const std::string path = GetFullPath(RuntimeTranslationInfoFileName);
    const SystemLanguage device = GetDeviceLanguage();
    // In this mode the language file is neither read nor written here, so the stored choice is
    // still there when the mode is switched off.
    if (S().alwaysUseDeviceLanguage) {
        return device;
    }
    std::string problem;
    if (const auto stored = ReadStoredLanguage(path, problem)) {
        const auto& available = S().availableLanguages;
        // A choice that is no longer configured gives way to the device language.
        if (std::find(available.begin(), available.end(), *stored) != available.end()) {
            return *stored;
        }
    } else if (!problem.empty()) {
        Engine::Debug::LogError("[Translation Manager]: The language file " + Engine::Files::Printable(path) +
                                " " + problem + ". " + ToString(device) + " is used and stored in its place");
    }
    // Reached when there is no file, when it can't be used, or when its language is no longer
    // available. The file then holds the device language, and the next start reads it back as the
    // stored choice.
    WriteLanguage(device);
    return device;
}

void TranslationManager::WriteLanguage(SystemLanguage language) {
    const std::string path = GetFullPath(RuntimeTranslationInfoFileName);
    if (!WriteJsonFile(path, RuntimeLanguageInfo{language}.ToJson())) {
        Engine::Debug::LogError("[Translation Manager]: Can't write the language file " + path);
    }
}

std::string TranslationManager::GetFullPath(std::string_view fileName) {
    return Engine::Files::Join(Engine::Paths::PersistentDataPath(), fileName);
}

std::optional<std::string> TranslationManager::ReadText(const std::string& path) {
    std::string problem;
    // The reason is dropped: a missing file and a refused one both give nothing.
    return ReadLanguageFile(path, problem);
}

std::string TranslationManager::ConfigFilePath() {
    return GetFullPath(ConfigFileName);
}

const std::vector<SystemLanguage>& TranslationManager::AvailableLanguages() {
    return S().availableLanguages;
}
SystemLanguage TranslationManager::CurrentLanguage() {
    return S().currentLanguage;
}
SystemLanguage TranslationManager::DeviceLanguage() {
    return S().currentLanguage;
}
bool TranslationManager::AlwaysUseDeviceLanguage() {
    return S().alwaysUseDeviceLanguage;
}
void TranslationManager::SetAlwaysUseDeviceLanguage(bool value) {
    S().alwaysUseDeviceLanguage = value;
}
bool TranslationManager::Initialized() {
    return S().initialized;
}

void TranslationManager::SetSystemLanguage(SystemLanguage language) {
    S().systemLanguage = language;
}

SystemLanguage TranslationManager::SystemLanguageOfDevice() {
    auto& s = S();
    if (!s.systemLanguage) {
        // Worked out once and kept, so an unknown --language is warned about once and not at each
        // query.
        s.systemLanguage = LanguageOfDevice();
    }
    return *s.systemLanguage;
}

Engine::Event<const std::string&>& TranslationManager::OnTranslationChanged() {
    return S().onTranslationChanged;
}
Engine::Event<SystemLanguage>& TranslationManager::OnLanguageChanged() {
    return S().onLanguageChanged;
}
Engine::Event<>& TranslationManager::OnInit() {
    return S().onInit;
}
Engine::Event<const std::string&>& TranslationManager::OnTryGetKeys() {
    return S().onTryGetKeys;
}

void TranslationManager::Reset() {
    // Comes first, so that no worker is still parsing while the state is put back.
    WaitForAsyncParses();
    // Must precede the clearing of translates, or lastTable would point at a destroyed table.
    // Unlike Clear(), no event is raised for the removed tags.
    ForgetLastTable();
    auto& s = S();
    s.translates.clear();
    s.byTag.clear();
    s.editorTags.clear();
    s.availableLanguages.clear();
    s.currentLanguage = SystemLanguage::English;
    s.alwaysUseDeviceLanguage = false;
    s.initialized = false;
    s.langHandlers.clear();
    s.defaultParser = std::make_shared<CSVParser>();
    s.systemLanguage.reset();
    s.onTranslationChanged.DisconnectAll();
    s.onLanguageChanged.DisconnectAll();
    s.onInit.DisconnectAll();
    // Restores the empty listener that the State constructor connects, since DisconnectAll() has
    // just removed it.
    s.onInit.Connect([] {});
    s.onTryGetKeys.DisconnectAll();
}

} // namespace TarnPlugins::Localization
