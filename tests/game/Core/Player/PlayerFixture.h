#pragma once
// A small playable scene: flat terrain at y = 0, the sun, the ore spawner, and the player standing on the
// ground with a camera, its links to the tools and battery replaced by the test's own.
#include <string>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "HeadlessApp.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "engine/physics/RaycastHit.h"

namespace Core::Ore {
class OreSpawnController;
}
namespace Engine {
class Light;
class TerrainRuntime;
} // namespace Engine

namespace Testing {

class PlayerFixture {
public:
    explicit PlayerFixture(const std::string& extraObjects = "");
    ~PlayerFixture();

    Trevik::Lunvar::MovementController& player() { return *m_Player; }
    Engine::TerrainRuntime& terrain() { return *m_Terrain; }
    Core::Ore::OreSpawnController& ore() { return *m_Ore; }
    Engine::Light& sun() { return *m_Sun; }
    HeadlessApp& app() { return m_App; }
    TemplateEvents::EventManager& bus() { return m_Bus; }
    // Moves the player (the capsule follows the transform).
    void Teleport(const Engine::Vector3& position);
    // Runs frames until the terrain has no carve waiting (at most `limit`).
    void DrainCarves(int limit = 30);

    // What the links answer.
    int method = 0;
    float range = 2;
    float frequency = 0.5f;
    float energy = 2;
    float battery = 10;
    bool batteryRefuses = false;
    Engine::Vector3 look{0, -1, 0};
    Engine::Vector2 joystick{0, 0};
    bool aimHit = false;
    Engine::RaycastHit aim;
    int effects = 0;

    // Heard on the bus.
    int digs = 0;
    std::vector<bool> drill;
    int haptics = 0;
    int items = 0;
    int landings = 0;
    std::vector<float> falls;
    std::vector<float> barrierFalls;
    int footsteps = 0;

private:
    HeadlessApp m_App;
    TemplateEvents::EventManager m_Bus;
    Trevik::Lunvar::MovementController* m_Player = nullptr;
    Engine::TerrainRuntime* m_Terrain = nullptr;
    Core::Ore::OreSpawnController* m_Ore = nullptr;
    Engine::Light* m_Sun = nullptr;
    int m_Listener = 0;
};

} // namespace Testing
