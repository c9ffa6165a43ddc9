// The translation manager: languages, the stored choice, tables by tag, change events, lookups.
#include "TranslationFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "Localization/Runtime/JsonParser.h"
#include "engine/tasks/MainThreadQueue.h"

using namespace TarnPlugins::Localization;
using TM = TranslationManager;

namespace {

// The last row has no Russian cell, which lets tests tell a key without a text from an unknown
// key.
const char* const kGeneral = "KEY,EN,RU\n"
                             "hello,Hello,Privet\n"
                             "task/findPiano,Find the piano,Naydi pianino\n"
                             "task/findStatue,Find the statue,Naydi statuyu\n"
                             "onlyEn,Only English\n";

TEST_F(TranslationTest, DeviceLanguageWhenConfigured) {
    Start(SystemLanguage::Russian);
    EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::Russian);
    TM::AddFile(kGeneral, "general");
    // The columns are KEY, EN and RU, so Russian has index 2.
    EXPECT_EQ(TM::GetTable("general")->LanguageIndex(), 2);
    std::string text;
    EXPECT_TRUE(TM::Translate("hello", "general", text));
    EXPECT_EQ(text, "Privet");
    // Start alone stores the choice, 30 for Russian, without a call to SetLanguage.
    EXPECT_EQ(LanguageFile(), "{\"CurrentLanguage\":30}");
}

TEST_F(TranslationTest, EnglishWhenTheDeviceLanguageIsNotConfigured) {
    Start(SystemLanguage::German);
    EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::English);
    // The device is German, but the manager reports the language it will use for that device,
    // which is English when German is not configured.
    EXPECT_EQ(TM::GetDeviceLanguage(), SystemLanguage::English);
}

TEST_F(TranslationTest, NoEnglishConfiguredKeepsEnglishWithAnError) {
    // Neither German nor the fallback, English, is available here. The change is refused with an
    // error, and the current language stays at English although no table has to offer it.
    Start(SystemLanguage::German, {SystemLanguage::Russian});
    EXPECT_TRUE(
        m_Log.Contains("[Translation Manager]: An error occurred while trying to change the language. "
                       "'English' language not available!",
                       Engine::LogType::Error));
    EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::English);
}

// The chosen language is read back at start.
TEST_F(TranslationTest, StoredChoiceIsReadBack) {
    // Written before Start, which reads it. A German device would give English, so Russian can
    // come from this file alone.
    m_Data.Write("runtimeTranslationInfo.json", "{\"CurrentLanguage\":30}");
    Start(SystemLanguage::German);
    EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::Russian);
}

TEST_F(TranslationTest, StoredChoiceNoLongerConfiguredGivesTheDeviceLanguage) {
    // 15 is not one of the configured languages, 10 and 30. The file can be read but its choice is
    // dropped, and the language chosen instead is written over it.
    m_Data.Write("runtimeTranslationInfo.json", "{\"CurrentLanguage\":15}");
    Start(SystemLanguage::Russian);
    EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(LanguageFile(), "{\"CurrentLanguage\":30}");
}

