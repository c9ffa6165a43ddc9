/*
 * Runs text scripts that drive an application and check its state. ScriptRunner splits each line
 * into words, looks the first one up in a shared command table and passes the rest to its handler,
 * which returns a CommandResult. Handlers that need time to pass run frames themselves through the
 * runner, on the calling thread. The first failed command ends the run. A scene that fails to load
 * ends it too, and its error takes the place of the command's own.
 */
#include "engine/core/Automation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {
struct Entry {
    std::string usage;
    CommandHandler handler;
};
// A map keeps an entry at its address while others are added, which the handler pointers returned
// by Find rely on. It also gives Names its sorted order.
std::map<std::string, Entry>& Table() {
    static std::map<std::string, Entry> table;
    return table;
}

// Both bounds are inclusive. On a wrong count, r receives the usage failure.
bool Need(const std::vector<std::string>& args, size_t min, size_t max, CommandResult& r, const std::string& name) {
    if (args.size() < min || args.size() > max) {
        r = CommandResult::UsageOf(name);
        return false;
    }
    return true;
}

// Longer waits and runs than these are typing errors, and would keep a script busy for ever.
constexpr double kMaxSeconds = 86400;
constexpr long kMaxFrames = 10'000'000;
// The largest screen side a script may ask for (the offscreen renderer's limit).
constexpr long kMaxScreenSide = 8192;

// A duration: a number of seconds from 0 to a day.
bool SecondsArg(const std::string& text, double& out) {
    // ParseFloat accepts "inf" and "nan" as numbers, so the finite check is needed besides the
    // range.
    return ScriptRunner::ParseFloat(text, out) && std::isfinite(out) && out >= 0 && out <= kMaxSeconds;
}

// An optional timeout in seconds at `index` (30 when left out). False for anything but a duration.
bool TimeoutArg(const std::vector<std::string>& args, size_t index, double& out) {
    out = 30;
    // With the argument left out, the first test is already true and args[index] is not read.
    return args.size() <= index || SecondsArg(args[index], out);
}

