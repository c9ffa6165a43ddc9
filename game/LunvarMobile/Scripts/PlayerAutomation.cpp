// Script commands that drive the player: hold a key, turn the view towards a point, move the player.
#include <cmath>
#include <string>
#include <vector>

#include "Core/PlayerControls/CameraLook.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "engine/core/Application.h"
#include "engine/core/Automation.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Trevik::Lunvar {

namespace {

constexpr double kMaxSeconds = 3600;
// Checked while the value is still a double, before it is narrowed to float.
constexpr double kMaxCoordinate = 1e6;

// A key by name: one printable character, or a named key; -1 when unknown.
int KeyByName(const std::string& name) {
    if (name.size() == 1) {
        // Going through unsigned char keeps bytes above 127 from reaching tolower as negative
        // numbers, which is undefined.
        const unsigned char c = static_cast<unsigned char>(name[0]);
        // The space character lies just below this range, so it has to be given as "space".
        // Letters are lowered, so "W" and "w" mean the same key, while the names in the table must
        // match exactly.
        if (c >= 0x21 && c < 0x7f) {
            return std::tolower(c);
        }
        return -1;
    }
    struct Named {
        const char* name;
        int code;
    };
    static const Named named[] = {{"up", Engine::KeyCode::UpArrow},       {"down", Engine::KeyCode::DownArrow},
                                  {"left", Engine::KeyCode::LeftArrow},   {"right", Engine::KeyCode::RightArrow},
                                  {"space", Engine::KeyCode::Space},      {"shift", Engine::KeyCode::LeftShift},
                                  {"escape", Engine::KeyCode::Escape},    {"return", Engine::KeyCode::Return},
                                  {"tab", Engine::KeyCode::Tab}};
    for (const auto& n : named) {
        if (name == n.name) {
            return n.code;
        }
    }
    return -1;
}

// Reads args[0] to args[2] without checking the size, so callers must test for three arguments
// first. On failure out is left as it was.
bool ParsePoint(const std::vector<std::string>& args, Engine::Vector3& out) {
    double v[3];
    for (int i = 0; i < 3; ++i) {
        if (!Engine::ScriptRunner::ParseFloat(args[static_cast<size_t>(i)], v[i]) || !std::isfinite(v[i]) ||
            std::fabs(v[i]) > kMaxCoordinate) {
            return false;
        }
    }
    out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    return true;
}

// Searches anew for each command and gives null when no player is found, which the callers turn
// into a failure.
MovementController* Player() {
    return Engine::FindObjectOfType<MovementController>(true);
}

// Both arguments are checked before any key is fed, so a rejected command leaves the input
// untouched.
Engine::CommandResult HoldKey(const std::vector<std::string>& args, Engine::ScriptRunner& runner) {
    double seconds = 0;
    if (args.size() != 2 || !Engine::ScriptRunner::ParseFloat(args[1], seconds) || !std::isfinite(seconds) ||
        seconds < 0 || seconds > kMaxSeconds) {
        return Engine::CommandResult::UsageOf("key");
    }
    const int code = KeyByName(args[0]);
    if (code < 0) {
        return Engine::CommandResult::Fail("unknown key '" + args[0] + "'");
    }
    // The condition passed to AdvanceUntil is never true, so the key stays down until the seconds
    // run out. The frame after the release lets the game see the key go up before the next command
    // runs.
    Engine::Input::FeedKey(code, true);
    (void)runner.AdvanceUntil([] { return false; }, seconds);
    Engine::Input::FeedKey(code, false);
    runner.Frame();
    return Engine::CommandResult::Ok();
}

// Yaw on the player, pitch on its camera, so the camera looks at the point.
Engine::CommandResult LookAt(const std::vector<std::string>& args, Engine::ScriptRunner& runner) {
    Engine::Vector3 target;
    if (args.size() != 3 || !ParsePoint(args, target)) {
        return Engine::CommandResult::UsageOf("look-at");
    }
    MovementController* player = Player();
    Engine::Camera* camera = player ? player->GetComponentInChildren<Engine::Camera>(true) : nullptr;
    if (!player || !camera) {
        return Engine::CommandResult::Fail("no player with a camera is loaded");
    }
    // Measured from the camera and not from the player's origin, since it is the camera that has
    // to face the point.
    const Engine::Vector3 d = target - camera->transform().position();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // With no distance there is no direction to turn to, so the command fails instead of picking
    // an arbitrary angle.
    if (flat < 1e-5f && std::fabs(d.y) < 1e-5f) {
        return Engine::CommandResult::Fail("the point is where the camera is");
    }
    // Yaw 0 faces +Z, so an offset of (1, 0, 1) gives 45 degrees. Straight above or below the
    // camera x and z say nothing about the yaw, and the player keeps the one it has.
    const float yaw = flat < 1e-5f ? player->transform().eulerAngles().y : glm::degrees(std::atan2(d.x, d.z));
    // Looking up is a negative pitch: a point 1 higher at a flat distance of 1 gives -45 degrees.
    const float pitch = glm::degrees(std::atan2(-d.y, flat));
    player->transform().SetEulerAngles({0, yaw, 0});
    // The touch look keeps the tilt it goes on from: set it there, or the next drag would jump back.
    Trevik::CameraLook* look = nullptr;
    for (auto* candidate : Engine::FindObjectsOfType<Trevik::CameraLook>(true)) {
        // Picks the look component that drives this very camera, because others may exist in the
        // scene.
        if (candidate->CameraObject() == &camera->gameObject()) {
            look = candidate;
        }
    }
    if (look) {
        look->SetPitch(pitch);
    } else {
        // Without a look component nothing else holds the tilt, so it is set on the camera
        // directly, relative to the player that carries the yaw.
        camera->transform().SetLocalRotation(Engine::Math::Euler({pitch, 0, 0}));
    }
    runner.Frame();
    return Engine::CommandResult::Ok();
}

// As a respawn does it: off, moved, on again, so the capsule starts from the new place.
Engine::CommandResult Teleport(const std::vector<std::string>& args, Engine::ScriptRunner& runner) {
    Engine::Vector3 target;
    if (args.size() != 3 || !ParsePoint(args, target)) {
        return Engine::CommandResult::UsageOf("teleport");
    }
    MovementController* player = Player();
    if (!player) {
        return Engine::CommandResult::Fail("no player is loaded");
    }
    auto& object = player->gameObject();
    // Remembered so that a player who was inactive before the move is still inactive after it.
    const bool active = object.activeSelf();
    object.SetActive(false);
    player->transform().SetPosition(target);
    object.SetActive(active);
    runner.Frame();
    return Engine::CommandResult::Ok();
}

// Initialising this constant is what registers the commands, when the program's static objects are
// set up; its value only gives the lambda something to initialise. The first argument is the name
// a script uses, and it matches the one each handler passes to UsageOf.
const bool g_Registered = [] {
    Engine::Automation::Register("key", "key NAME SECONDS", HoldKey);
    Engine::Automation::Register("look-at", "look-at X Y Z", LookAt);
    Engine::Automation::Register("teleport", "teleport X Y Z", Teleport);
    return true;
}();

} // namespace

} // namespace Trevik::Lunvar