// What can stand at the language file's name instead of a readable choice. Each is told in one error line
// naming the file, nothing is followed, and the language in use (the device's) is stored in its place, so
// the next start reads that choice back without a word.
TEST_F(TranslationTest, AnUnusableLanguageFileIsToldInOneLineAndTheChoiceMadeIsKept) {
    namespace fs = std::filesystem;
    const std::string path = m_Data.File("runtimeTranslationInfo.json");
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    // Each function sets up what stands at the path, and the reason is the text expected right
    // after the path in the error line. Links are refused whatever they point to. The FIFO must be
    // recognised before it is opened for reading, because a read without a writer would block the
    // test.
    const Case cases[] = {
        {"cut short", [&] { m_Data.Write("runtimeTranslationInfo.json", "{\"CurrentLanguage\":"); },
         "does not hold a language: [json.exception.parse_error"},
        {"not a language",
         [&] { m_Data.Write("runtimeTranslationInfo.json", "{\"CurrentLanguage\":2147483647}"); },
         "does not hold a language: CurrentLanguage 2147483647 is not a language"},
        {"beyond every number",
         [&] { m_Data.Write("runtimeTranslationInfo.json", "{\"CurrentLanguage\":1e999}"); },
         "does not hold a language: [json.exception.out_of_range.406] number overflow"},
        {"nested deep", [&] { m_Data.Write("runtimeTranslationInfo.json", std::string(5000, '[')); },
         "nests deeper than 1000 levels"},
        // The link's target holds Russian: following it would start in Russian on this English device.
        {"link to a choice elsewhere",
         [&] {
             m_Data.Write("elsewhere.json", "{\"CurrentLanguage\":30}");
             fs::create_symlink(m_Data.File("elsewhere.json"), path);
         },
         "is a link; it is not read"},
        {"link to /etc/passwd", [&] { fs::create_symlink("/etc/passwd", path); },
         "is a link; it is not read"},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset Initialize would return early, and this case's file would not be read.
        TM::Reset();
        // This removes a link itself and not its target, so elsewhere.json survives for the check
        // after the loop.
        fs::remove(path);
        c.make();
        // Messages from earlier cases are dropped so that exactly one line can be demanded below.
        m_Log.Clear();
        Start(SystemLanguage::English);
        EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::English);
        const auto messages = m_Log.Messages();
        ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0].message);
        EXPECT_EQ(messages[0].type, Engine::LogType::Error);
        EXPECT_NE(messages[0].message.find(path + " " + c.reason), std::string::npos) << messages[0].message;
        // The stored choice has to replace the link with a regular file. Writing through the link
        // would change the file it points to.
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(Engine::Files::ReadOwnData(path), "{\"CurrentLanguage\":10}");

        // The next start, on a Russian device, keeps the English that was chosen.
        TM::Reset();
        m_Log.Clear();
        // The file now holds 10, so English on a Russian device shows that the stored choice is
        // used. The empty log shows that the file was repaired by the first start.
        Start(SystemLanguage::Russian);
        EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::English);
        EXPECT_TRUE(m_Log.Lines().empty());
    }
    // The link's target keeps its Russian choice: it was neither read as the setting nor
    // overwritten.
    EXPECT_EQ(Engine::Files::ReadText(m_Data.File("elsewhere.json")), "{\"CurrentLanguage\":30}");
}

TEST_F(TranslationTest, AlwaysUseDeviceLanguageIgnoresTheStoredChoice) {
    m_Data.Write("runtimeTranslationInfo.json", "{\"CurrentLanguage\":30}");
    // Set before Start because the language is chosen during initialisation. The stored 30 would
    // otherwise give Russian.
    TM::SetAlwaysUseDeviceLanguage(true);
    Start(SystemLanguage::English);
    EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::English);
}

TEST_F(TranslationTest, InitializeRunsOnce) {
    int inits = 0;
    // The event is raised within Initialize, so the listener must be connected before Start.
    TM::OnInit().Connect([&] { ++inits; });
    Start(SystemLanguage::Russian);
    // The second call is ignored as a whole: it raises no event, and its list of one language does
    // not replace the configured two.
    TM::Initialize(nullptr, SerializeConfig{{SystemLanguage::English}});
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(TM::Initialized());
    EXPECT_EQ(TM::AvailableLanguages().size(), 2u);
}