// Returns the first match in component order. The dynamic cast lets T be an interface that the
// component's class also implements.
template <typename T> T* FindOn(Object& o) {
    for (const auto& c : o.components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

// The engine's own commands, added once; a module that registered a command of the same name first keeps
// its own, and one that registers later replaces the engine's.
void AddBuiltin(const std::string& name, std::string usage, CommandHandler handler) {
    // try_emplace leaves an existing entry untouched, which is how a module's earlier command
    // survives.
    Table().try_emplace(name, Entry{std::move(usage), std::move(handler)});
}

void RegisterTimeCommands() {
    AddBuiltin("frames", "frames N", [](const auto& a, ScriptRunner& r) {
        long n = 0;
        if (a.size() != 1 || !ScriptRunner::ParseInt(a[0], n) || n < 0 || n > kMaxFrames) {
            return CommandResult::UsageOf("frames");
        }
        // Ok is returned even when the loop ends early: RunLine replaces the result if a scene
        // failed, and Run looks for a stop request after each line.
        for (long i = 0; i < n && r.fatal().empty() && !r.stopRequested(); ++i) {
            r.Frame();
        }
        return CommandResult::Ok();
    });
    AddBuiltin("seconds", "seconds S", [](const auto& a, ScriptRunner& r) {
        double s = 0;
        if (a.size() != 1 || !SecondsArg(a[0], s)) {
            return CommandResult::UsageOf("seconds");
        }
        const double end = Time::timeAsDouble() + s;
        // The limit is a second longer than the wait, so that normally the condition ends it and
        // not the limit. The 1e-9 keeps rounding from costing an extra frame.
        r.AdvanceUntil([end] { return Time::timeAsDouble() + 1e-9 >= end; }, s + 1);
        return CommandResult::Ok();
    });
    AddBuiltin("set-date", "set-date D.M.YYYY HH:MM:SS", [](const auto& a, ScriptRunner&) {
        if (a.size() != 2) {
            return CommandResult::UsageOf("set-date");
        }
        DateTime date;
        // Split has cut the date and the time into two words, so they are joined again with one
        // space to match the format.
        if (!DateTime::TryParseExact(a[0] + " " + a[1], "d.M.yyyy HH:mm:ss", date)) {
            return CommandResult::Fail("not a date: '" + a[0] + " " + a[1] + "'");
        }
        WallClock::Set(date);
        return CommandResult::Ok();
    });
    AddBuiltin("advance-clock", "advance-clock S", [](const auto& a, ScriptRunner& r) {
        double s = 0;
        if (a.size() != 1 || !SecondsArg(a[0], s)) {
            return CommandResult::UsageOf("advance-clock");
        }
        WallClock::Advance(TimeSpan::FromSeconds(s));
        // Only fixed-frame mode has a manual clock; with the system clock just the wall clock
        // jumps. Tick caps the delta, so "advance-clock 3600" moves real time by an hour but
        // unscaled game time by no more than maximumDeltaTime.
        if (ManualClock* clock = r.app().manualClock()) {
            // Real time jumps with the wall clock; game time moves on the next frame as usual.
            clock->Advance(s);
        }
        r.Frame();
        return CommandResult::Ok();
    });
}

void RegisterWaitCommands() {
    AddBuiltin("wait-scene", "wait-scene NAME [S]", [](const auto& a, ScriptRunner& r) {
        CommandResult res;
        double s = 0;
        if (!Need(a, 1, 2, res, "wait-scene") || !TimeoutArg(a, 1, s)) {
            return CommandResult::UsageOf("wait-scene");
        }
        const std::string name = a[0];
        // Asks for the active scene anew at each check, since the frames in between may change it
        // and a kept pointer could go stale.
        auto active = [name] {
            Scene* sc = SceneManager::GetActiveScene();
            return sc && sc->name() == name;
        };
        if (!r.AdvanceUntil(active, s)) {
            Scene* sc = SceneManager::GetActiveScene();
            // The "30" repeats the default in TimeoutArg, so the two must change together.
            return CommandResult::Fail("scene '" + name + "' not active after " + (a.size() > 1 ? a[1] : "30") +
                                       "s (active: '" + (sc ? sc->name() : std::string("none")) + "')");
        }
        return CommandResult::Ok();
    });
    AddBuiltin("wait-log", "wait-log TEXT [S]", [](const auto& a, ScriptRunner& r) {
        CommandResult res;
        double s = 0;
        if (!Need(a, 1, 2, res, "wait-log") || !TimeoutArg(a, 1, s)) {
            return CommandResult::UsageOf("wait-log");
        }
        const std::string text = a[0];
        if (!r.AdvanceUntil([&] { return r.log().Contains(text); }, s)) {
            return CommandResult::Fail("no log line contains '" + text + "'");
        }
        return CommandResult::Ok();
    });
    AddBuiltin("wait-active", "wait-active PATH [S]", [](const auto& a, ScriptRunner& r) {
        CommandResult res;
        double s = 0;
        if (!Need(a, 1, 2, res, "wait-active") || !TimeoutArg(a, 1, s)) {
            return CommandResult::UsageOf("wait-active");
        }
        const std::string path = a[0];
        // A missing object counts as not active yet, so the wait can begin before the object is
        // created. Looking the path up each time also avoids holding a pointer across frames.
        auto active = [path] {
            Object* o = FindObjectByPath(path);
            return o && o->activeInHierarchy();
        };
        if (!r.AdvanceUntil(active, s)) {
            return CommandResult::Fail("'" + path + "' is not active");
        }
        return CommandResult::Ok();
    });
}

// Shared by expect-active and expect-inactive; name only selects the usage text. A missing object
// fails both, so a mistyped path can't pass as inactive.
CommandResult ExpectActive(const std::vector<std::string>& a, bool active, const char* name) {
    if (a.size() != 1) {
        return CommandResult::UsageOf(name);
    }
    Object* o = FindObjectByPath(a[0]);
    if (!o) {
        return CommandResult::Fail("no object at '" + a[0] + "'");
    }
    if (o->activeInHierarchy() != active) {
        return CommandResult::Fail("'" + a[0] + "' is " + (active ? "inactive" : "active"));
    }
    return CommandResult::Ok();
}

void RegisterExpectCommands() {
    AddBuiltin("expect-log", "expect-log TEXT", [](const auto& a, ScriptRunner& r) {
        if (a.size() != 1) {
            return CommandResult::UsageOf("expect-log");
        }
        return r.log().Contains(a[0]) ? CommandResult::Ok()
                                      : CommandResult::Fail("no log line contains '" + a[0] + "'");
    });
    AddBuiltin("expect-no-log", "expect-no-log TEXT", [](const auto& a, ScriptRunner& r) {
        if (a.size() != 1) {
            return CommandResult::UsageOf("expect-no-log");
        }
        // Find gives the index of the matching line, or a negative number for none. The sign must
        // be tested before the value is used as an index.
        const long i = r.log().Find(a[0]);
        return i < 0 ? CommandResult::Ok()
                     : CommandResult::Fail("a log line contains '" + a[0] + "': " + r.log().Lines()[i]);
    });
    AddBuiltin("expect-active", "expect-active PATH",
               [](const auto& a, ScriptRunner&) { return ExpectActive(a, true, "expect-active"); });
    AddBuiltin("expect-inactive", "expect-inactive PATH",
               [](const auto& a, ScriptRunner&) { return ExpectActive(a, false, "expect-inactive"); });
    // The comparison is exact. Text with spaces needs quotes: "New Game" in quotes is one
    // argument, while without them the command gets three and answers with its usage.
    AddBuiltin("expect-text", "expect-text PATH TEXT", [](const auto& a, ScriptRunner&) {
        if (a.size() != 2) {
            return CommandResult::UsageOf("expect-text");
        }
        Object* o = FindObjectByPath(a[0]);
        if (!o) {
            return CommandResult::Fail("no object at '" + a[0] + "'");
        }
        auto* text = FindOn<ITextSource>(*o);
        if (!text) {
            return CommandResult::Fail("'" + a[0] + "' shows no text");
        }
        const std::string shown = text->GetDisplayText();
        return shown == a[1] ? CommandResult::Ok()
                             : CommandResult::Fail("'" + a[0] + "' shows '" + shown + "', expected '" + a[1] + "'");
    });
}

// The element a click or hold would use, without a UI system: found, active and interactable.
CommandResult ClickTarget(const std::string& path, IClickTarget*& out) {
    Object* o = FindObjectByPath(path);
    if (!o) {
        return CommandResult::Fail("no object at '" + path + "'");
    }
    if (!o->activeInHierarchy()) {
        return CommandResult::Fail("'" + path + "' is inactive");
    }
    // Callers may use out only when the result is Ok: it is null when no component fits, but
    // already set when CanClick refuses below.
    out = FindOn<IClickTarget>(*o);
    if (!out) {
        return CommandResult::Fail("'" + path + "' can't be clicked: nothing on it takes a press or a click");
    }
    std::string why;
    if (!out->CanClick(why)) {
        return CommandResult::Fail("'" + path + "' is not interactable" + (why.empty() ? "" : ": " + why));
    }
    return CommandResult::Ok();
}

void RegisterPointerCommands() {
    AddBuiltin("click", "click PATH", [](const auto& a, ScriptRunner& r) {
        if (a.size() != 1) {
            return CommandResult::UsageOf("click");
        }
        IClickTarget* target = nullptr;
        auto res = ClickTarget(a[0], target);
        if (!res.ok) {
            return res;
        }
        target->Click();
        // Runs a frame so that the next command sees what the click caused.
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("hold", "hold PATH S", [](const auto& a, ScriptRunner& r) {
        double s = 0;
        if (a.size() != 2 || !SecondsArg(a[1], s)) {
            return CommandResult::UsageOf("hold");
        }
        IClickTarget* target = nullptr;
        auto res = ClickTarget(a[0], target);
        if (!res.ok) {
            return res;
        }
        // The frames run during the hold may destroy the element. The reference is taken before
        // the press and tells afterwards whether the target can still be released.
        Ref<EngineObject> alive(dynamic_cast<EngineObject*>(target));
        target->Press(true);
        const double end = Time::timeAsDouble() + s;
        r.AdvanceUntil([end] { return Time::timeAsDouble() + 1e-9 >= end; }, s + 1);
        if (alive) {
            target->Press(false);
        }
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("tap", "tap X Y", [](const auto& a, ScriptRunner& r) {
        double x = 0, y = 0;
        if (a.size() != 2 || !ScriptRunner::ParseFloat(a[0], x) || !ScriptRunner::ParseFloat(a[1], y) ||
            !std::isfinite(x) || !std::isfinite(y)) {
            return CommandResult::UsageOf("tap");
        }
        const Vector2 p(static_cast<float>(x), static_cast<float>(y));
        Input::FeedTouchDown(0, p);
        // A frame between touch down and touch up lets the game see the press before the release;
        // without it both would arrive in the same frame.
        r.Frame();
        Input::FeedTouchUp(0, p);
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("drag", "drag X1 Y1 X2 Y2 S", [](const auto& a, ScriptRunner& r) {
        double v[5];
        if (a.size() != 5) {
            return CommandResult::UsageOf("drag");
        }
        for (int i = 0; i < 5; ++i) {
            // Only the last number, the duration, must not be negative; coordinates may be.
            if (!ScriptRunner::ParseFloat(a[i], v[i]) || !std::isfinite(v[i]) || (i == 4 && v[i] < 0)) {
                return CommandResult::UsageOf("drag");
            }
        }
        const Vector2 from(static_cast<float>(v[0]), static_cast<float>(v[1]));
        const Vector2 to(static_cast<float>(v[2]), static_cast<float>(v[3]));
        Input::FeedTouchDown(0, from);
        r.Frame();
        // Measured in unscaled time, so a drag still moves while the time scale is 0.
        const double start = Time::unscaledTimeAsDouble();
        // The small minimum avoids dividing zero by zero. With S = 0 the first pass has k = 0 and
        // holds the start point; once a frame has moved time on, k is capped at 1 and the finger
        // jumps to the end.
        const double length = std::max(v[4], 1e-6);
        while (true) {
            const double k = std::min(1.0, (Time::unscaledTimeAsDouble() - start) / length);
            Input::FeedTouchMove(0, from + (to - from) * static_cast<float>(k));
            r.Frame();
            // Tested after the frame, so the end position is seen as a move before the touch is
            // lifted.
            if (k >= 1.0) {
                break;
            }
        }
        Input::FeedTouchUp(0, to);
        r.Frame();
        return CommandResult::Ok();
    });
}

void RegisterAppCommands() {
    AddBuiltin("focus-lost", "focus-lost", [](const auto&, ScriptRunner& r) {
        // SetFocus ignores a value it already has, so a second focus-lost in a row notifies nobody
        // but still runs a frame.
        r.app().SetFocus(false);
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("focus-gained", "focus-gained", [](const auto&, ScriptRunner& r) {
        r.app().SetFocus(true);
        r.Frame();
        return CommandResult::Ok();
    });
    // As a resized window does: the screen takes the new size and the next frame lays the UI out for it.
    AddBuiltin("resize", "resize W H", [](const auto& a, ScriptRunner& r) {
        long w = 0, h = 0;
        if (a.size() != 2 || !ScriptRunner::ParseInt(a[0], w) || !ScriptRunner::ParseInt(a[1], h) || w < 1 ||
            h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) {
            return CommandResult::UsageOf("resize");
        }
        // Both sides are between 1 and kMaxScreenSide here, so the casts to int lose nothing.
        Screen::SetSize(static_cast<int>(w), static_cast<int>(h));
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("quit", "quit", [](const auto&, ScriptRunner&) {
        CommandResult r;
        // The handler only marks its result. RunLine turns the mark into m_Quit, and Run then ends
        // the script as a success.
        r.quit = true;
        return r;
    });
}

void RegisterOutputCommands() {
    AddBuiltin("dump-scene", "dump-scene FILE", [](const auto& a, ScriptRunner&) {
        if (a.size() != 1) {
            return CommandResult::UsageOf("dump-scene");
        }
        SceneFile::Json out = SceneFile::Json::array();
        for (Scene* s : World::Instance().Scenes()) {
            // Scenes that have not finished loading are left out of the dump.
            if (s->isLoaded()) {
                out.push_back(SceneFile::DumpScene(*s));
            }
        }
        return Automation::WriteOutput(a[0], out.dump(2));
    });
    // Stand-ins until a renderer or a UI system registers the real commands, which replace these.
    AddBuiltin("screenshot", "screenshot FILE",
               [](const auto&, ScriptRunner&) { return CommandResult::Fail("no renderer"); });
    AddBuiltin("dump-ui", "dump-ui FILE",
               [](const auto&, ScriptRunner&) { return CommandResult::Fail("no UI system"); });
}

void RegisterBuiltins() {
    // Find, Names and the ScriptRunner constructor all come through here, so whichever is used
    // first fills the table and later calls return at once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    RegisterTimeCommands();
    RegisterWaitCommands();
    RegisterExpectCommands();
    RegisterPointerCommands();
    RegisterAppCommands();
    RegisterOutputCommands();
}
} // namespace

void Automation::Register(const std::string& name, std::string usage, CommandHandler handler) {
    Table()[name] = Entry{std::move(usage), std::move(handler)};
}

// Null for an unknown name. The pointer leads into the table, so registering the same name again
// changes the handler it points to.
const CommandHandler* Automation::Find(const std::string& name) {
    RegisterBuiltins();
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second.handler;
}

std::vector<std::string> Automation::Names() {
    RegisterBuiltins();
    std::vector<std::string> out;
    for (const auto& [k, v] : Table()) {
        out.push_back(k);
    }
    return out;
}

CommandResult CommandResult::UsageOf(const std::string& command) {
    CommandResult r = Fail("usage: " + Automation::Usage(command));
    // Lets RunLine tell a badly written command from one that ran and failed.
    r.usage = true;
    return r;
}

CommandResult Automation::WriteOutput(const std::string& file, std::string_view text) {
    // Outputs go only where the caller has made room: a missing folder is most likely a typo, and making
    // one, or replacing a device or FIFO, anywhere on the machine on a script's word is not this command's
    // business.
    std::string error;
    if (!Files::WriteOutput(file, text, error)) {
        return CommandResult::Fail("can't write " + file + ": " + error);
    }
    return CommandResult::Ok();
}

// An unknown name comes back unchanged, so the usage message still names the command.
std::string Automation::Usage(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? name : it->second.usage;
}

// Quotes only switch whether blanks separate words, and are dropped: a"b c"d gives the single word
// ab cd. There is no escape, so a word can't contain a quote, and an unclosed quote runs to the
// end of the line.
std::vector<std::string> Automation::Split(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing follows, so a pair of quotes with nothing
            // between them yields an empty argument.
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) {
                words.push_back(current);
                current.clear();
                any = false;
            }
        } else {
            current += c;
            any = true;
        }
    }
    if (any) {
        words.push_back(current);
    }
    return words;
}

ScriptRunner::ScriptRunner(Application& app) : m_App(app) {
    RegisterBuiltins();
    m_SceneFailed = SceneManager::sceneLoadFailed().Connect([this](const std::string& name, const std::string& error) {
        // Keeps the first error only; later scene failures don't overwrite it.
        if (m_Fatal.empty()) {
            m_Fatal = "scene '" + name + "' failed to load: " + error;
        }
    });
}

void ScriptRunner::Frame() { m_App.Tick(); }

bool ScriptRunner::AdvanceUntil(const std::function<bool()>& done, double seconds) {
    // Modules call this too: a wait is a day at most, and a NaN waits not at all.
    seconds = seconds >= 0 ? std::min(seconds, kMaxSeconds) : 0;
    const double end = Time::timeAsDouble() + seconds;
    // Frames are bounded too, so a stopped clock (time scale 0) can't hang a script.
    const long maxFrames = static_cast<long>(seconds * 1000) + 100000;
    long frames = 0;
    // The condition is tested before the limits. One that already holds succeeds without a frame,
    // and a wait of 0 s is a single check.
    while (!done()) {
        if (Time::timeAsDouble() >= end || ++frames > maxFrames || !m_Fatal.empty() ||
            m_App.quitRequested() || stopRequested()) {
            return done();
        }
        Frame();
    }
    return true;
}

bool ScriptRunner::RunLine(const std::string& raw) {
    std::string line = raw;
    // The scan by character is needed only when the line has a '#' at all. In wait-log "level #2"
    // # note, the cut falls at the second one.
    if (const auto hash = line.find('#'); hash != std::string::npos) {
        // A '#' inside quotes is text, not a comment.
        bool quoted = false;
        size_t cut = std::string::npos;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') {
                quoted = !quoted;
            } else if (line[i] == '#' && !quoted) {
                cut = i;
                break;
            }
        }
        if (cut != std::string::npos) {
            line = line.substr(0, cut);
        }
    }
    auto words = Automation::Split(line);
    // Blank and comment-only lines succeed, even after a scene has failed, because that check
    // comes below.
    if (words.empty()) {
        return true;
    }
    // Catches a scene that failed before this command, for example in frames run between calls to
    // RunLine.
    if (!m_Fatal.empty()) {
        m_Failure = m_Fatal;
        return false;
    }
    // Copied, not referenced, because the erase below shifts the words. Handlers thus find their
    // first argument at index 0.
    const std::string name = words.front();
    words.erase(words.begin());
    const CommandHandler* handler = Automation::Find(name);
    if (!handler) {
        m_Failure = "unknown command '" + name + "'";
        m_UsageError = true;
        return false;
    }
    CommandResult result;
    // A handler that throws a standard exception fails its line like any other command and does
    // not end the program.
    try {
        result = (*handler)(words, *this);
    } catch (const std::exception& e) {
        result = CommandResult::Fail(std::string("command failed: ") + e.what());
    }
    if (!m_Fatal.empty()) {
        // A scene that can't load explains any wait that timed out because of it.
        result = CommandResult::Fail(m_Fatal);
    }
    if (!result.ok) {
        m_Failure = result.message;
        m_UsageError = result.usage;
        return false;
    }
    if (result.quit) {
        m_Quit = true;
    }
    return true;
}

bool ScriptRunner::Run(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline splits at the line feed only, so a script with Windows line ends would leave a
        // carriage return on the last word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A usage error keeps its own message even when a stop was requested, since the line is
        // wrong either way.
        if (!RunLine(line)) {
            // A wait the signal cut short did not fail on its own: the signal ended the run.
            if (stopRequested() && !m_UsageError) {
                m_Failure = "stopped by a signal";
            }
            m_FailedLine = number;
            return false;
        }
        // A command cut short by the stop may still have returned Ok, as frames does, so success
        // is checked as well. The line reported is the last one run.
        if (stopRequested()) {
            m_Failure = "stopped by a signal";
            m_FailedLine = number;
            return false;
        }
        // The quit command and a quit from the game both end the script early as a success; the
        // remaining lines are not run.
        if (m_Quit || m_App.quitRequested()) {
            break;
        }
    }
    return true;
}

// The whole text must be a number: "1.5s" fails because parsing stops at the s. from_chars uses a
// point for decimals whatever the locale.
bool ScriptRunner::ParseFloat(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars takes no leading plus, so it is skipped here. A lone "+" then leaves nothing to
    // parse and fails.
    if (b != e && *b == '+') {
        ++b;
    }
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && b != e;
}

// Accepts a minus but no plus. "12.5" fails because parsing stops at the point, and a number too
// large for long fails through the error code.
bool ScriptRunner::ParseInt(const std::string& text, long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

} // namespace Engine
