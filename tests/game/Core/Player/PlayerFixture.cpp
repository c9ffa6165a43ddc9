/*
 * Builds a small scene from JSON, finds the player, terrain, ore spawner and light in it, and
 * replaces the player's links with lambdas over the fixture's public fields. A test writes those
 * fields to steer the player, and the next call of a link sees the new value. In the other
 * direction, bus subscriptions turn the player's signals into counters and lists for the test to
 * check. The bus is initialised before the scene loads, and the links are filled before the player
 * is configured.
 */
#include "PlayerFixture.h"

#include <gtest/gtest.h>

#include "Core/Ore/OreSpawnController.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/terrain/TerrainRuntime.h"

namespace Testing {

namespace {
using namespace Lunvar_Mobile::Scripts::Signals;

// The extra text is pasted right after the last object of the array, so it must start with a
// comma, or be empty when nothing is added.
std::string SceneJson(const std::string& extra) {
    return R"({"name": "PlayerTest", "objects": [
  {"name": "CoroutineProvider", "components": [{"type": "Common.Utils.CoroutineProvider"}]},
  {"name": "Terrain", "layer": 8, "components": [{"type": "Engine.TerrainRuntime", "fields": {
      "m_VoxelSize": 0.5, "m_ExtentMin": {"x": -8, "y": -12, "z": -8}, "m_ExtentMax": {"x": 8, "y": 8, "z": 8},
      "m_PersistenceKey": ""}}]},
  {"name": "Directional Light", "components": [{"type": "Engine.Light", "fields": {"m_Type": 1}}]},
  {"name": "Ore", "components": [{"type": "Core.Ore.OreSpawnController"}]},
  {"name": "Player", "components": [
      {"type": "Engine.CharacterController", "fields": {"m_Height": 2, "m_Radius": 0.4, "m_Center": {"x": 0, "y": 1, "z": 0}}},
      {"type": "Trevik.Lunvar.MovementController"}],
   "children": [{"name": "Camera", "tag": "MainCamera", "position": {"x": 0, "y": 1.6, "z": 0},
                 "components": [{"type": "Engine.Camera"}]}]})" +
           extra + "]}";
}
} // namespace

PlayerFixture::PlayerFixture(const std::string& extraObjects) {
    m_Bus.Init();
    m_App.LoadScene("PlayerTest", SceneJson(extraObjects));
    m_App.Frames(1);
    m_Player = Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true);
    m_Terrain = Engine::FindObjectOfType<Engine::TerrainRuntime>(true);
    m_Ore = Engine::FindObjectOfType<Core::Ore::OreSpawnController>(true);
    m_Sun = Engine::FindObjectOfType<Engine::Light>(true);
    // A gtest ASSERT returns from a void function and so cannot be used in a constructor; the
    // failure is recorded by hand and the setup stops before a null pointer is used.
    if (!m_Player || !m_Terrain || !m_Ore || !m_Sun) {
        ADD_FAILURE() << "the player scene is incomplete";
        return;
    }
    // The lambdas hold the fixture's address, so the fixture has to stay where it was built for as
    // long as the player may call them.
    auto& l = m_Player->Links();
    l.GetMethod = [this] { return method; };
    l.GetRange = [this] { return range; };
    l.GetFrequency = [this] { return frequency; };
    l.GetEnergy = [this] { return energy; };
    l.TryDecreaseValue = [this](float v) {
        // A charge that empties the battery exactly is accepted: 2 from 2 leaves 0. A refused
        // charge takes nothing.
        if (batteryRefuses || battery - v < 0) {
            return false;
        }
        battery -= v;
        return true;
    };
    l.BatteryValue = [this] { return battery; };
    l.CreateDigEffect = [this](const Engine::Vector3&, const Engine::Quaternion&) { ++effects; };
    l.LookDirection = [this] { return look; };
    l.JoystickInput = [this] { return joystick; };
    l.GetRaycast = [this](Engine::RaycastHit& hit) {
        // The aim is handed over even when the answer is false, so a caller has to go by the
        // returned value.
        hit = aim;
        return aimHit;
    };
    m_Player->Configure();
    m_Player->Apply(3.0f, 10.0f, 20.0f, 45.0f, false);
    // The address of m_Listener serves as the identity of these subscriptions; its value is never
    // read.
    const TemplateEvents::Listener me(&m_Listener);
    m_Bus.Subscribe<OnDig>(me, [this] { ++digs; });
    // The values are kept in order, so a test can tell a single stop from repeated ones.
    m_Bus.Subscribe<OnDigDrill, bool>(me, [this](const bool& on) { drill.push_back(on); });
    m_Bus.Subscribe<OnDigHaptic>(me, [this] { ++haptics; });
    m_Bus.Subscribe<OnDigItem>(me, [this] { ++items; });
    m_Bus.Subscribe<Trevik::Lunvar::OnLanding>(me, [this] { ++landings; });
    m_Bus.Subscribe<Trevik::Lunvar::OnFloatingEnd, float>(me, [this](const float& h) { falls.push_back(h); });
    m_Bus.Subscribe<Trevik::Lunvar::OnFloatingBarrierEnd, float>(me,
                                                                  [this](const float& h) { barrierFalls.push_back(h); });
    m_Bus.Subscribe<OnFootStepped>(me, [this] { ++footsteps; });
}

PlayerFixture::~PlayerFixture() = default;

void PlayerFixture::Teleport(const Engine::Vector3& position) {
    m_Player->transform().SetPosition(position);
}

void PlayerFixture::DrainCarves(int limit) {
    // The loop also ends at the limit, so a carve that never finishes cannot hang the test. With
    // nothing waiting, no frame is run.
    for (int i = 0; i < limit && m_Terrain->pendingCarves() > 0; ++i) {
        m_App.Frames(1);
    }
}

} // namespace Testing