TEST_F(TranslationTest, SetLanguageRaisesBothEventsOncePerTable) {
    Start(SystemLanguage::English);
    std::vector<std::string> changed;
    std::vector<SystemLanguage> languages;
    TM::OnTranslationChanged().Connect([&](const std::string& tag) { changed.push_back(tag); });
    TM::OnLanguageChanged().Connect([&](SystemLanguage l) { languages.push_back(l); });
    TM::SetLanguage(SystemLanguage::Russian);
    // Both events are raised once per table, so without tables the language changes silently. A
    // listener that needs the language before tables exist has to ask for it.
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(languages.empty());
    TM::AddFile(kGeneral, "general");
    TM::AddFile("KEY,RU\nx,y", "other");
    // Adding the two files raised events of their own, which must not be counted with those of the
    // switch.
    changed.clear();
    TM::SetLanguage(SystemLanguage::English);
    EXPECT_EQ(changed, (std::vector<std::string>{"general", "other"}));
    // The language event arrives twice with the same value, once for each of the two tables.
    EXPECT_EQ(languages, (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::English}));
    // This table has no EN column. Its index becomes -1, and its change event is raised all the
    // same.
    EXPECT_EQ(TM::GetTable("other")->LanguageIndex(), -1);
    EXPECT_EQ(LanguageFile(), "{\"CurrentLanguage\":10}");
}

