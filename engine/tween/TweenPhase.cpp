// Joins the application's frame: the tween phase runs after the components' Update and before the
// routines, and a shutting-down application drops every tween (without callbacks) before its objects go.
// Our libraries are linked whole, so this registration is in every program that uses tweens.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

const bool g_Joined = [] {
    Application::Phase(FramePhase::Tweens).Connect([] {
        Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
    Application::shutdown().Connect([] { Tweens::Clear(); });
    return true;
}();

} // namespace
} // namespace Engine
