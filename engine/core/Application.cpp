/*
 * Sets up the engine's process-wide state in the constructor, advances it one frame per Tick and
 * takes it down in the destructor. Tick updates the shared Time state from the clock, then runs
 * the world, the scheduler and the phase events in a fixed order. Settings and events sit in a
 * static that outlives any one Application. The destructor does not call Shutdown, so an owner
 * that wants quit callbacks and saved preferences calls it first.
 */
#include "engine/core/Application.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tasks/MainThreadQueue.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

namespace {
Application* g_Current = nullptr;
struct AppStatics {
    std::array<Event<>, static_cast<size_t>(FramePhase::Count)> phases;
    Event<bool> focus;
    Event<bool> pause;
    Event<> quitting;
    Event<> shutdown;
    Event<> objectsDestroyed;
    std::string version = "0.1.0";
    int targetFrameRate = -1;
    int vSync = 1;
    bool headless = true;
    std::string language;
};
// Built on first use, so code that runs before main can already connect to a phase.
AppStatics& S() {
    static AppStatics s;
    return s;
}
} // namespace

Application::Application(ApplicationOptions options) : m_Options(std::move(options)) {
    g_Current = this;
    if (!m_Options.contentRoot.empty()) {
        Paths::SetContentRoot(m_Options.contentRoot);
    } else {
        Paths::SetContentRoot(Paths::DefaultContentRoot());
    }
    Paths::SetContentOverlays(m_Options.contentOverlays);
    Paths::SetPersistentDataPath(m_Options.dataPath.empty() ? Paths::DefaultPersistentDataPath() : m_Options.dataPath);
    Files::EnsureDirectory(Paths::PersistentDataPath());
    Debug::SetStderrEnabled(m_Options.logToStderr);
    Debug::SetLogFolder(Paths::PersistentDataPath());
    S().version = m_Options.version;
    S().headless = m_Options.headless;
    S().language = m_Options.language;
    if (m_Options.fixedFrameTime > 0) {
        auto manual = std::make_unique<ManualClock>();
        // m_Clock takes ownership on the next line; this plain pointer stays valid for as long as
        // m_Clock holds the clock.
        m_Manual = manual.get();
        m_Clock = std::move(manual);
    } else {
        m_Clock = std::make_unique<SystemClock>();
    }
    Time::s_State = Time::State{};
    Time::s_State.realStart = m_Clock->Now();
    Time::s_State.realNow = Time::s_State.realStart;
    Prefs::Load();
    Input::Reset();
}

Application::~Application() {
    shutdown().Invoke();
    World::Instance().Reset();
    objectsDestroyed().Invoke();
    SceneManager::Reset();
    MainThreadQueue::Instance().Clear();
    Input::Reset();
    Debug::SetLogFolder("");
    // An application constructed later has taken over as current and must stay so.
    if (g_Current == this) {
        g_Current = nullptr;
    }
}

Application* Application::Current() { return g_Current; }