TEST_F(TranslationTest, UnavailableLanguageChangesNothing) {
    Start(SystemLanguage::Russian);
    // The stored choice is compared before and after, since a refused language must not reach the
    // disk either.
    const auto before = LanguageFile();
    TM::SetLanguage(SystemLanguage::German);
    EXPECT_TRUE(m_Log.Contains("'German' language not available!"));
    EXPECT_EQ(TM::CurrentLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(LanguageFile(), before);
}

TEST_F(TranslationTest, FilesOfOneTagMergeAndRaiseTheirEvent) {
    Start(SystemLanguage::English);
    std::vector<std::string> changed;
    TM::OnTranslationChanged().Connect([&](const std::string& tag) { changed.push_back(tag); });
    TM::AddFile(kGeneral, "general");
    // A second file under a known tag merges into its table. A new key goes to the end, a known
    // key takes the new text, and of two rows with the same key in one file the last wins, hence
    // "Hello twice".
    TM::AddFile("KEY,EN\nnew,New\nhello,Hello again\nhello,Hello twice", "general");
    EXPECT_EQ(changed, (std::vector<std::string>{"general", "general"}));
    const auto keys = TM::GetAllKeys("general");
    // The header row counts as a key, so "KEY" comes first. Replaced keys keep their place, and
    // the empty last row of the grid adds no key.
    EXPECT_EQ(keys, (std::vector<std::string>{"KEY", "hello", "task/findPiano", "task/findStatue", "onlyEn",
                                              "new"}));
    EXPECT_EQ(TM::TranslateRaw("hello", "general"), "Hello twice");
    EXPECT_EQ(TM::TranslateRaw("new", "general"), "New");
}

TEST_F(TranslationTest, EmptyOrMalformedFilesAddNothing) {
    Start(SystemLanguage::English);
    int events = 0;
    TM::OnTranslationChanged().Connect([&](const std::string&) { ++events; });
    TM::AddFile("", "empty");
    EXPECT_TRUE(m_Log.Contains("File with tag [empty] is empty!", Engine::LogType::Error));
    TM::AddFile("[{\"KEY\":", "broken", std::make_shared<JsonParser>());
    EXPECT_TRUE(m_Log.Contains("File with tag [broken] does not parse", Engine::LogType::Error));
    // The change event is raised for a file that adds nothing too, so a listener must not take the
    // event as proof that the tag has a table.
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(TM::Tags().empty());
}

TEST_F(TranslationTest, MissingKeysTagsAndColumns) {
    Start(SystemLanguage::Russian);
    TM::AddFile(kGeneral, "general");
    std::string text;
    EXPECT_FALSE(TM::Translate("nope", "general", text));
    // On failure the text is still filled, with a message that names the key. An unknown tag gives
    // the same message as an unknown key, so the text does not tell which one was missing.
    EXPECT_EQ(text, "Key nope not found!");
    EXPECT_FALSE(TM::Translate("hello", "nope", text));
    EXPECT_EQ(text, "Key hello not found!");
    // A row without the language's cell reads as an empty text.
    EXPECT_TRUE(TM::Translate("onlyEn", "general", text));
    EXPECT_EQ(text, "");
    TM::AddFile("KEY,DE\nhello,Hallo", "german");
    // The key exists, but the table has no Russian column. That counts as not found, unlike the
    // row above that merely lacks its cell.
    EXPECT_FALSE(TM::Translate("hello", "german", text));
    EXPECT_EQ(TM::TranslateRaw("hello", "german"), "Key hello not found!");
}

TEST_F(TranslationTest, TranslateByIndex) {
    Start(SystemLanguage::English);
    TM::AddFile(kGeneral, "general");
    // Index 0 is the header row, so the first translation has index 1.
    EXPECT_EQ(TM::Translate(1, "general"), "Hello");
    EXPECT_EQ(TM::Translate(-1, "general"), "Key index -1 not found!");
    EXPECT_EQ(TM::Translate(99, "general"), "Key index 99 not found!");
    EXPECT_EQ(TM::Translate(0, "none"), "Key index 0 not found!");
}

TEST_F(TranslationTest, KeysByFilterAndOnDemandTables) {
    Start(SystemLanguage::English);
    TM::AddFile(kGeneral, "general");
    // The second argument narrows the result to the keys under "task/", in table order.
    EXPECT_EQ(TM::GetAllKeys("general", "task/"),
              (std::vector<std::string>{"task/findPiano", "task/findStatue"}));
    EXPECT_TRUE(TM::GetAllKeys("").empty());
    std::vector<std::string> asked;
    // Raised when keys are wanted for a tag without a table. The listener may add the table during
    // the call, and GetAllKeys looks again afterwards, so the caller gets the late keys. The tag
    // is asked for once.
    TM::OnTryGetKeys().Connect([&](const std::string& tag) {
        asked.push_back(tag);
        TM::AddFile("KEY,EN\nlate,Late", tag);
    });
    EXPECT_EQ(TM::GetAllKeys("later"), (std::vector<std::string>{"KEY", "late"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"later"}));
    EXPECT_EQ(TM::FindTag("late"), "later");
    // FindTag gives the tag of the table that holds a key. "Default" is its answer for an unknown
    // key and need not be the tag of a table.
    EXPECT_EQ(TM::FindTag("nothing"), "Default");
}

TEST_F(TranslationTest, LanguageHandlerPostProcessesTranslations) {
    // A handler applies to translations into its target language, here the current one. Both forms
    // of Translate pass their result through it, while TranslateRaw leaves it out.
    struct Shout : ILanguageHandler {
        SystemLanguage TargetLanguage() const override { return SystemLanguage::English; }
        std::string Process(const std::string& text) override { return text + "!"; }
    };
    Start(SystemLanguage::English);
    TM::AddFile(kGeneral, "general");
    TM::AddLanguageHandler(std::make_shared<Shout>());
    std::string text;
    EXPECT_TRUE(TM::Translate("hello", "general", text));
    EXPECT_EQ(text, "Hello!");
    EXPECT_EQ(TM::TranslateRaw("hello", "general"), "Hello");
    EXPECT_EQ(TM::Translate(1, "general"), "Hello!");
}

TEST_F(TranslationTest, ClearRemovesTablesWithAnEventEach) {
    Start(SystemLanguage::English);
    TM::AddFile(kGeneral, "general");
    TM::AddFile("KEY,EN\na,b", "other");
    // Connected after the files were added, so the list holds nothing but the events raised by
    // Clear, in the order the tables were added.
    std::vector<std::string> changed;
    TM::OnTranslationChanged().Connect([&](const std::string& tag) { changed.push_back(tag); });
    TM::Clear();
    EXPECT_EQ(changed, (std::vector<std::string>{"general", "other"}));
    EXPECT_TRUE(TM::Tags().empty());
}

// The default configuration goes to the data folder, never into the shipped content.
TEST_F(TranslationTest, MalformedConfigurationGivesEnglishAndIsWrittenToTheDataFolder) {
    // Broken JSON, a null document, a missing list and a list whose one number is not a language
    // each fall back to English alone.
    for (const char* text : {"{oops", "null", "{}", "{\"availableLanguages\":[99]}"}) {
        SCOPED_TRACE(text);
        const SerializeConfig config = TM::GetOrCreateTranslationConfig(text);
        EXPECT_EQ(config.availableLanguages, (std::vector<SystemLanguage>{SystemLanguage::English}));
    }
    EXPECT_EQ(TM::ConfigFilePath(), m_Data.File("config.json"));
    // The fallback is stored as [10], English, so the data folder then has a valid configuration
    // file.
    EXPECT_EQ(Engine::Files::ReadText(m_Data.File("config.json")), "{\"availableLanguages\":[10]}");
    const SerializeConfig good = TM::GetOrCreateTranslationConfig("{\"availableLanguages\":[10,30]}");
    EXPECT_EQ(good.availableLanguages,
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Russian}));
}

