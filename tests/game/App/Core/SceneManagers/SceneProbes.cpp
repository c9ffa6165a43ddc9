/*
 * Registers two probe components under the type names that scene JSON uses, and holds the shared
 * list their Init methods append to. The container fills m_Events and calls Init, so the list
 * shows which beans were configured and in what order.
 */
#include "tests/game/App/Core/SceneManagers/SceneProbes.h"

#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/reflect/Type.h"

namespace SceneTests {
std::vector<std::string> g_Inits;
}

DIGSITE_TYPE(SceneTests::SceneProbe, "SceneTests.SceneProbe")
    .Module("Tests")
    .Marker(Tessel::MonoController().NameBySceneObject(true).InitMethod("Init"))
    .Field("m_Events", &SceneTests::SceneProbe::m_Events, Tessel::Inject{})
    .Method("Init", &SceneTests::SceneProbe::Init);
// Bound to the global context by its marker, where the probe above takes its bean name from its
// scene object instead.
DIGSITE_TYPE(SceneTests::GlobalProbe, "SceneTests.GlobalProbe")
    .Module("Tests")
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>().InitMethod("Init"))
    .Field("m_Events", &SceneTests::GlobalProbe::m_Events, Tessel::Inject{})
    .Method("Init", &SceneTests::GlobalProbe::Init);