void Application::Tick() {
    Time::State& t = Time::s_State;
    // The first frame has a zero delta, so the manual clock stands still for it: with a 0.02 s
    // step and time scale 1, three frames bring game time to 0.04.
    if (m_Manual && !m_First) {
        m_Manual->Advance(m_Options.fixedFrameTime);
    }
    const double now = m_Clock->Now();
    double unscaled = m_First ? 0.0 : now - m_LastReal;
    if (unscaled < 0) {
        unscaled = 0;
    }
    // After a long stall the delta is capped, which bounds the number of fixed steps below.
    // realNow still takes the full jump.
    if (unscaled > t.maximumDeltaTime) {
        unscaled = t.maximumDeltaTime;
    }
    m_LastReal = now;
    m_First = false;
    t.realNow = now;
    t.frameCount += 1;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(unscaled * t.timeScale);
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;

    World& world = World::Instance();
    Scheduler& scheduler = Scheduler::Instance();

    MainThreadQueue::Instance().Drain();
    SceneManager::Update();
    Input::NewFrame();
    Phase(FramePhase::FrameStart).Invoke();

    // What is left over carries to the next frame: a 0.05 s delta with 0.02 s steps runs two steps
    // and keeps 0.01.
    m_FixedAccumulator += t.deltaTime;
    // A small tolerance keeps a 0.02 s step from slipping a frame through rounding.
    while (m_FixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        m_FixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        Phase(FramePhase::FixedStep).Invoke();
        world.RunFixedUpdate();
        Phase(FramePhase::AfterFixedUpdate).Invoke();
        // Runs before inFixedStep is cleared, so code resumed here still counts as inside the
        // step.
        scheduler.RunAfterFixedStep();
        t.inFixedStep = false;
    }

    world.RunStarts();
    world.RunUpdate();
    Phase(FramePhase::Tweens).Invoke();
    scheduler.RunFrame();
    world.RunLateUpdate();
    scheduler.RunEndOfFrame();
    Phase(FramePhase::EndOfFrame).Invoke();
    // End-of-frame listeners can still reach objects due for destruction; render listeners run
    // after they are gone.
    world.RunDestroys();
    Phase(FramePhase::Render).Invoke();
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !m_QuitRequested; ++i) {
        Tick();
    }
}

void Application::RunSeconds(double seconds) {
    const double end = Time::timeAsDouble() + seconds;
    while (Time::timeAsDouble() + 1e-9 < end && !m_QuitRequested) {
        Tick();
    }
}

void Application::SetFocus(bool focus) {
    if (m_Focused == focus) {
        return;
    }
    m_Focused = focus;
    World::Instance().SendFocus(focus);
    focusChanged().Invoke(focus);
}

// Unlike SetFocus, this notifies on every call, even when the value has not changed.
void Application::SetPaused(bool paused) {
    World::Instance().SendPause(paused);
    pauseChanged().Invoke(paused);
}

void Application::Quit(int exitCode) {
    if (g_Current) {
        g_Current->m_QuitRequested = true;
        // The first non-zero code wins: Quit(0), Quit(2), Quit(3) leaves 2.
        if (exitCode != 0 && g_Current->m_ExitCode == 0) {
            g_Current->m_ExitCode = exitCode;
        }
    }
}

void Application::Shutdown() {
    if (m_ShutDown) {
        return;
    }
    // Set before any callback, so a quit listener that calls Shutdown again returns at once.
    m_ShutDown = true;
    SetFocus(false);
    World::Instance().SendQuit();
    quitting().Invoke();
    // Saved last, to keep preferences that the quit callbacks set.
    Prefs::Save();
}

const std::string& Application::persistentDataPath() { return Paths::PersistentDataPath(); }
const std::string& Application::contentPath() { return Paths::ContentRoot(); }
const std::string& Application::version() { return S().version; }
bool Application::isHeadless() { return S().headless; }

std::string Application::systemLanguage() {
    if (!S().language.empty()) {
        return S().language;
    }
    for (const char* var : {"LC_ALL", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) {
            continue;
        }
        std::string code(v);
        // "ru_RU.UTF-8" becomes "ru". "C.UTF-8" becomes "C", which names no language, so the next
        // variable is tried.
        code = code.substr(0, code.find_first_of("_.@"));
        if (code.size() >= 2 && code != "C" && code != "POSIX") {
            for (auto& c : code) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            return code;
        }
    }
    return "en";
}
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetVSyncCount(int count) { S().vSync = count; }
int Application::vSyncCount() { return S().vSync; }

// Count only sizes the array; passing it here would index past the end.
Event<>& Application::Phase(FramePhase phase) { return S().phases[static_cast<size_t>(phase)]; }
Event<bool>& Application::focusChanged() { return S().focus; }
Event<bool>& Application::pauseChanged() { return S().pause; }
Event<>& Application::quitting() { return S().quitting; }
Event<>& Application::shutdown() { return S().shutdown; }
Event<>& Application::objectsDestroyed() { return S().objectsDestroyed; }

} // namespace Engine