TEST_F(TranslationTest, AsyncFilesMergeOnTheMainThread) {
    Start(SystemLanguage::English);
    // The queue is shared by the process, so tasks left by other tests are dropped before this one
    // fills it.
    Engine::MainThreadQueue::Instance().Clear();
    std::vector<std::string> changed;
    TM::OnTranslationChanged().Connect([&](const std::string& tag) { changed.push_back(tag); });
    TM::AddFileAsync(kGeneral, "general");
    TM::AddFileAsync("", "empty");
    // Waits for the parsing, not for the merge. The table is still absent afterwards because the
    // merge waits in the main-thread queue.
    TM::WaitForAsyncParses();
    EXPECT_EQ(TM::GetTable("general"), nullptr);
    EXPECT_TRUE(m_Log.Contains("[Translation Manager]: File with tag [empty] is empty!"));
    // Runs the queued merges on this thread, which is where the tables change and the listeners
    // are called.
    Engine::MainThreadQueue::Instance().Drain();
    ASSERT_NE(TM::GetTable("general"), nullptr);
    EXPECT_EQ(TM::TranslateRaw("hello", "general"), "Hello");
    // Two events for two files: the empty one raises its event as well, just as with AddFile.
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(TranslationTest, HeaderCodesAndTheirWarnings) {
    Start(SystemLanguage::Russian);
    // The cells are KEY, "xx", an empty one and EN, at 0 to 3, plus the grid's extra column at 4.
    // A bad code costs a warning and its column, not the table. Russian is not among the codes, so
    // the language index is -1.
    TM::AddFile("KEY,xx,,EN\nk,a,b,c", "codes");
    EXPECT_TRUE(m_Log.Contains("Can't parse language xx at 1 to LanguageISO!"));
    EXPECT_TRUE(m_Log.Contains("Language at 2 is empty!", Engine::LogType::Warning));
    // The grid's own last column is always empty.
    EXPECT_TRUE(m_Log.Contains("Language at 4 is empty!"));
    EXPECT_EQ(TM::GetTable("codes")->LanguageIndex(), -1);
    // A number is the code with that value: 2 is RU.
    TM::AddFile("KEY,2\nk,v", "numbers");
    EXPECT_EQ(TM::GetTable("numbers")->LanguageIndex(), 1);
}

TEST_F(TranslationTest, TableIndexers) {
    Start(SystemLanguage::English);
    TM::AddFile(kGeneral, "general");
    // The reference points into the manager's table and is used while that table stays loaded;
    // Reset or Clear would end it.
    const TranslateTable& table = *TM::GetTable("general");
    EXPECT_EQ(table["hello"], "Hello");
    // The indexers answer with the key itself when there is no text or no column for the language,
    // while Translate gives a "not found" message.
    EXPECT_EQ(table["missing"], "missing");
    EXPECT_EQ(table.Get(SystemLanguage::Russian, "hello"), "Privet");
    EXPECT_EQ(table.Get(SystemLanguage::German, "hello"), "hello");
    std::string value;
    EXPECT_FALSE(table.TryGetValue(42, value));
    // A bad row index returns false and still writes to the value, so the result must be checked
    // before the value is used.
    EXPECT_EQ(value, "Index [42] error");
    EXPECT_TRUE(table.ContainsKey("KEY"));
}

} // namespace

