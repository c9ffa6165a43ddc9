#include "engine/core/Automation.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {
struct Entry {
    std::string usage;
    CommandHandler handler;
};
std::map<std::string, Entry>& Table() {
    static std::map<std::string, Entry> table;
    return table;
}

bool Need(const std::vector<std::string>& args, size_t min, size_t max, CommandResult& r, const std::string& name) {
    if (args.size() < min || args.size() > max) {
        r = CommandResult::Fail("usage: " + Automation::Usage(name));
        return false;
    }
    return true;
}

double TimeoutArg(const std::vector<std::string>& args, size_t index, double fallback) {
    double v = fallback;
    if (args.size() > index) {
        ScriptRunner::ParseFloat(args[index], v);
    }
    return v;
}

template <typename T> T* FindOn(Object& o) {
    for (const auto& c : o.components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

// The engine's own commands, added once; a module that registered a command of the same name first keeps
// its own.
void AddBuiltin(const std::string& name, std::string usage, CommandHandler handler) {
    Table().try_emplace(name, Entry{std::move(usage), std::move(handler)});
}

void RegisterBuiltins() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    AddBuiltin("frames", "frames N", [](const auto& a, ScriptRunner& r) {
        CommandResult res;
        long n = 0;
        if (!Need(a, 1, 1, res, "frames") || !ScriptRunner::ParseInt(a[0], n) || n < 0) {
            return CommandResult::Fail("usage: frames N");
        }
        for (long i = 0; i < n && r.fatal().empty(); ++i) {
            r.Frame();
        }
        return CommandResult::Ok();
    });
    AddBuiltin("seconds", "seconds S", [](const auto& a, ScriptRunner& r) {
        double s = 0;
        if (a.size() != 1 || !ScriptRunner::ParseFloat(a[0], s) || s < 0) {
            return CommandResult::Fail("usage: seconds S");
        }
        const double end = Time::timeAsDouble() + s;
        r.AdvanceUntil([end] { return Time::timeAsDouble() + 1e-9 >= end; }, s + 1);
        return CommandResult::Ok();
    });
    AddBuiltin("wait-scene", "wait-scene NAME [S]", [](const auto& a, ScriptRunner& r) {
        CommandResult res;
        if (!Need(a, 1, 2, res, "wait-scene")) {
            return res;
        }
        const std::string name = a[0];
        const double s = TimeoutArg(a, 1, 30);
        auto active = [name] {
            Scene* sc = SceneManager::GetActiveScene();
            return sc && sc->name() == name;
        };
        if (!r.AdvanceUntil(active, s)) {
            Scene* sc = SceneManager::GetActiveScene();
            return CommandResult::Fail("scene '" + name + "' not active after " + a.back() + "s (active: '" +
                                       (sc ? sc->name() : std::string("none")) + "')");
        }
        return CommandResult::Ok();
    });
    AddBuiltin("wait-log", "wait-log TEXT [S]", [](const auto& a, ScriptRunner& r) {
        CommandResult res;
        if (!Need(a, 1, 2, res, "wait-log")) {
            return res;
        }
        const std::string text = a[0];
        if (!r.AdvanceUntil([&] { return r.log().Contains(text); }, TimeoutArg(a, 1, 30))) {
            return CommandResult::Fail("no log line contains '" + text + "'");
        }
        return CommandResult::Ok();
    });
    AddBuiltin("wait-active", "wait-active PATH [S]", [](const auto& a, ScriptRunner& r) {
        CommandResult res;
        if (!Need(a, 1, 2, res, "wait-active")) {
            return res;
        }
        const std::string path = a[0];
        auto active = [path] {
            Object* o = FindObjectByPath(path);
            return o && o->activeInHierarchy();
        };
        if (!r.AdvanceUntil(active, TimeoutArg(a, 1, 30))) {
            return CommandResult::Fail("'" + path + "' is not active");
        }
        return CommandResult::Ok();
    });
    AddBuiltin("expect-log", "expect-log TEXT", [](const auto& a, ScriptRunner& r) {
        if (a.size() != 1) {
            return CommandResult::Fail("usage: expect-log TEXT");
        }
        return r.log().Contains(a[0]) ? CommandResult::Ok()
                                      : CommandResult::Fail("no log line contains '" + a[0] + "'");
    });
    AddBuiltin("expect-no-log", "expect-no-log TEXT", [](const auto& a, ScriptRunner& r) {
        if (a.size() != 1) {
            return CommandResult::Fail("usage: expect-no-log TEXT");
        }
        const long i = r.log().Find(a[0]);
        return i < 0 ? CommandResult::Ok()
                     : CommandResult::Fail("a log line contains '" + a[0] + "': " + r.log().Lines()[i]);
    });
    AddBuiltin("expect-active", "expect-active PATH", [](const auto& a, ScriptRunner&) {
        if (a.size() != 1) {
            return CommandResult::Fail("usage: expect-active PATH");
        }
        Object* o = FindObjectByPath(a[0]);
        if (!o) {
            return CommandResult::Fail("no object at '" + a[0] + "'");
        }
        return o->activeInHierarchy() ? CommandResult::Ok() : CommandResult::Fail("'" + a[0] + "' is inactive");
    });
    AddBuiltin("expect-inactive", "expect-inactive PATH", [](const auto& a, ScriptRunner&) {
        if (a.size() != 1) {
            return CommandResult::Fail("usage: expect-inactive PATH");
        }
        Object* o = FindObjectByPath(a[0]);
        if (o && o->activeInHierarchy()) {
            return CommandResult::Fail("'" + a[0] + "' is active");
        }
        return CommandResult::Ok();
    });
    AddBuiltin("expect-text", "expect-text PATH TEXT", [](const auto& a, ScriptRunner&) {
        if (a.size() != 2) {
            return CommandResult::Fail("usage: expect-text PATH TEXT");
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
    auto clickTarget = [](const std::string& path, IClickTarget*& out) -> CommandResult {
        Object* o = FindObjectByPath(path);
        if (!o) {
            return CommandResult::Fail("no object at '" + path + "'");
        }
        if (!o->activeInHierarchy()) {
            return CommandResult::Fail("'" + path + "' is inactive");
        }
        out = FindOn<IClickTarget>(*o);
        if (!out) {
            return CommandResult::Fail("'" + path + "' can't be clicked");
        }
        std::string why;
        if (!out->CanClick(why)) {
            return CommandResult::Fail("'" + path + "' is not interactable" + (why.empty() ? "" : ": " + why));
        }
        return CommandResult::Ok();
    };
    AddBuiltin("click", "click PATH", [clickTarget](const auto& a, ScriptRunner& r) {
        if (a.size() != 1) {
            return CommandResult::Fail("usage: click PATH");
        }
        IClickTarget* target = nullptr;
        auto res = clickTarget(a[0], target);
        if (!res.ok) {
            return res;
        }
        target->Click();
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("hold", "hold PATH S", [clickTarget](const auto& a, ScriptRunner& r) {
        double s = 0;
        if (a.size() != 2 || !ScriptRunner::ParseFloat(a[1], s) || s < 0) {
            return CommandResult::Fail("usage: hold PATH S");
        }
        IClickTarget* target = nullptr;
        auto res = clickTarget(a[0], target);
        if (!res.ok) {
            return res;
        }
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
        if (a.size() != 2 || !ScriptRunner::ParseFloat(a[0], x) || !ScriptRunner::ParseFloat(a[1], y)) {
            return CommandResult::Fail("usage: tap X Y");
        }
        const Vector2 p(static_cast<float>(x), static_cast<float>(y));
        Input::FeedTouchDown(0, p);
        r.Frame();
        Input::FeedTouchUp(0, p);
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("drag", "drag X1 Y1 X2 Y2 S", [](const auto& a, ScriptRunner& r) {
        double v[5];
        if (a.size() != 5) {
            return CommandResult::Fail("usage: drag X1 Y1 X2 Y2 S");
        }
        for (int i = 0; i < 5; ++i) {
            if (!ScriptRunner::ParseFloat(a[i], v[i])) {
                return CommandResult::Fail("usage: drag X1 Y1 X2 Y2 S");
            }
        }
        const Vector2 from(static_cast<float>(v[0]), static_cast<float>(v[1]));
        const Vector2 to(static_cast<float>(v[2]), static_cast<float>(v[3]));
        Input::FeedTouchDown(0, from);
        r.Frame();
        const double start = Time::unscaledTimeAsDouble();
        const double length = std::max(v[4], 1e-6);
        while (true) {
            const double k = std::min(1.0, (Time::unscaledTimeAsDouble() - start) / length);
            Input::FeedTouchMove(0, from + (to - from) * static_cast<float>(k));
            r.Frame();
            if (k >= 1.0) {
                break;
            }
        }
        Input::FeedTouchUp(0, to);
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("focus-lost", "focus-lost", [](const auto&, ScriptRunner& r) {
        r.app().SetFocus(false);
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("focus-gained", "focus-gained", [](const auto&, ScriptRunner& r) {
        r.app().SetFocus(true);
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("set-date", "set-date D.M.YYYY HH:MM:SS", [](const auto& a, ScriptRunner&) {
        if (a.size() != 2) {
            return CommandResult::Fail("usage: set-date D.M.YYYY HH:MM:SS");
        }
        DateTime date;
        if (!DateTime::TryParseExact(a[0] + " " + a[1], "d.M.yyyy HH:mm:ss", date)) {
            return CommandResult::Fail("not a date: '" + a[0] + " " + a[1] + "'");
        }
        WallClock::Set(date);
        return CommandResult::Ok();
    });
    AddBuiltin("advance-clock", "advance-clock S", [](const auto& a, ScriptRunner& r) {
        double s = 0;
        if (a.size() != 1 || !ScriptRunner::ParseFloat(a[0], s) || s < 0) {
            return CommandResult::Fail("usage: advance-clock S");
        }
        WallClock::Advance(TimeSpan::FromSeconds(s));
        if (ManualClock* clock = r.app().manualClock()) {
            // Real time jumps with the wall clock; game time moves on the next frame as usual.
            clock->Advance(s);
        }
        r.Frame();
        return CommandResult::Ok();
    });
    AddBuiltin("dump-scene", "dump-scene FILE", [](const auto& a, ScriptRunner&) {
        if (a.size() != 1) {
            return CommandResult::Fail("usage: dump-scene FILE");
        }
        SceneFile::Json out = SceneFile::Json::array();
        for (Scene* s : World::Instance().Scenes()) {
            if (s->isLoaded()) {
                out.push_back(SceneFile::DumpScene(*s));
            }
        }
        if (!Files::WriteAtomic(a[0], out.dump(2))) {
            return CommandResult::Fail("can't write " + a[0]);
        }
        return CommandResult::Ok();
    });
    AddBuiltin("screenshot", "screenshot FILE",
                         [](const auto&, ScriptRunner&) { return CommandResult::Fail("no renderer"); });
    AddBuiltin("dump-ui", "dump-ui FILE",
                         [](const auto&, ScriptRunner&) { return CommandResult::Fail("no UI system"); });
    AddBuiltin("quit", "quit", [](const auto&, ScriptRunner&) {
        CommandResult r;
        r.quit = true;
        return r;
    });
}
} // namespace

void Automation::Register(const std::string& name, std::string usage, CommandHandler handler) {
    Table()[name] = Entry{std::move(usage), std::move(handler)};
}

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

std::string Automation::Usage(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? name : it->second.usage;
}

std::vector<std::string> Automation::Split(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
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
        if (m_Fatal.empty()) {
            m_Fatal = "scene '" + name + "' failed to load: " + error;
        }
    });
}

void ScriptRunner::Frame() { m_App.Tick(); }

bool ScriptRunner::AdvanceUntil(const std::function<bool()>& done, double seconds) {
    const double end = Time::timeAsDouble() + seconds;
    // Frames are bounded too, so a stopped clock (time scale 0) can't hang a script.
    const long maxFrames = static_cast<long>(seconds * 1000) + 100000;
    long frames = 0;
    while (!done()) {
        if (Time::timeAsDouble() >= end || ++frames > maxFrames || !m_Fatal.empty() || m_App.quitRequested()) {
            return done();
        }
        Frame();
    }
    return true;
}

bool ScriptRunner::RunLine(const std::string& raw) {
    std::string line = raw;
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
    if (words.empty()) {
        return true;
    }
    if (!m_Fatal.empty()) {
        m_Failure = m_Fatal;
        return false;
    }
    const std::string name = words.front();
    words.erase(words.begin());
    const CommandHandler* handler = Automation::Find(name);
    if (!handler) {
        m_Failure = "unknown command '" + name + "'";
        return false;
    }
    CommandResult result;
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
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!RunLine(line)) {
            m_FailedLine = number;
            return false;
        }
        if (m_Quit || m_App.quitRequested()) {
            break;
        }
    }
    return true;
}

bool ScriptRunner::ParseFloat(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') {
        ++b;
    }
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && b != e;
}

bool ScriptRunner::ParseInt(const std::string& text, long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

} // namespace Engine
