/*
 * Runs an Engine::Application with a fixed frame time on temporary folders, and a ScriptRunner on
 * top of it for command lines. Screen settings and the stderr switch are reached through static
 * calls, so the constructor resets the first and the destructor turns the second back on for
 * whatever runs next.
 */
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace Testing {

HeadlessApp::HeadlessApp(double frameTime, std::string version) {
    // Each app starts on the headless default screen, whatever an earlier test of the program set.
    Engine::Screen::SetSize(1920, 1080);
    Engine::Screen::SetDpi(160);
    Engine::Screen::ResetSafeArea();
    Engine::ApplicationOptions options;
    options.dataPath = m_Data.path();
    options.contentOverlays = {m_Overlay.path()};
    options.fixedFrameTime = frameTime;
    options.version = std::move(version);
    options.logToStderr = false;
    m_App = std::make_unique<Engine::Application>(options);
    m_Runner = std::make_unique<Engine::ScriptRunner>(*m_App);
}

HeadlessApp::~HeadlessApp() {
    // The runner holds on to the application, so it goes first. Both go before m_Log, which member
    // order alone would destroy ahead of m_App.
    m_Runner.reset();
    m_App.reset();
    Engine::Debug::SetStderrEnabled(true);
}

Engine::Scene* HeadlessApp::LoadScene(const std::string& name, const std::string& json) {
    Engine::Scene* scene = nullptr;
    try {
        scene = Engine::SceneManager::LoadSceneFromJson(name, nlohmann::ordered_json::parse(json));
    } catch (const std::exception& e) {
        // ADD_FAILURE doesn't end the test, so callers get null and must check it.
        ADD_FAILURE() << "scene JSON does not parse: " << e.what();
        return nullptr;
    }
    if (!scene) {
        ADD_FAILURE() << "scene " << name << " failed to load";
    }
    return scene;
}

Engine::Object* HeadlessApp::Find(const std::string& path) const { return Engine::FindObjectByPath(path); }

std::string HeadlessApp::Command(const std::string& line) {
    return m_Runner->RunLine(line) ? std::string() : m_Runner->failure();
}

} // namespace Testing