#include <cstdlib>

#include "engine/core/Application.h"

namespace {

// Sets an environment variable for the scope (unset when `value` is null), and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string first, because the pointer from getenv may become
    // invalid once the variable is changed.
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) {
            m_Old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set, which differs from being set to an
        // empty text, so it is unset again rather than emptied.
        if (m_Old) {
            ::setenv(m_Name, m_Old->c_str(), 1);
        } else {
            ::unsetenv(m_Name);
        }
    }
    // A copy would restore the variable a second time, possibly over a value set in between.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // The pointer is kept and not the text, so the name must outlive this object; the tests pass
    // literals.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

// The device language: the command line's --language wins over LC_ALL and LANG; an unknown one gives way
// to them with a warning.
TEST_F(TranslationTest, TheLanguageOptionWinsOverTheEnvironment) {
    struct Case {
        const char* option;
        const char* lcAll;
        const char* lang;
        SystemLanguage device;
        bool warned;
    };
    // An empty option leaves the choice to the environment without a warning. The option may be a
    // bare language or include a region. With "xx" LANG decides, and with nothing usable left the
    // result is English. The last option holds an escape character, which must not reach the log
    // as it is.
    const Case cases[] = {
        {"", nullptr, "ru_RU.UTF-8", SystemLanguage::Russian, false},
        {"ru", nullptr, "en_US.UTF-8", SystemLanguage::Russian, false},
        {"ru", "en_GB.UTF-8", "en_US.UTF-8", SystemLanguage::Russian, false},
        {"en", "ru_RU.UTF-8", nullptr, SystemLanguage::English, false},
        {"ru_RU", nullptr, nullptr, SystemLanguage::Russian, false},
        {"xx", nullptr, "ru_RU.UTF-8", SystemLanguage::Russian, true},
        {"\x1b[31m", nullptr, nullptr, SystemLanguage::English, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("--language '") + c.option + "'");
        // Both variables are set before the application is created and restored at the end of each
        // pass, so no case sees the values of another.
        const ScopedEnv lcAll("LC_ALL", c.lcAll);
        const ScopedEnv lang("LANG", c.lang);
        Engine::ApplicationOptions options;
        options.dataPath = m_Data.path();
        options.language = c.option;
        Engine::Application app(options);
        // This also takes back the English device chosen in the fixture's set-up, so that the
        // option and the environment decide.
        TM::Reset();
        // The cases share one data folder, where each Initialize may find the choice left by an
        // earlier case. Without this setting that choice could win over the device language.
        TM::SetAlwaysUseDeviceLanguage(true); // as in the game
        // Cleared after the application has started, so the warning checked below must come from
        // asking for the device language.
        m_Log.Clear();
        EXPECT_EQ(TM::SystemLanguageOfDevice(), c.device);
        EXPECT_EQ(m_Log.Contains("unknown language", Engine::LogType::Warning), c.warned);
        EXPECT_FALSE(m_Log.Contains("\x1b")) << "the option is logged printable";
        TM::Initialize(nullptr, SerializeConfig{{SystemLanguage::English, SystemLanguage::Russian}});
        EXPECT_EQ(TM::CurrentLanguage(), c.device);
    }
}

} // namespace
