#pragma once
// The application: options, the clock, and the frame.
//
// Frame order: frame start (main-thread queue, scene loads, input), fixed steps (physics, FixedUpdate,
// physics callbacks), Start and Update, tweens, routines, LateUpdate, end of frame, deferred destroys,
// render. Engine modules join a phase through Application::Phase(...).Connect(...).
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace Engine {

struct ApplicationOptions {
    std::string contentRoot;               // empty: the built-in content folder
    std::vector<std::string> contentOverlays; // searched before the content root
    std::string dataPath;                  // empty: the default persistent data folder
    // > 0: real time advances by this step every frame (headless runs, tests); 0: the system clock.
    double fixedFrameTime = 0;
    std::string version = "0.1.0";
    bool headless = true;
    bool logToStderr = true;
    std::string language;                  // empty: from LC_ALL / LANG, else "en"
};

enum class FramePhase { FrameStart, FixedStep, AfterFixedUpdate, Tweens, EndOfFrame, Render, Count };

class Application {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    [[nodiscard]] static Application* Current();

    // Runs one frame.
    void Tick();
    void RunFrames(int count);
    // Runs frames until `seconds` of game time have passed.
    void RunSeconds(double seconds);

    // Focus changes reach every component (OnApplicationFocus) and focusChanged.
    void SetFocus(bool focus);
    [[nodiscard]] bool isFocused() const { return m_Focused; }
    void SetPaused(bool paused);
    // Asks the main loop to stop after this frame.
    static void Quit(int exitCode = 0);
    [[nodiscard]] bool quitRequested() const { return m_QuitRequested; }
    [[nodiscard]] int exitCode() const { return m_ExitCode; }
    // Focus loss (if focused), then OnApplicationQuit and quitting, then the preference store is saved.
    void Shutdown();

    [[nodiscard]] static const std::string& persistentDataPath();
    [[nodiscard]] static const std::string& contentPath();
    [[nodiscard]] static const std::string& version();
    [[nodiscard]] static std::string platform() { return "Linux"; }
    [[nodiscard]] static bool isHeadless();
    // The device language as a two-letter code ("en", "ru").
    [[nodiscard]] static std::string systemLanguage();
    static void SetTargetFrameRate(int fps);
    [[nodiscard]] static int targetFrameRate();
    static void SetVSyncCount(int count);
    [[nodiscard]] static int vSyncCount();

    [[nodiscard]] IClock& clock() { return *m_Clock; }
    // The fixed-step clock in fixed-frame mode; none with the system clock.
    [[nodiscard]] ManualClock* manualClock() { return m_Manual; }
    [[nodiscard]] const ApplicationOptions& options() const { return m_Options; }

    static Event<>& Phase(FramePhase phase);
    static Event<bool>& focusChanged();
    static Event<bool>& pauseChanged();
    static Event<>& quitting();
    // Raised when the application shuts down and its systems must forget their state.
    static Event<>& shutdown();
    // Raised at shutdown once the scenes' objects are destroyed: what components may still use while
    // they go (the game's container with its event bus) is freed here, after them.
    static Event<>& objectsDestroyed();

private:
    ApplicationOptions m_Options;
    std::unique_ptr<IClock> m_Clock;
    ManualClock* m_Manual = nullptr;
    double m_LastReal = 0;
    double m_FixedAccumulator = 0;
    bool m_First = true;
    bool m_Focused = true;
    bool m_QuitRequested = false;
    bool m_ShutDown = false;
    int m_ExitCode = 0;
};

} // namespace Engine
