#pragma once
// A headless application for tests: a fixed-step clock (1/60 s a frame), a fresh data folder, a content
// overlay folder in front of the shipped content, and the log captured.
#include <memory>
#include <string>

#include "TempDir.h"
#include "engine/core/Application.h"
#include "engine/core/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Testing {

class HeadlessApp {
public:
    // `version`: the app's version string for this run.
    explicit HeadlessApp(double frameTime = 1.0 / 60.0, std::string version = "0.1.0");
    ~HeadlessApp();

    [[nodiscard]] Engine::Application& app() { return *m_App; }
    [[nodiscard]] const Engine::LogCapture& log() const { return m_Log; }
    [[nodiscard]] Engine::LogCapture& log() { return m_Log; }
    // Forgets every line captured so far, the script runner's too (benchmarks that log on every round).
    void ClearLog() {
        m_Log.Clear();
        m_Runner->ClearLog();
    }
    [[nodiscard]] const std::string& dataDir() const { return m_Data.path(); }
    [[nodiscard]] const std::string& overlayDir() const { return m_Overlay.path(); }

    void Frames(int count) { m_App->RunFrames(count); }
    void Seconds(double seconds) { m_App->RunSeconds(seconds); }
    // Adds or replaces a content file for this test only.
    void AddContent(const std::string& relative, const std::string& text) { m_Overlay.Write(relative, text); }
    // Builds and activates a scene from JSON text; fails the test on errors.
    Engine::Scene* LoadScene(const std::string& name, const std::string& json);
    [[nodiscard]] Engine::Object* Find(const std::string& path) const;
    // Runs one automation command; returns its failure text, empty on success.
    std::string Command(const std::string& line);

private:
    TempDir m_Data{"digsite-data"};
    TempDir m_Overlay{"digsite-content"};
    std::unique_ptr<Engine::Application> m_App;
    Engine::LogCapture m_Log;
    std::unique_ptr<Engine::ScriptRunner> m_Runner;
};

} // namespace Testing
